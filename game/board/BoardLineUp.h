#pragma once
// The line-up item's order: a column re-ordered by number, highest at the top.
#include <vector>

#include "game/board/BoardRules.h"

namespace board {

// The cards of `column` from row 1 down to its first empty slot, each with the row it lies in
// now, in their new order: the greatest number first, equal numbers keeping their top-to-bottom
// order; colours play no part. Entry j goes to row j + 1. A reserve cell's column is the
// column of the same number.
std::vector<CardAt> lineUpOrder(const Grid& grid, int column);

} // namespace board
