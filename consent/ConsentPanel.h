#pragma once
// The panel the consent popups share: the background picture with a title, the consent text
// and the learn-more button, each placed in fractions of the background's size.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"

namespace consent {

inline constexpr const char* kPanelFile = "gdpr/gdpr_img_bg.webp";

struct PanelPictures {
    const char* title;
    float titleX; // fraction of the background's width
    const char* text;
};

// The background with its title, text and learn-more button (carrying learnMoreId, pressing
// it calls onPress). Null when set-up fails.
eng::RefPtr<eng::Sprite> makeConsentPanel(const PanelPictures& pictures, int learnMoreId, eng::MenuCallback onPress);

// Adds a row of buttons centred at (0.5, 0.19) of the panel, `gap` units apart, each with its
// id and onPress; the buttons in row order (none when set-up fails).
std::vector<eng::MenuItem*> addButtonRow(eng::Sprite* panel, const std::vector<std::pair<const char*, int>>& buttons,
                                         float gap, const eng::MenuCallback& onPress);

} // namespace consent
