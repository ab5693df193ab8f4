#include "platform/sdl/render/DrawListRenderer.h"

#include <cmath>
#include <map>
#include <tuple>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/render/DrawGeometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Texture.h"
#include "engine/render/UploadCache.h"

namespace sdl {

using eng::DrawItem;
using eng::DrawList;
using eng::logWarn;
using eng::Size;
using eng::Texture;
using eng::Vec2;

struct DrawListRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    eng::UploadCache<SDL_Texture*> textures;
    eng::FrameMapping frame;
    eng::ClipStack clips;
    const eng::PixelBox* damage = nullptr; // null: the whole frame
    eng::PixelBox whole;

    void renderList(const DrawList& list, Size designSize);
    void decodeNewPictures(const DrawList& list);
    bool missesDamage(const DrawItem& item);

    // Scaled copies of pictures, made once: SDL's scaled blit resamples a clipped part
    // differently from the whole, so a picture drawn at another size is stretched whole into
    // a copy of that size, which is then blitted one to one (the same pixels, clipped or not).
    struct ScaledKey {
        std::uint64_t id, version;
        int sx, sy, sw, sh, w, h;
        bool operator<(const ScaledKey& o) const
        {
            return std::tie(id, version, sx, sy, sw, sh, w, h) <
                   std::tie(o.id, o.version, o.sx, o.sy, o.sw, o.sh, o.w, o.h);
        }
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        unsigned long lastUsed = 0;
    };
    std::map<ScaledKey, Scaled> scaled;
    unsigned long renders = 0;
    SDL_Texture* scaledCopy(const Texture* t, const SDL_Rect& src, int w, int h);
    void dropScaled(bool all);

    SDL_Texture* textureFor(const Texture* t);
    void drawQuad(const DrawItem& item);
    bool drawAsRectangle(const DrawItem& item, SDL_Texture* tex);
    void drawRect(const DrawItem& item);
    void applyClip();
};

namespace {
void destroy(SDL_Texture* t) { SDL_DestroyTexture(t); }
} // namespace

SDL_Texture* DrawListRenderer::Impl::textureFor(const Texture* t)
{
    if (!t || t->width() <= 0 || t->height() <= 0)
        return nullptr;
    auto& up = textures.use(*t);
    if (textures.isCurrent(up, *t))
        return up.handle;
    if (up.handle && (up.width != t->width() || up.height != t->height())) {
        SDL_DestroyTexture(up.handle);
        up.handle = nullptr;
    }
    if (!up.handle) {
        up.handle =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
        if (!up.handle) {
            logWarn("render", "cannot upload %s: %s", t->name().c_str(), SDL_GetError());
            textures.forget(*t);
            return nullptr;
        }
        SDL_SetTextureBlendMode(up.handle, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(up.handle, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(up.handle, nullptr, t->pixels().data(), t->width() * 4);
    eng::UploadCache<SDL_Texture*>::uploaded(up, *t);
    return up.handle;
}

SDL_Texture* DrawListRenderer::Impl::scaledCopy(const Texture* t, const SDL_Rect& src, int w, int h)
{
    const ScaledKey key{t->id(), t->version(), src.x, src.y, src.w, src.h, w, h};
    Scaled& entry = scaled[key];
    entry.lastUsed = renders;
    if (entry.texture)
        return entry.texture;
    // Too large a copy is not worth keeping: SDL's own scaled blit then.
    if (w <= 0 || h <= 0 || std::int64_t(w) * h > 4096 * 4096) {
        scaled.erase(key);
        return nullptr;
    }
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(t->pixels().data()), t->width(),
                                                           t->height(), 32, t->width() * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Rect source = src;
    if (from && to && SDL_SoftStretchLinear(from, &source, to, nullptr) == 0) {
        entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (entry.texture) {
            SDL_UpdateTexture(entry.texture, nullptr, to->pixels, to->pitch);
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    if (from)
        SDL_FreeSurface(from);
    if (to)
        SDL_FreeSurface(to);
    if (!entry.texture) {
        scaled.erase(key);
        return nullptr;
    }
    return entry.texture;
}

void DrawListRenderer::Impl::dropScaled(bool all)
{
    constexpr unsigned long kUnusedRenders = 600;
    for (auto it = scaled.begin(); it != scaled.end();)
        if (all || renders - it->second.lastUsed > kUnusedRenders) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled.erase(it);
        } else {
            ++it;
        }
}

// Software triangle rasterising costs over ten times a blit, so a quad that is a rectangle
// (turned or mirrored at most) with a whole-pixel source goes through RenderCopy(Ex).
bool DrawListRenderer::Impl::drawAsRectangle(const DrawItem& item, SDL_Texture* tex)
{
    const eng::QuadPixels q(frame, item.corners);
    const float w = std::hypot(q.ux, q.uy), h = std::hypot(q.vx, q.vy);
    if (w <= 0 || h <= 0)
        return false;
    if (!q.isRectangle(w, h))
        return false;
    const bool mirrored = q.isMirrored();
    const double angle = std::atan2(mirrored ? -q.uy : q.uy, mirrored ? -q.ux : q.ux) * 180.0 / M_PI;
    const Vec2 c = q.center();
    const SDL_FRect dest{c.x - w / 2, c.y - h / 2, w, h};
    const bool upright = q.isAxisAligned();
    if (!tex) {
        if (!upright)
            return false;
        SDL_SetRenderDrawColor(renderer, item.color.r, item.color.g, item.color.b, item.color.a);
        SDL_RenderFillRectF(renderer, &dest);
        return true;
    }
    if (!eng::isWholePixelRect(item.source))
        return false;
    const eng::PixelBox texels = eng::texelBox(item.source);
    const SDL_Rect src{texels.x, texels.y, texels.w, texels.h};
    SDL_SetTextureColorMod(tex, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(tex, item.color.a);
    if (upright && !mirrored && q.ux > 0) {
        // Whole pixels as SDL's software renderer cuts a float rectangle.
        const SDL_Rect to{int(dest.x), int(dest.y), int(dest.w), int(dest.h)};
        SDL_Texture* copy = (to.w != src.w || to.h != src.h) ? scaledCopy(item.texture, src, to.w, to.h) : nullptr;
        if (copy) {
            SDL_SetTextureColorMod(copy, item.color.r, item.color.g, item.color.b);
            SDL_SetTextureAlphaMod(copy, item.color.a);
            SDL_RenderCopy(renderer, copy, nullptr, &to);
        } else {
            SDL_RenderCopyF(renderer, tex, &src, &dest);
        }
    } else
        SDL_RenderCopyExF(renderer, tex, &src, &dest, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return true;
}

void DrawListRenderer::Impl::drawQuad(const DrawItem& item)
{
    SDL_Texture* tex = textureFor(item.texture);
    if (!tex && item.texture)
        return;
    if (item.color.a == 0)
        return;
    if (drawAsRectangle(item, tex))
        return;
    const SDL_Color c{item.color.r, item.color.g, item.color.b, item.color.a};
    SDL_Vertex v[4];
    eng::TexCoords tc;
    if (item.texture)
        tc = eng::texCoords(item.source, item.texture->width(), item.texture->height());
    // Corners: bottom-left, bottom-right, top-right, top-left; the source has a top-left origin.
    const SDL_FPoint uv[4] = {{tc.u0, tc.v1}, {tc.u1, tc.v1}, {tc.u1, tc.v0}, {tc.u0, tc.v0}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = frame.toPixels(item.corners[i]);
        v[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, c, uv[i]};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, tex, v, 4, indices, 6);
}

void DrawListRenderer::Impl::drawRect(const DrawItem& item)
{
    DrawItem plain = item;
    plain.texture = nullptr;
    drawQuad(plain);
}

// A zero-sized clip rectangle would mean "no clipping" to SDL: an empty box is a 1x1 one far away.
void DrawListRenderer::Impl::applyClip()
{
    const eng::PixelBox* top = clips.top();
    eng::PixelBox cut;
    if (damage) {
        cut = top ? eng::intersect(*damage, *top) : *damage;
        top = &cut;
    }
    const eng::PixelBox* box = top;
    if (!box) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect applied = box->empty() ? SDL_Rect{-10, -10, 1, 1} : SDL_Rect{box->x, box->y, box->w, box->h};
    SDL_RenderSetClipRect(renderer, &applied);
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer) : impl_(new Impl) { impl_->renderer = renderer; }

DrawListRenderer::~DrawListRenderer()
{
    dropTextures();
    delete impl_;
}

void DrawListRenderer::dropTextures()
{
    impl_->textures.clear(destroy);
    impl_->dropScaled(true);
}

std::size_t DrawListRenderer::uploadedCount() const { return impl_->textures.size(); }

bool DrawListRenderer::Impl::missesDamage(const DrawItem& item)
{
    if (!damage || !eng::intersect(*damage, eng::itemPixelBox(frame, item, clips.top(), whole)).empty())
        return false;
    if (item.kind == DrawItem::Kind::Quad)
        textureFor(item.texture); // still in use: kept uploaded
    return true;
}

void DrawListRenderer::render(const DrawList& list, Size designSize)
{
    impl_->damage = nullptr;
    impl_->renderList(list, designSize);
}

void DrawListRenderer::render(const DrawList& list, Size designSize, const eng::PixelBox& damage)
{
    if (damage.empty())
        return;
    impl_->damage = &damage;
    impl_->renderList(list, designSize);
    impl_->damage = nullptr;
}

// The pictures this frame shows for the first time, decoded together before any is drawn.
void DrawListRenderer::Impl::decodeNewPictures(const DrawList& list)
{
    std::vector<const Texture*> fresh;
    for (const DrawItem& item : list.items())
        if (item.kind == DrawItem::Kind::Quad && item.texture && !item.texture->decoded())
            fresh.push_back(item.texture);
    if (fresh.size() > 1)
        eng::TextureCache::decodeTogether(fresh);
}

void DrawListRenderer::Impl::renderList(const DrawList& list, Size designSize)
{
    if (!renderer || designSize.width <= 0 || designSize.height <= 0)
        return;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0)
        return;
    whole = eng::PixelBox{0, 0, outW, outH};
    ++renders;
    decodeNewPictures(list);
    textures.beginRender();
    clips.clear();
    if (damage) {
        // The clear under the box (SDL_RenderClear would ignore the clip).
        const SDL_Rect box{damage->x, damage->y, damage->w, damage->h};
        SDL_RenderSetClipRect(renderer, &box);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, &box);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    frame = eng::FrameMapping::fitted(designSize, outW, outH);
    if (eng::designViewport(designSize, Size(float(outW), float(outH))).letterboxed) {
        eng::DrawItem backdrop;
        if (eng::letterboxBackdrop(list, designSize, &backdrop)) {
            const eng::FrameMapping fitted = frame;
            frame = eng::FrameMapping::covering(designSize, outW, outH);
            drawQuad(backdrop);
            frame = fitted;
        }
        // Nothing of the scene spills into the bars: what lies off the design area stays unseen.
        clips.push(frame, eng::Rect(0, 0, designSize.width, designSize.height));
        applyClip();
    }
    for (const DrawItem& item : list.items()) {
        switch (item.kind) {
        case DrawItem::Kind::Quad:
            if (!missesDamage(item))
                drawQuad(item);
            break;
        case DrawItem::Kind::Rect:
            if (!missesDamage(item))
                drawRect(item);
            break;
        case DrawItem::Kind::PushClip:
            clips.push(frame, item.clip);
            applyClip();
            break;
        case DrawItem::Kind::PopClip:
            if (clips.pop())
                applyClip();
            break;
        }
    }
    clips.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    textures.endRender(destroy);
    dropScaled(false);
}

} // namespace sdl
