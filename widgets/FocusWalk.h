#pragma once
// Keyboard focus over a screen's or a popup's buttons: Tab, Right and Down go to the next one,
// Shift+Tab, Left and Up to the one before (round the ends), in the order they show (top to
// bottom, left to right in a row); Enter or Space presses the focused one as a tap would. The
// ring shows from the first of those keys on, on the default button when there is one; until
// then Enter presses the default button, as it always has. Only what a tap could press now is
// walked over.
#include <functional>
#include <vector>

#include "engine/core/Events.h"

namespace eng {
class MenuItem;
class Node;
} // namespace eng

namespace widgets {

// A place the focus can stand on and what a press there does.
struct FocusTarget {
    eng::Node* node = nullptr;
    std::function<void()> press;
};
using FocusTargets = std::function<std::vector<FocusTarget>()>;

// Every button under `root` a tap could press now, pressed by its own callback (covers that
// only swallow taps and buttons outside the window left out).
std::vector<FocusTarget> pressableButtonsUnder(eng::Node* root);
// The targets in the order they show.
void sortInVisualOrder(std::vector<FocusTarget>& targets);

// Which keys walk: all of them, or only Tab and Shift+Tab (where the arrows have another use,
// as on the game's board); Enter and Space press then only while the ring shows.
enum class FocusKeys { TabsAndArrows, TabsOnly };

// Walks `owner`'s buttons (or what `targets` gives, when set) while `owner` is shown, in the
// scene graph's order like the other key listeners, so the front-most popup has the keys
// first; keys it takes stop there. `onShown` runs when the ring appears. Goes with `owner`.
// False when `owner` is null.
bool walkFocus(eng::Node* owner, eng::MenuItem* defaultButton = nullptr, FocusTargets targets = {},
               FocusKeys keys = FocusKeys::TabsAndArrows, std::function<void()> onShown = {});

// What the focus of `owner` stands on, null while its ring is hidden (tests, the driver).
eng::Node* focusedNode(const eng::Node* owner);
// Hides the ring of `owner`'s walk (another focus took over); the next key starts again.
void hideFocus(const eng::Node* owner);

} // namespace widgets
