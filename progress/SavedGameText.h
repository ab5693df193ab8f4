#pragma once
// The text of "SaveNowGame.plist", written straight from the board grid and the undo records:
// the very bytes the property-list writer gives for the saved game's dictionary (keys in
// sorted order), without building that dictionary of strings first. The save runs after
// every move, and the dictionary was most of its cost.
#include <string>

#include "game/board/BoardRules.h"
#include "game/board/StackGameData.h"

// Entry i of both lists of a record is written for i below the shorter list's length.
std::string savedGameText(const board::Grid& grid, const StackGameDataVector& undo, int timeCount, int undoNumber);
