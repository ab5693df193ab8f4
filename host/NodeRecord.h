#pragma once
// The node record of the driver's `dump` event and of scene tests: the node's type, tag,
// z, user data, geometry, opacity and colour, its bounding box in scene coordinates, its
// running action count, its type-specific keys (file, text, enabled, selected, percent)
// and its children in drawing order. Numbers are rounded to 1e-3 so they compare.
#include <json/value.h>

#include "engine/core/Math.h"

namespace eng {
class Node;
}

// The whole subtree; a null node gives a null value.
Json::Value nodeRecord(const eng::Node* node);
// Only the type-specific keys the node writes itself (an empty object for a plain node).
Json::Value nodeOwnKeys(const eng::Node* node);
// The node's content rectangle through its node-to-scene transform, axis aligned.
eng::Rect nodeSceneBox(const eng::Node* node);
// v rounded to the nearest multiple of 1e-3 (and -0 made 0).
double roundForRecord(double v);
