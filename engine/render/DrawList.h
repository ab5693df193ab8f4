#pragma once
// What one frame draws, in drawing order. Built from the scene graph by the director;
// consumed by a backend (Platform::drawFrame on screen, its screenshots off screen).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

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

} // namespace eng
