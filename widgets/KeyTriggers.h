#pragma once
// Keys that press on-screen buttons: on the desktop, Enter presses a popup's default button and
// the game's shortcut keys press the HUD's buttons. A key runs exactly what its button runs, and
// nothing while the button is hidden or disabled.
#include "engine/core/Events.h"

namespace eng {
class MenuItem;
class Node;
} // namespace eng

namespace widgets {

// When `key` is released while `owner` is shown in the running scene, presses `button` (as a tap
// would: its callback runs) if the button, its menu and all their ancestors are visible and
// enabled, and stops the key there. It listens in the scene graph's order as `owner`, so the
// front-most owner gets the key first, and it goes when `owner` is destroyed. False when `owner`
// or `button` is null.
bool pressOnKey(eng::Node* owner, eng::KeyCode key, eng::MenuItem* button);

// Whether a tap could press the button now: it and every ancestor visible, it and its menu
// enabled, and it in the running scene.
bool isPressable(const eng::MenuItem* button);

} // namespace widgets
