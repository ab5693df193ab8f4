#pragma once
// What every popup is built from: the dark cover that dims the screen and swallows the taps
// that miss the buttons, the nine-slice panel, and a button alone in its own menu.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "widgets/PictureButton.h"

namespace widgets {

// The panel picture of every popup and the part of it that stretches.
inline constexpr const char* kPopupPanel = "menu/global_popup_bg.png";

// Two full-screen black colour layers of this alpha, each wrapped as a menu item without
// action at the window's centre, in one menu added to `popup` (drawn under what follows).
// Null when set-up fails.
eng::Menu* addDarkCover(eng::Node* popup, std::uint8_t alpha);

// The popup panel ("menu/global_popup_bg.png", or another picture cut the same way: texture
// rectangle 0, 0, 48, 48, centre rectangle 18, 18, 12, 12) stretched to `size`.
eng::RefPtr<eng::Scale9Sprite> makePopupPanel(eng::Size size, const char* file = kPopupPanel);

// A menu holding `button` alone, placed at `position` and added to `parent` at draw order `z`
// (the button sits at the menu's origin, so its centre is `position`). Null when `button` is.
eng::Menu* addButtonMenu(eng::Node* parent, eng::MenuItem* button, eng::Vec2 position, int z = 0);

// How a menu's popup opens: the dark cover of `alpha` on `popup`, then the panel of `size` added
// to it, centred `rise` above the window's centre (below when negative). Null when set-up fails.
eng::Scale9Sprite* addCoveredPanel(eng::Node* popup, eng::Size size, std::uint8_t alpha = 120, float rise = 0);

// The popups' close button ("menu/mainmenu_button_popupclose.png") alone in its menu, just past
// the panel's top right corner. Null when set-up fails.
eng::MenuItem* addCloseButton(eng::Node* panel, int id, PressSound sound, eng::MenuCallback onPress);

} // namespace widgets
