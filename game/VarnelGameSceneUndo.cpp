// The undo button takes back the newest record of the undo stack.
#include "game/BoardRecords.h"
#include "game/VarnelGameScene.h"

void VarnelGameScene::UndoButtonCallback()
{
    if (isTouching || isAnyCardMoving())
        return;
    if (!undoStack.empty()) {
        board::undoRecord(boardGrid, *undoStack.back());
        undoStack.removeLast();
        ++undoNumber;
        undoCount(undoNumber);
    }
    CardMove(false, false);
}
