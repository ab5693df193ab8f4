// The undo button takes back the newest record of the undo stack.
#include "game/VarnelGameScene.h"
#include "game/board/BoardRecords.h"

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
