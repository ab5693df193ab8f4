/*
 * Tests and joins rectangles, and composes, inverts and applies affine transforms. Results are new
 * values; the operands stay unchanged.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace eng {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};

float Vec2::length() const { return std::sqrt(x * x + y * y); }

bool Rect::intersectsRect(const Rect& r) const
{
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
}

Rect Rect::unionWith(const Rect& r) const
{
    // An empty rectangle still counts as a point: a default Rect joined with {10, 10, 5, 5} gives
    // {0, 0, 15, 15}.
    float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
    float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine Affine::operator*(const Affine& o) const
{
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // The offset of o goes through this linear part first: scale 2 times a translation by (10, 0)
    // gives tx = 20.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine Affine::inverted() const
{
    float det = a * d - b * c;
    if (det == 0)
        return identity(); // degenerate (scale 0): nothing sensible to map back to
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverted linear part set above: with a = d = 2 and tx = 10, r.a is 0.5 and r.tx is
    // -5, so 10 maps back to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Rect Affine::applyToRect(const Rect& rc) const
{
    // All four corners are needed, since a rotation can make any of them the extreme.
    Vec2 p[4] = {apply({rc.minX(), rc.minY()}), apply({rc.maxX(), rc.minY()}), apply({rc.maxX(), rc.maxY()}),
                 apply({rc.minX(), rc.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace eng
