#include "platform/sdl/render/DrawListRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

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

    bool releasesPictures = false;
    std::vector<const Texture*> read; // pictures whose pixels this render uploaded

    void renderList(const DrawList& list, Size designSize);
    void decodeNewPictures(const DrawList& list);
    bool needsPixels(const Texture& t) const;
    void releaseRead();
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
    Scaled* findScaled(const Texture* t, const SDL_Rect& src, int w, int h);
    bool hasScaled(const Texture& t) const;
    void dropScaled(bool all);
    // Whether the item is an upright, unmirrored rectangle drawn at another size from a
    // whole-pixel source: drawn from a scaled copy (of src, at to's size), never from the
    // picture's own texture, which is then not made.
    bool drawsScaled(const DrawItem& item, SDL_Rect* src, SDL_Rect* to) const;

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
    read.push_back(t);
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
    read.push_back(t);
    // Stretched straight into the texture's own pixels: no copy of the picture at that size
    // beside it, even for a moment.
    entry.texture =
        from ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h) : nullptr;
    void* texels = nullptr;
    int pitch = 0;
    bool made = false;
    if (entry.texture && SDL_LockTexture(entry.texture, nullptr, &texels, &pitch) == 0) {
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(texels, w, h, 32, pitch, SDL_PIXELFORMAT_ABGR8888);
        SDL_Rect source = src;
        made = to && SDL_SoftStretchLinear(from, &source, to, nullptr) == 0;
        if (to)
            SDL_FreeSurface(to);
        SDL_UnlockTexture(entry.texture);
    }
    if (made)
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    else if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (from)
        SDL_FreeSurface(from);
    if (!entry.texture) {
        scaled.erase(key);
        return nullptr;
    }
    return entry.texture;
}

DrawListRenderer::Impl::Scaled* DrawListRenderer::Impl::findScaled(const Texture* t, const SDL_Rect& src, int w, int h)
{
    auto it = scaled.find(ScaledKey{t->id(), t->version(), src.x, src.y, src.w, src.h, w, h});
    return it == scaled.end() ? nullptr : &it->second;
}

bool DrawListRenderer::Impl::hasScaled(const Texture& t) const
{
    auto it = scaled.lower_bound(ScaledKey{t.id(), t.version(), INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
    return it != scaled.end() && it->first.id == t.id() && it->first.version == t.version();
}

bool DrawListRenderer::Impl::drawsScaled(const DrawItem& item, SDL_Rect* src, SDL_Rect* to) const
{
    if (!item.texture || !eng::isWholePixelRect(item.source))
        return false;
    const eng::QuadPixels q(frame, item.corners);
    const float w = std::hypot(q.ux, q.uy), h = std::hypot(q.vx, q.vy);
    if (w <= 0 || h <= 0 || !q.isRectangle(w, h) || !q.isAxisAligned() || q.isMirrored() || q.ux <= 0)
        return false;
    const eng::PixelBox texels = eng::texelBox(item.source);
    *src = SDL_Rect{texels.x, texels.y, texels.w, texels.h};
    // Whole pixels as SDL's software renderer cuts a float rectangle.
    const Vec2 c = q.center();
    const SDL_FRect dest{c.x - w / 2, c.y - h / 2, w, h};
    *to = SDL_Rect{int(dest.x), int(dest.y), int(dest.w), int(dest.h)};
    return to->w != src->w || to->h != src->h;
}

void DrawListRenderer::Impl::dropScaled(bool all)
{
    // Copies this render did not use are kept a while (a screen shown again soon), but only up
    // to a few hundred KiB of them: a picture drawn at a new size every frame (a card turning
    // over) would otherwise keep a copy of each size.
    constexpr unsigned long kUnusedRenders = 600;
    constexpr std::int64_t kSpareBytes = 256 * 1024;
    std::vector<std::map<ScaledKey, Scaled>::iterator> spare;
    std::int64_t spareBytes = 0;
    for (auto it = scaled.begin(); it != scaled.end();) {
        if (all || renders - it->second.lastUsed > kUnusedRenders) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled.erase(it);
            continue;
        }
        if (it->second.lastUsed != renders) {
            spare.push_back(it);
            spareBytes += std::int64_t(it->first.w) * it->first.h * 4;
        }
        ++it;
    }
    if (spareBytes <= kSpareBytes)
        return;
    std::sort(spare.begin(), spare.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : spare) {
        if (spareBytes <= kSpareBytes)
            break;
        spareBytes -= std::int64_t(it->first.w) * it->first.h * 4;
        SDL_DestroyTexture(it->second.texture);
        scaled.erase(it);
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
    if (upright && !mirrored && q.ux > 0)
        SDL_RenderCopyF(renderer, tex, &src, &dest); // at its own size, or its scaled copy failed
    else
        SDL_RenderCopyExF(renderer, tex, &src, &dest, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return true;
}

void DrawListRenderer::Impl::drawQuad(const DrawItem& item)
{
    if (item.texture && (item.texture->width() <= 0 || item.texture->height() <= 0))
        return;
    SDL_Rect src, to;
    if (item.color.a > 0 && drawsScaled(item, &src, &to)) {
        if (SDL_Texture* copy = scaledCopy(item.texture, src, to.w, to.h)) {
            SDL_SetTextureColorMod(copy, item.color.r, item.color.g, item.color.b);
            SDL_SetTextureAlphaMod(copy, item.color.a);
            SDL_RenderCopy(renderer, copy, nullptr, &to);
            return;
        }
    }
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

// The SDL renderer is borrowed and must still exist here, since destroying it would already have
// freed its textures.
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

void DrawListRenderer::setReleasesPictures(bool on) { impl_->releasesPictures = on; }

std::size_t DrawListRenderer::uploadedCount() const { return impl_->textures.size() + impl_->scaled.size(); }

bool DrawListRenderer::Impl::missesDamage(const DrawItem& item)
{
    if (!damage || !eng::intersect(*damage, eng::itemPixelBox(frame, item, clips.top(), whole)).empty())
        return false;
    if (item.kind != DrawItem::Kind::Quad)
        return true;
    // Still in use: what it is drawn from is kept.
    SDL_Rect src, to;
    if (item.color.a > 0 && drawsScaled(item, &src, &to)) {
        if (Scaled* copy = findScaled(item.texture, src, to.w, to.h))
            copy->lastUsed = renders;
        return true;
    }
    textureFor(item.texture);
    return true;
}

bool DrawListRenderer::Impl::needsPixels(const Texture& t) const
{
    if (t.decoded())
        return false;
    const auto* up = textures.find(t);
    return !(up && eng::UploadCache<SDL_Texture*>::isCurrent(*up, t)) && !hasScaled(t);
}

void DrawListRenderer::Impl::releaseRead()
{
    if (releasesPictures)
        for (const Texture* t : read)
            t->releasePixels();
    read.clear();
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
        if (item.kind == DrawItem::Kind::Quad && item.texture && needsPixels(*item.texture))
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
    releaseRead();
}

} // namespace sdl
