// Cards that can no longer be needed on the board go home by themselves, one a check;
// each automatic move runs CardMove, which schedules the next check 0.21 s later.
#include "game/VarnelGameScene.h"

void VarnelGameScene::homeCellMoveCheck(float)
{
    const board::CardAt card = board::nextAutoHomeMove(boardGrid);
    if (!card.hasCard()) {
        menuItmeAllEnable();
        return;
    }
    const int home = board::kFirstHomeColumn + card.suit;
    board::setSlot(boardGrid, home, 0, card.suit, card.number);
    board::clearSlot(boardGrid, card.column, card.row);
    CardInfoVector a, b;
    a.append(CardInfo::createWithCardInfo(card.suit, card.number, home, 0));
    b.append(CardInfo::createWithCardInfo(-1, -1, card.column, card.row));
    pushUndoRecord(a, b);
    CardMove(true, false);
}

void VarnelGameScene::homeCellMoveCheckCallback() { homeCellMoveCheck(0); }
