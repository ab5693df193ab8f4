// The undo button takes back the newest record of the undo stack; the lost strip's button takes
// back records the same way until the board is one that can still be won.
#include "game/VarnelGameScene.h"
#include "game/board/BoardRecords.h"

bool VarnelGameScene::undoNewestRecord()
{
    if (undoStack.empty())
        return false;
    board::undoRecord(boardGrid, *undoStack.back());
    undoStack.removeLast();
    ++undoNumber;
    undoCount(undoNumber);
    return true;
}

void VarnelGameScene::UndoButtonCallback()
{
    if (isTouching || isAnyCardMoving())
        return;
    undoNewestRecord();
    CardMove(false, false);
}

void VarnelGameScene::undoToWinnable()
{
    if (isTouching || isAnyCardMoving() || !isPlayable || autoFinishing)
        return;
    // Each record counts as one press of the undo button would; boards the solver did not
    // prove winnable (lost, unknown, or between the automatic moves of one move) are passed.
    while (undoNewestRecord())
        if (knownVerdict() == board::SolveVerdict::Won)
            break;
    CardMove(false, false);
}
