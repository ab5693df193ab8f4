#pragma once
// What one frame draws, in drawing order. Built from the scene graph by the director;
// consumed by a backend (SDL renderer on screen, software renderer for screenshots).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer; // SDL's own type, at global scope

namespace eng {

class Texture;

struct DrawItem {
    enum class Kind { Quad, Rect, PushClip, PopClip } kind = Kind::Quad;
    const Texture* texture = nullptr; // Quad only (labels draw their rendered text texture)
    Rect source;                      // Quad: source rectangle in texture pixels (top-left origin)
    Vec2 corners[4];                  // design units: bottom-left, bottom-right, top-right, top-left
    Color4B color;                    // tint and opacity for quads, fill for rects
    Rect clip;                        // PushClip: design-unit rectangle
};

class DrawList {
public:
    void clear() { items_.clear(); }
    void addQuad(const Texture* tex, const Rect& source, const Affine& world, const Rect& local, Color4B color);
    void addRect(const Affine& world, const Rect& local, Color4B color);
    void pushClip(const Rect& designRect);
    void popClip();
    const std::vector<DrawItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<DrawItem> items_;
};

// Draws a draw list with an SDL_Renderer (hardware or software), mapping design units
// to the renderer's output size. Textures are uploaded once per Texture id and version.
class DrawListRenderer {
public:
    explicit DrawListRenderer(SDL_Renderer* renderer);
    ~DrawListRenderer();
    void render(const DrawList& list, Size designSize);
    void dropTextures();
    // Textures currently uploaded (uploads that no render used for a while are freed).
    std::size_t uploadedCount() const;

private:
    struct Impl;
    Impl* impl_;
};

// Renders the director's running scene into an off-screen surface of the frame size with
// the software renderer and writes a PNG. False (and a log line) on failure.
bool writeScreenshot(const char* pngPath, Size frameSize);

} // namespace eng
