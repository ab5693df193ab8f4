#pragma once
// The drawing geometry every renderer shares, so that the window, the screenshots and the
// browser page put the same pixels in the same places: design units (y up) stretched over a
// frame of pixels (y down), clip boxes rounded to pixels and nested, quads recognised as
// rectangles and cut to whole pixels, and a source rectangle's texture coordinates.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class DrawList;
struct DrawItem;

// A box of frame pixels, y down.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelBox&) const = default;
};

// What both boxes cover; an empty box (at b's corner) when they do not overlap or either is empty.
PixelBox intersect(const PixelBox& a, const PixelBox& b);

// Where the design area lands in a frame of pixels (y down). A frame of the design's own
// proportions is covered, each axis stretched on its own as on the phone; any other frame is
// letterboxed: the largest box of the design's proportions that fits, centred on whole pixels,
// so that round buttons stay round.
struct DesignViewport {
    float x = 0, y = 0, width = 0, height = 0;
    bool letterboxed = false;
};
// Proportions (width over height) that differ by at most this share count as the design's own.
constexpr float kSameProportions = 0.02f;
DesignViewport designViewport(Size design, Size frame);

// Design units mapped onto a box of frame pixels, each axis on its own.
class FrameMapping {
public:
    FrameMapping() = default;
    // Stretched over the whole frame.
    FrameMapping(Size design, int pixelsWide, int pixelsHigh);
    FrameMapping(Size design, const DesignViewport& box);
    // The design area where designViewport puts it: what the window, the screenshots and the
    // input use.
    static FrameMapping fitted(Size design, int pixelsWide, int pixelsHigh);
    // Scaled uniformly to cover the whole frame, centred (the letterbox's backdrop).
    static FrameMapping covering(Size design, int pixelsWide, int pixelsHigh);
    Vec2 toPixels(Vec2 design) const { return Vec2(ox_ + design.x * sx_, oy_ + (designH_ - design.y) * sy_); }
    // The inverse: a frame pixel (y down) in design units (y up), outside the area too.
    Vec2 toDesign(Vec2 pixel) const { return Vec2((pixel.x - ox_) / sx_, designH_ - (pixel.y - oy_) / sy_); }
    // A design rectangle's box, each edge rounded to the nearest pixel edge.
    PixelBox clipBox(const Rect& design) const;

private:
    float ox_ = 0, oy_ = 0, sx_ = 1, sy_ = 1, designH_ = 0;
};

// The letterbox's bars show a darkened copy of the screen's background: the list's first item
// when it is a picture that covers the whole design area. False when the list begins otherwise.
bool letterboxBackdrop(const DrawList& list, Size design, DrawItem* out);

// The clip boxes in force: each pushed box is cut to the one it is pushed inside.
class ClipStack {
public:
    // The box now in force.
    const PixelBox& push(const FrameMapping& frame, const Rect& design);
    // False when nothing was pushed.
    bool pop();
    // Null: nothing clips.
    const PixelBox* top() const { return boxes_.empty() ? nullptr : &boxes_.back(); }
    void clear() { boxes_.clear(); }

private:
    std::vector<PixelBox> boxes_;
};

// A quad's corners (bottom-left, bottom-right, top-right, top-left) in frame pixels, with its
// bottom edge u (bottom-left to bottom-right) and left edge v (bottom-left to top-left).
struct QuadPixels {
    QuadPixels(const FrameMapping& frame, const Vec2 corners[4]);
    Vec2 bl, br, tr, tl;
    float ux, uy, vx, vy;

    bool isParallelogram() const;
    // A parallelogram whose edges meet at a right angle, of width w and height h (its edges' lengths).
    bool isRectangle(float w, float h) const;
    // Edges along the pixel axes, whichever way they point.
    bool isAxisAligned() const;
    // Along the axes and neither mirrored nor turned: u points right and v up the screen.
    bool isUpright() const { return isAxisAligned() && ux > 0 && vy < 0; }
    // As drawn, u x v points into the screen.
    bool isMirrored() const { return ux * vy - uy * vx > 0; }
    Vec2 center() const { return Vec2((bl.x + tr.x) / 2, (bl.y + tr.y) / 2); }
};

// The whole pixels an upright rectangle lands on: its corner and size cut to integers as SDL's
// software renderer cuts a rectangle of float pixels, so that the browser page draws a label at
// half a pixel as crisp as the native frame does.
PixelBox wholePixelBox(const QuadPixels& upright);

// Within 1e-4 of a whole number.
bool isWholePixel(float v);
// A source rectangle on whole texels: a blit copies it without resampling its edges.
bool isWholePixelRect(const Rect& source);
// Its texels, each value rounded.
PixelBox texelBox(const Rect& source);

// A source rectangle (texels, top-left origin) as texture coordinates of a texture of that size.
struct TexCoords {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
TexCoords texCoords(const Rect& source, int textureWidth, int textureHeight);

} // namespace eng
