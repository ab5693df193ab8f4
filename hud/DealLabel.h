#pragma once
// The small "Deal #1234567" label that names a classic deal on the pause and result overlays,
// in the player's language.
#include <string>

#include "engine/core/Math.h"
#include "engine/nodes/Label.h"
#include "game/board/BoardDeal.h"

namespace hud {

// "Deal #1234567" in a language (0..15; another gives English).
std::string dealLabelText(board::DealNumber number, int language);
// Adds the label in the current language to an overlay, at `where` (design units); null for
// kNoDealNumber or a label that cannot be made.
eng::Label* addDealLabel(eng::Node* overlay, board::DealNumber number, eng::Vec2 where, eng::Color3B colour);

// Over the pause overlay's dark cover, and on the result's cream panel.
inline constexpr eng::Color3B kDealLabelOnDark{235, 225, 200};
inline constexpr eng::Color3B kDealLabelOnPanel{120, 96, 70};

// Free spots of the overlays: the top margin above the clock on the pause overlay, and in the classic result's
// panel below its last line.
eng::Vec2 pauseDealLabelPlace();
eng::Vec2 resultDealLabelPlace();

constexpr int kDealLabelTag = 7301;

} // namespace hud
