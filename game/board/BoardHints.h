#pragma once
// The hint search: moves of a card or a run onto the last card of another column, never to a
// home cell, a reserve cell or an empty column. A pure function of the grid, so its order and
// its limits are tested without the engine.
#include <vector>

#include "game/board/BoardRules.h"

namespace board {

// One hint: cards[m] is a card to move where it lies now (the bottom card first, the top card
// of the run last); below[m] carries the target card's suit and number and the slot that
// card m would lie directly below, so card m lands in row below[m].row + 1.
struct Hint {
    std::vector<CardAt> cards;
    std::vector<CardAt> below;
};

// Run hints from the last card `x` of a column: each run of two or more cards at the bottom of
// that column, shorter runs first, onto every fitting last card of another column (in column
// order) within the size limit. A run that is the whole column is limited as a move into an
// empty column. No run is offered whose bottom card would land below row 19.
void appendRunHints(const Grid& grid, const CardAt& x, std::vector<Hint>& out);

// Every hint in the order they are shown: for columns 0..7, the column's last card onto the
// last card of each other column, then its run hints; last, the cards of reserve cells 0..3
// onto the last card of every column.
std::vector<Hint> findHints(const Grid& grid);

} // namespace board
