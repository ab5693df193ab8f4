#pragma once
// Where the window opens: where it was when the last run ended, if that place is on a display
// now; else on the display it opens on, about 90 % of its usable height, as wide as the
// design's proportions make it. Kept as "x y width height" under one settings key.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sdl {

struct ScreenBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenBox&) const = default;
};

constexpr const char* kWindowPlaceKey = "desktopWindowPlace";

ScreenBox firstWindowPlace(eng::Size design, const ScreenBox& usable);
// The stored place, when it parses and enough of it (a 48-pixel corner of its top) lies on one
// of the displays.
std::optional<ScreenBox> storedWindowPlace(const std::string& text, const std::vector<ScreenBox>& displays);
std::string windowPlaceText(const ScreenBox& place);

} // namespace sdl
