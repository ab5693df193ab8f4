#pragma once
// Draws a draw list with WebGL (OpenGL ES 2 through Emscripten's GL headers) into the current
// context, as the native SDL renderer does: design units stretched over the frame, straight
// alpha blended over what is drawn, clips as scissor boxes. Textures are uploaded once per
// Texture id and version, and freed when no frame drew them for a while.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawGeometry.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/UploadCache.h"

namespace eng {
class DrawList;
struct DrawItem;
class Texture;
} // namespace eng

namespace web {

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The program and buffers, in the current context; false and a log line if they fail.
    bool init();
    // Draws the list over a frame of width x height pixels, cleared to black, into a drawing
    // buffer kept between frames: only the box that differs from the last list is drawn
    // (scissored), nothing at all when none does. False when nothing was drawn.
    bool render(const eng::DrawList& list, eng::Size designSize, int width, int height);
    // The next render draws the whole frame (the canvas was cleared).
    void invalidate() { damage_.invalidate(); }
    std::size_t uploadedCount() const { return textures_.size(); }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };

    unsigned textureFor(const eng::Texture* t);
    void addQuad(const eng::DrawItem& item, bool plain);
    bool snappedCorners(const eng::DrawItem& item, bool textured, float ndc[4][2]) const;
    void flush();
    void pushClip(const eng::Rect& design);
    void popClip();
    void applyClip();

    unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    int aPos_ = -1, aUv_ = -1, aColor_ = -1;
    eng::UploadCache<unsigned> textures_;
    std::vector<Vertex> batch_;
    unsigned batchTexture_ = 0;
    eng::ClipStack clips_;
    eng::FrameMapping frame_;
    eng::FrameDamage damage_;
    eng::PixelBox damageBox_;
    bool partial_ = false;
    int width_ = 0, height_ = 0;
};

} // namespace web
