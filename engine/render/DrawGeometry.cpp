#include "engine/render/DrawGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

PixelBox intersect(const PixelBox& a, const PixelBox& b)
{
    if (a.empty() || b.empty())
        return PixelBox{b.x, b.y, 0, 0};
    const int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const int r = std::min(a.x + a.w, b.x + b.w), btm = std::min(a.y + a.h, b.y + b.h);
    if (r <= l || btm <= t)
        return PixelBox{b.x, b.y, 0, 0};
    return PixelBox{l, t, r - l, btm - t};
}

FrameMapping::FrameMapping(Size design, int pixelsWide, int pixelsHigh)
    : sx_(float(pixelsWide) / design.width), sy_(float(pixelsHigh) / design.height), designH_(design.height)
{}

PixelBox FrameMapping::clipBox(const Rect& d) const
{
    const float x0 = std::floor(d.minX() * sx_ + 0.5f), x1 = std::floor(d.maxX() * sx_ + 0.5f);
    const float y0 = std::floor((designH_ - d.maxY()) * sy_ + 0.5f);
    const float y1 = std::floor((designH_ - d.minY()) * sy_ + 0.5f);
    return PixelBox{int(x0), int(y0), std::max(0, int(x1 - x0)), std::max(0, int(y1 - y0))};
}

const PixelBox& ClipStack::push(const FrameMapping& frame, const Rect& design)
{
    PixelBox box = frame.clipBox(design);
    if (!boxes_.empty())
        box = intersect(boxes_.back(), box);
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
    return isParallelogram() && !(std::fabs(ux * vx + uy * vy) > 1e-4f * w * h);
}

bool QuadPixels::isAxisAligned() const { return std::fabs(uy) < 1e-3f && std::fabs(vx) < 1e-3f; }

PixelBox wholePixelBox(const QuadPixels& q)
{
    const float w = q.ux, h = -q.vy;
    const Vec2 c = q.center();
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
    return PixelBox{int(std::lround(s.minX())), int(std::lround(s.minY())), int(std::lround(s.size.width)),
                    int(std::lround(s.size.height))};
}

TexCoords texCoords(const Rect& source, int textureWidth, int textureHeight)
{
    const float tw = float(textureWidth), th = float(textureHeight);
    return TexCoords{source.minX() / tw, source.minY() / th, source.maxX() / tw, source.maxY() / th};
}

} // namespace eng
