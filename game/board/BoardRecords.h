#pragma once
// Board changes that work on the record classes: taking back an undo record and checking
// that a record read from a file stays inside the grid.
#include "game/board/BoardRules.h"
#include "game/board/StackGameData.h"

namespace board {

// Takes back one undo record: each destination gets back what it held (unless marked -2),
// a home cell gets the card below as its top again, and each card returns to its source.
void undoRecord(Grid& grid, const StackGameData& record);

// An undo record as the game writes it: equally long lists, every slot inside the grid,
// every moved card in range, and every source marked empty (-1, -1) or untouched (-2, -2).
bool isWellFormedUndoRecord(const StackGameData& record);

} // namespace board
