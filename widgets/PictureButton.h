#pragma once
// The button of every screen: a picture menu item whose pressed image is the same picture
// tinted grey, with its identifier in the item's user-data slot, and the click of a press.
#include <string>

#include "engine/core/Math.h"
#include "engine/nodes/Menu.h"

namespace widgets {

// The tint of a pressed image; disabled item buttons show the same grey.
inline constexpr eng::Color3B kPressedGrey{166, 166, 166};
// The click of every press, also of a press that the screen then ignores.
inline constexpr const char* kPressSound = "sound/02.ogg";

// Click: the button plays kPressSound before its callback. Silent: the callback decides (a
// screen's one press handler that clicks first itself, or a button that plays no click).
enum class PressSound { Click, Silent };

// Null when set-up fails. A few buttons tint their pressed image in a colour of their own.
eng::RefPtr<eng::MenuItem> makePictureButton(const std::string& file, int id, PressSound sound,
                                             eng::MenuCallback onPress, eng::Color3B pressedTint = kPressedGrey);

// A button that can be pressed, in its own colours, or one greyed out (kPressedGrey) that
// cannot. Nothing for a null button.
void setButtonLive(eng::MenuItem* button, bool live);

// Plays kPressSound under the sound switch.
void playPressSound();

} // namespace widgets
