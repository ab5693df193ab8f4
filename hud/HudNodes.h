#pragma once
// Small makers shared by the HUD's files: text from a number format, and a label added to a
// parent at a place. Each gives null when the node cannot be made.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace eng {
class Label;
class Node;
} // namespace eng

namespace hud {

std::string format(const char* fmt, int a);
std::string format(const char* fmt, int a, int b);
eng::Label* addLabel(eng::Node* parent, const std::string& text, const char* font, float size, eng::Vec2 at, int z);

// Keys stop at the overlay as touches do, so the HUD's shortcut keys below it do nothing; only
// the back key goes on, to the game scene, which answers it. Register it after the overlay's
// own keys (they come first on the same node).
bool holdKeysBelow(eng::Node* overlay);

} // namespace hud
