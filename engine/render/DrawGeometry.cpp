/*
 * Converts between design units (y up) and frame pixels (y down) and derives the boxes, edges and
 * texture coordinates that drawing works with. designViewport picks the box the design lands in, a
 * FrameMapping turns that box into an offset and two scales, and ClipStack and QuadPixels take
 * such a mapping to place clips and quads. ClipStack holds the state that changes between calls: a
 * pushed box is already cut to the one beneath it, so pushes and pops have to pair up in drawing
 * order.
 */
#include "engine/render/DrawGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace eng {

PixelBox intersect(const PixelBox& a, const PixelBox& b)
{
    if (a.empty() || b.empty())
        return PixelBox{b.x, b.y, 0, 0};
    const int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const int r = std::min(a.x + a.w, b.x + b.w), btm = std::min(a.y + a.h, b.y + b.h);
    // Boxes that merely touch do not overlap: 0..10 and 10..20 give l = r = 10. The empty answer
    // takes its corner from b, so the argument order matters.
    if (r <= l || btm <= t)
        return PixelBox{b.x, b.y, 0, 0};
    return PixelBox{l, t, r - l, btm - t};
}

DesignViewport designViewport(Size design, Size frame)
{
    DesignViewport whole{0, 0, frame.width, frame.height, false};
    if (design.width <= 0 || design.height <= 0 || frame.width <= 0 || frame.height <= 0)
        return whole;
    const float designAspect = design.width / design.height, frameAspect = frame.width / frame.height;
    // With a 480x320 design (1.5), a 960x630 frame is about 1.6 per cent off and gets stretched,
    // while 1136x640 is about 18 per cent off and goes on to the letterbox.
    if (std::fabs(frameAspect / designAspect - 1) <= kSameProportions)
        return whole;
    // The smaller scale makes both axes fit. For 480x320 in 1136x640 it is min(2.37, 2) = 2, so
    // the box is 960x640 at x = 88.
    const float scale = std::min(frame.width / design.width, frame.height / design.height);
    // At least one pixel, because toDesign divides by the scales made from this size.
    const float w = std::max(1.0f, std::round(design.width * scale));
    const float h = std::max(1.0f, std::round(design.height * scale));
    // An odd spare pixel goes to the right or bottom bar: 177 spare columns start the box at 88,
    // not 88.5.
    return DesignViewport{std::floor((frame.width - w) / 2), std::floor((frame.height - h) / 2), w, h, true};
}

FrameMapping::FrameMapping(Size design, int pixelsWide, int pixelsHigh)
    : FrameMapping(design, DesignViewport{0, 0, float(pixelsWide), float(pixelsHigh), false})
{}

FrameMapping::FrameMapping(Size design, const DesignViewport& box)
    : ox_(box.x), oy_(box.y), sx_(box.width / design.width), sy_(box.height / design.height), designH_(design.height)
{}

FrameMapping FrameMapping::fitted(Size design, int pixelsWide, int pixelsHigh)
{
    return FrameMapping(design, designViewport(design, Size(float(pixelsWide), float(pixelsHigh))));
}

FrameMapping FrameMapping::covering(Size design, int pixelsWide, int pixelsHigh)
{
    // The larger scale leaves no bar, so the other axis spills over and its offset turns negative:
    // 480x320 over 1136x640 is about 757 pixels high and starts near y = -58.7.
    const float scale = std::max(float(pixelsWide) / design.width, float(pixelsHigh) / design.height);
    const float w = design.width * scale, h = design.height * scale;
    return FrameMapping(design, DesignViewport{(float(pixelsWide) - w) / 2, (float(pixelsHigh) - h) / 2, w, h, true});
}

PixelBox FrameMapping::clipBox(const Rect& d) const
{
    // Edges are rounded rather than the size, so two rectangles sharing a design edge share a
    // pixel edge, without gap or overlap. At scale 1.5, units 1..3 become 2..5. Adding a half
    // before floor rounds halves upwards for negative values too, which std::round does not.
    const float x0 = std::floor(ox_ + d.minX() * sx_ + 0.5f), x1 = std::floor(ox_ + d.maxX() * sx_ + 0.5f);
    // The flip to y down makes the rectangle's maxY its top edge.
    const float y0 = std::floor(oy_ + (designH_ - d.maxY()) * sy_ + 0.5f);
    const float y1 = std::floor(oy_ + (designH_ - d.minY()) * sy_ + 0.5f);
    return PixelBox{int(x0), int(y0), std::max(0, int(x1 - x0)), std::max(0, int(y1 - y0))};
}

bool letterboxBackdrop(const DrawList& list, Size design, DrawItem* out)
{
    if (list.items().empty())
        return false;
    const DrawItem& first = list.items().front();
    if (first.kind != DrawItem::Kind::Quad || !first.texture || first.color.a < 255)
        return false;
    float minX = first.corners[0].x, maxX = minX, minY = first.corners[0].y, maxY = minY;
    for (const Vec2& c : first.corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Upright (opposite corners share their edges) and over the whole area, within half a unit.
    const bool upright = std::fabs(first.corners[0].y - first.corners[1].y) < 0.01f &&
                         std::fabs(first.corners[0].x - first.corners[3].x) < 0.01f;
    // Bounds alone would also accept a large turned quad that leaves the area's corners bare,
    // hence the upright test.
    if (!upright || minX > 0.5f || minY > 0.5f || maxX < design.width - 0.5f || maxY < design.height - 0.5f)
        return false;
    constexpr int kDarkened = 45; // per cent of the picture's brightness
    *out = first;
    // Integer arithmetic: 255 becomes 114. Alpha stays at 255 and the corners stay in design
    // units, so the caller chooses the mapping to draw with.
    out->color.r = std::uint8_t(first.color.r * kDarkened / 100);
    out->color.g = std::uint8_t(first.color.g * kDarkened / 100);
    out->color.b = std::uint8_t(first.color.b * kDarkened / 100);
    return true;
}

const PixelBox& ClipStack::push(const FrameMapping& frame, const Rect& design)
{
    PixelBox box = frame.clipBox(design);
    if (!boxes_.empty())
        box = intersect(boxes_.back(), box);
    // An empty intersection is pushed as well, so the matching pop removes this level and not its
    // parent. The returned reference lasts until the stack next changes.
    boxes_.push_back(box);
    return boxes_.back();
}

bool ClipStack::pop()
{
    if (boxes_.empty())
        return false;
    boxes_.pop_back();
    return true;
}

// The edges are computed from the corners, which works because the header declares the corners
// first. With y down, an upright quad has a negative vy.
QuadPixels::QuadPixels(const FrameMapping& frame, const Vec2 corners[4])
    : bl(frame.toPixels(corners[0])), br(frame.toPixels(corners[1])), tr(frame.toPixels(corners[2])),
      tl(frame.toPixels(corners[3])), ux(br.x - bl.x), uy(br.y - bl.y), vx(tl.x - bl.x), vy(tl.y - bl.y)
{}

bool QuadPixels::isParallelogram() const
{
    return std::fabs(bl.x + ux + vx - tr.x) < 0.01f && std::fabs(bl.y + uy + vy - tr.y) < 0.01f;
}

bool QuadPixels::isRectangle(float w, float h) const
{
    // The dot product is |u||v| times the cosine of the angle between them, so scaling the limit
    // by w * h bounds the cosine at 1e-4 whatever the quad's size. A quad without area passes,
    // since 0 > 0 is false.
    return isParallelogram() && !(std::fabs(ux * vx + uy * vy) > 1e-4f * w * h);
}

// A half turn or a mirrored quad passes, but a quarter turn does not: its bottom edge then runs
// along y.
bool QuadPixels::isAxisAligned() const { return std::fabs(uy) < 1e-3f && std::fabs(vx) < 1e-3f; }

PixelBox wholePixelBox(const QuadPixels& q)
{
    const float w = q.ux, h = -q.vy;
    const Vec2 c = q.center();
    // The casts drop fractions towards zero: a quad from x = 10.5 to 31.2 has width 20.7 and lands
    // on 20 pixels from x = 10.
    return PixelBox{int(c.x - w / 2), int(c.y - h / 2), int(w), int(h)};
}

bool isWholePixel(float v) { return std::fabs(v - std::round(v)) < 1e-4f; }

bool isWholePixelRect(const Rect& s)
{
    return isWholePixel(s.minX()) && isWholePixel(s.minY()) && isWholePixel(s.size.width) &&
           isWholePixel(s.size.height);
}

PixelBox texelBox(const Rect& s)
{
    // Rounding matters because isWholePixelRect admits values such as 2.99995, which a plain cast
    // would turn into 2.
    return PixelBox{int(std::lround(s.minX())), int(std::lround(s.minY())), int(std::lround(s.size.width)),
                    int(std::lround(s.size.height))};
}

TexCoords texCoords(const Rect& source, int textureWidth, int textureHeight)
{
    const float tw = float(textureWidth), th = float(textureHeight);
    return TexCoords{source.minX() / tw, source.minY() / th, source.maxX() / tw, source.maxY() / th};
}

} // namespace eng
