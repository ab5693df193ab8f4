#include "platform/sdl/render/DrawListRenderer.h"

#include <cmath>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/render/DrawGeometry.h"
#include "engine/render/DrawList.h"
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
        SDL_RenderCopyF(renderer, tex, &src, &dest);
    else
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
    const eng::PixelBox* box = clips.top();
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

void DrawListRenderer::dropTextures() { impl_->textures.clear(destroy); }

std::size_t DrawListRenderer::uploadedCount() const { return impl_->textures.size(); }

void DrawListRenderer::render(const DrawList& list, Size designSize)
{
    if (!impl_->renderer || designSize.width <= 0 || designSize.height <= 0)
        return;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(impl_->renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0)
        return;
    impl_->textures.beginRender();
    impl_->clips.clear();
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    impl_->frame = eng::FrameMapping::fitted(designSize, outW, outH);
    if (eng::designViewport(designSize, Size(float(outW), float(outH))).letterboxed) {
        eng::DrawItem backdrop;
        if (eng::letterboxBackdrop(list, designSize, &backdrop)) {
            const eng::FrameMapping fitted = impl_->frame;
            impl_->frame = eng::FrameMapping::covering(designSize, outW, outH);
            impl_->drawQuad(backdrop);
            impl_->frame = fitted;
        }
        // Nothing of the scene spills into the bars: what lies off the design area stays unseen.
        impl_->clips.push(impl_->frame, eng::Rect(0, 0, designSize.width, designSize.height));
        impl_->applyClip();
    }
    for (const DrawItem& item : list.items()) {
        switch (item.kind) {
        case DrawItem::Kind::Quad:
            impl_->drawQuad(item);
            break;
        case DrawItem::Kind::Rect:
            impl_->drawRect(item);
            break;
        case DrawItem::Kind::PushClip:
            impl_->clips.push(impl_->frame, item.clip);
            impl_->applyClip();
            break;
        case DrawItem::Kind::PopClip:
            if (impl_->clips.pop())
                impl_->applyClip();
            break;
        }
    }
    impl_->clips.clear();
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    impl_->textures.endRender(destroy);
}

} // namespace sdl
