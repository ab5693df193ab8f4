#pragma once
// Small makers shared by the HUD's files: text from a number format, and a picture or a label
// added to a parent at a place. Each gives null when the node cannot be made.
#include <string>

#include "engine/core/Math.h"

namespace eng {
class Label;
class Node;
class Sprite;
} // namespace eng

namespace hud {

std::string format(const char* fmt, int a);
std::string format(const char* fmt, int a, int b);
eng::Sprite* addSprite(eng::Node* parent, const std::string& file, eng::Vec2 at, int z);
eng::Label* addLabel(eng::Node* parent, const std::string& text, const char* font, float size, eng::Vec2 at, int z);

} // namespace hud
