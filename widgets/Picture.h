#pragma once
// A picture added to a parent at a place: what most screens' layouts are made of.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
class Sprite;
} // namespace eng

namespace widgets {

// The picture of `file` at `at` and draw order `z` in `parent`; null when it cannot be made.
eng::Sprite* addPicture(eng::Node* parent, const std::string& file, eng::Vec2 at, int z = 0);
// The same for a picture made (and measured or scaled) first; null when `picture` is.
eng::Sprite* addPicture(eng::Node* parent, eng::RefPtr<eng::Sprite> picture, eng::Vec2 at, int z = 0);

} // namespace widgets
