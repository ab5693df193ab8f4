/*
 * Turns a draw list into SDL_Renderer calls, item by item in list order. Each render sets the
 * scale from design units to output pixels and empties the clip stack; quads then draw under the
 * clip in force, while clip items push and pop it. A textured quad takes its SDL texture from a
 * cache keyed by texture id, and goes out as a rectangle copy when its shape allows, otherwise as
 * two triangles. The scale, the clip stack and the render count are shared by these steps, and the
 * count decides when an undrawn upload is freed.
 */
#include "platform/sdl/render/DrawListRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace sdl {

using eng::DrawItem;
using eng::DrawList;
using eng::logWarn;
using eng::Rect;
using eng::Size;
using eng::Texture;
using eng::Vec2;

struct DrawListRenderer::Impl {
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0; // render count
    };
    // Uploads of textures that no frame drew for this many renders are freed (their
    // owners are usually gone: labels of an old screen).
    static constexpr std::uint64_t kIdleRenders = 600;
    SDL_Renderer* renderer = nullptr;
    std::uint64_t renders = 0;
    std::unordered_map<std::uint64_t, Uploaded> textures;
    // In output pixels, each already cut to the one below it, so the back alone is the clip in
    // force and a pop needs no recomputing.
    std::vector<SDL_Rect> clips;
    float sx = 1, sy = 1, designH = 0;

    SDL_Texture* textureFor(const Texture* t);
    // Design y grows upwards, SDL's downwards. With a design of 800x600 on an output of 1600x1200,
    // the point (100, 500) lands on pixel (200, 200).
    SDL_FPoint toPixels(Vec2 p) const { return SDL_FPoint{p.x * sx, (designH - p.y) * sy}; }
    void drawQuad(const DrawItem& item);
    bool drawAsRectangle(const DrawItem& item, SDL_Texture* tex);
    void drawRect(const DrawItem& item);
    void pushClip(const Rect& design);
    void popClip();
    void dropIdle();
};

void DrawListRenderer::Impl::dropIdle()
{
    for (auto it = textures.begin(); it != textures.end();) {
        // An upload last drawn in render 100 survives the sweep at 660 (560 renders idle) and is
        // freed by the one at 720.
        if (renders - it->second.lastUsed > kIdleRenders) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* DrawListRenderer::Impl::textureFor(const Texture* t)
{
    if (!t || t->width() <= 0 || t->height() <= 0)
        return nullptr;
    // Creates an empty entry for an id not seen before; the failure path below has to take it out
    // again.
    Uploaded& up = textures[t->id()];
    up.lastUsed = renders;
    if (up.texture && up.version == t->version())
        return up.texture;
    int w = 0, h = 0;
    // An SDL texture cannot change its size, so only a new size needs a new one; a new version
    // alone reuses it.
    if (up.texture &&
        (SDL_QueryTexture(up.texture, nullptr, nullptr, &w, &h) != 0 || w != t->width() || h != t->height())) {
        SDL_DestroyTexture(up.texture);
        up.texture = nullptr;
    }
    if (!up.texture) {
        up.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
        if (!up.texture) {
            logWarn("render", "cannot upload %s: %s", t->name().c_str(), SDL_GetError());
            // Keeps uploadedCount() right and lets the next draw try again. The reference up is
            // dead from here on.
            textures.erase(t->id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(up.texture, nullptr, t->pixels().data(), t->width() * 4);
    up.version = t->version();
    return up.texture;
}

namespace {
bool isWholePixel(float v) { return std::fabs(v - std::round(v)) < 1e-4f; }
} // namespace

// Software triangle rasterising costs over ten times a blit, so a quad that is a rectangle
// (turned or mirrored at most) with a whole-pixel source goes through RenderCopy(Ex).
bool DrawListRenderer::Impl::drawAsRectangle(const DrawItem& item, SDL_Texture* tex)
{
    const SDL_FPoint bl = toPixels(item.corners[0]), br = toPixels(item.corners[1]);
    const SDL_FPoint tr = toPixels(item.corners[2]), tl = toPixels(item.corners[3]);
    // u runs along the bottom edge and v up the left edge, in pixels with y downwards.
    const float ux = br.x - bl.x, uy = br.y - bl.y, vx = tl.x - bl.x, vy = tl.y - bl.y;
    const float w = std::hypot(ux, uy), h = std::hypot(vx, vy);
    if (w <= 0 || h <= 0)
        return false;
    const bool parallelogram = std::fabs(bl.x + ux + vx - tr.x) < 0.01f && std::fabs(bl.y + uy + vy - tr.y) < 0.01f;
    // The dot product over w * h is the cosine of the corner's angle, so the tolerance is the same
    // for small and large quads.
    if (!parallelogram || std::fabs(ux * vx + uy * vy) > 1e-4f * w * h)
        return false;
    const bool mirrored = ux * vy - uy * vx > 0; // as drawn, u x v points into the screen
    // An unturned quad with left and right swapped has u = (-20, 0), v = (0, -10): the cross
    // product is 200, so it is mirrored, and negating u gives angle 0 with a horizontal flip. One
    // swapped top to bottom becomes the same flip plus a half turn.
    const double angle = std::atan2(mirrored ? -uy : uy, mirrored ? -ux : ux) * 180.0 / M_PI;
    // The rectangle before turning, around the middle of the diagonal, because RenderCopyEx turns
    // about the centre when given no other point.
    const SDL_FRect dest{(bl.x + tr.x) / 2 - w / 2, (bl.y + tr.y) / 2 - h / 2, w, h};
    const bool upright = std::fabs(uy) < 1e-3f && std::fabs(vx) < 1e-3f;
    if (!tex) {
        // RenderFillRectF cannot turn; the caller draws such a quad as triangles.
        if (!upright)
            return false;
        SDL_SetRenderDrawColor(renderer, item.color.r, item.color.g, item.color.b, item.color.a);
        SDL_RenderFillRectF(renderer, &dest);
        return true;
    }
    const Rect& s = item.source;
    if (!isWholePixel(s.minX()) || !isWholePixel(s.minY()) || !isWholePixel(s.size.width) ||
        !isWholePixel(s.size.height))
        return false;
    const SDL_Rect src{int(std::lround(s.minX())), int(std::lround(s.minY())), int(std::lround(s.size.width)),
                       int(std::lround(s.size.height))};
    SDL_SetTextureColorMod(tex, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(tex, item.color.a);
    // A half turn also counts as upright, but its ux is negative and it needs the angle.
    if (upright && !mirrored && ux > 0)
        SDL_RenderCopyF(renderer, tex, &src, &dest);
    else
        SDL_RenderCopyExF(renderer, tex, &src, &dest, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return true;
}

void DrawListRenderer::Impl::drawQuad(const DrawItem& item)
{
    SDL_Texture* tex = textureFor(item.texture);
    // A texture that could not be uploaded skips the item; going on with null would fill the quad
    // with its plain colour.
    if (!tex && item.texture)
        return;
    if (item.color.a == 0)
        return;
    if (drawAsRectangle(item, tex))
        return;
    const SDL_Color c{item.color.r, item.color.g, item.color.b, item.color.a};
    SDL_Vertex v[4];
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (item.texture) {
        const float tw = float(item.texture->width()), th = float(item.texture->height());
        // Texture coordinates are fractions of the size: a source from x 64 to 96 in a texture 256
        // wide gives 0.25 to 0.375.
        u0 = item.source.minX() / tw;
        u1 = item.source.maxX() / tw;
        v0 = item.source.minY() / th;
        v1 = item.source.maxY() / th;
    }
    // Corners: bottom-left, bottom-right, top-right, top-left; the source has a top-left origin.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{toPixels(item.corners[i]), c, uv[i]};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, tex, v, 4, indices, 6);
}

void DrawListRenderer::Impl::drawRect(const DrawItem& item)
{
    DrawItem plain = item;
    plain.texture = nullptr;
    drawQuad(plain);
}

void DrawListRenderer::Impl::pushClip(const Rect& d)
{
    // Edges are rounded, not sizes, so neighbours meet without gap or overlap: at scale 1.5, clips
    // 0..3 and 3..6 become 0..5 and 5..9.
    const float x0 = std::floor(d.minX() * sx + 0.5f), x1 = std::floor(d.maxX() * sx + 0.5f);
    const float y0 = std::floor((designH - d.maxY()) * sy + 0.5f), y1 = std::floor((designH - d.minY()) * sy + 0.5f);
    SDL_Rect r{int(x0), int(y0), std::max(0, int(x1 - x0)), std::max(0, int(y1 - y0))};
    if (!clips.empty()) {
        SDL_Rect both{0, 0, 0, 0};
        // An empty result is still pushed, so that its pop finds a partner and clips nested in it
        // stay empty too.
        if (!SDL_IntersectRect(&clips.back(), &r, &both))
            both = SDL_Rect{r.x, r.y, 0, 0};
        r = both;
    }
    clips.push_back(r);
    // A zero-sized clip rectangle would mean "no clipping" to SDL: use a 1x1 one far away.
    SDL_Rect applied = r;
    if (r.w <= 0 || r.h <= 0)
        applied = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer, &applied);
}

void DrawListRenderer::Impl::popClip()
{
    if (clips.empty())
        return;
    clips.pop_back();
    if (clips.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect applied = clips.back();
    if (applied.w <= 0 || applied.h <= 0)
        applied = SDL_Rect{-10, -10, 1, 1};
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
    for (auto& [id, up] : impl_->textures)
        if (up.texture)
            SDL_DestroyTexture(up.texture);
    impl_->textures.clear();
}

std::size_t DrawListRenderer::uploadedCount() const { return impl_->textures.size(); }

void DrawListRenderer::render(const DrawList& list, Size designSize)
{
    if (!impl_->renderer || designSize.width <= 0 || designSize.height <= 0)
        return;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(impl_->renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0)
        return;
    // Counted only when something can be drawn, so uploads do not age while the output has no
    // size.
    ++impl_->renders;
    impl_->sx = float(outW) / designSize.width;
    impl_->sy = float(outH) / designSize.height;
    impl_->designH = designSize.height;
    // Pushes left without a pop must not reach into the next frame.
    impl_->clips.clear();
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    for (const DrawItem& item : list.items()) {
        switch (item.kind) {
        case DrawItem::Kind::Quad:
            impl_->drawQuad(item);
            break;
        case DrawItem::Kind::Rect:
            impl_->drawRect(item);
            break;
        case DrawItem::Kind::PushClip:
            impl_->pushClip(item.clip);
            break;
        case DrawItem::Kind::PopClip:
            impl_->popClip();
            break;
        }
    }
    impl_->clips.clear();
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    if (impl_->renders % 60 == 0)
        impl_->dropIdle();
}

} // namespace sdl
