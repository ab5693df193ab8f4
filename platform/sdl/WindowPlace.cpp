/*
 * Converts a window box to text and back, and computes a centred box when there is none to
 * restore. Reading back refuses malformed text, extreme sizes and places out of reach on the given
 * displays.
 */
#include "platform/sdl/WindowPlace.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sdl {

namespace {
constexpr float kShareOfHeight = 0.9f;
constexpr int kVisibleCorner = 48; // enough of the title bar to grab
constexpr int kSmallest = 64, kLargest = 16384;
} // namespace

ScreenBox firstWindowPlace(eng::Size design, const ScreenBox& usable)
{
    // A design 600 by 1000 on a usable 1920 by 1000 gives h 900, w 540, placed 690 right and 50
    // down.
    const float aspect = design.height > 0 ? design.width / design.height : 0.6f;
    int h = int(std::lround(float(usable.h) * kShareOfHeight));
    int w = int(std::lround(float(h) * aspect));
    if (w > usable.w) { // a display taller than it is wide, narrower than the design
        w = int(std::lround(float(usable.w) * kShareOfHeight));
        h = int(std::lround(float(w) / aspect));
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    return ScreenBox{usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
}

std::optional<ScreenBox> storedWindowPlace(const std::string& text, const std::vector<ScreenBox>& displays)
{
    std::istringstream in(text);
    ScreenBox p;
    std::string rest;
    // Four integers and nothing after them: a fifth token refuses the whole text.
    if (!(in >> p.x >> p.y >> p.w >> p.h) || (in >> rest))
        return std::nullopt;
    if (p.w < kSmallest || p.h < kSmallest || p.w > kLargest || p.h > kLargest)
        return std::nullopt;
    const int cornerW = std::min(kVisibleCorner, p.w), cornerH = std::min(kVisibleCorner, p.h);
    for (const ScreenBox& d : displays) {
        const int l = std::max(p.x, d.x), r = std::min(p.x + p.w, d.x + d.w);
        // Only the top strip counts vertically, so a window showing just its lower part is
        // refused.
        const int t = std::max(p.y, d.y), b = std::min(p.y + cornerH, d.y + d.h);
        if (r - l >= cornerW && b - t >= cornerH)
            return p;
    }
    return std::nullopt;
}

// Same field order as storedWindowPlace reads; negative positions survive the round trip.
std::string windowPlaceText(const ScreenBox& p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.w) + " " + std::to_string(p.h);
}

} // namespace sdl
