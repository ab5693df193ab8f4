// Carrying out a move on the board grid (the tests themselves are board rules) and bringing
// the pictures in line with the grid afterwards.
#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/VarnelGameScene.h"
#include "game/board/SlotCode.h"
#include "progress/DisplayChoice.h"
#include "progress/SpokenWords.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"

// Applies a move to boardGrid first and lets the pictures catch up with it. CardInfoChange and
// varnelCardMove write the new slots, clear the old ones and push one undo record per move.
// CardMove then has sendPicturesToGrid compare the slot code stored in each picture with the grid
// and animate those that differ, before it refreshes the counts. The grid must therefore be
// complete before CardMove runs. The selection, itemMode and lastPlaced are shared with the touch
// handlers.
bool VarnelGameScene::CardOtherDecision(CardInfo* card, CardInfo* target)
{
    if (!card || !target)
        return false;
    return board::cardOtherDecision(card->nSuit, card->nNumber, target->nSuit, target->nNumber);
}

bool VarnelGameScene::CardOtherDecision(int suit, int number)
{
    if (!selection || selection->empty())
        return false;
    CardInfo* top = selection->front();
    return board::cardOtherDecision(top->nSuit, top->nNumber, suit, number);
}

// An empty column is not reported as null here: the no-card values of the board rule go into the
// record, so callers must test them.
eng::RefPtr<CardInfo> VarnelGameScene::getLengthwiseLastCardInfo(int column)
{
    const board::CardAt last = board::lastCardOfColumn(boardGrid, column);
    return CardInfo::createWithCardInfo(last.suit, last.number, last.column, last.row);
}

long VarnelGameScene::MaxMoveCardNumber(bool toEmpty) { return board::maxMoveCardNumber(boardGrid, toEmpty); }

namespace {

// A move in words: the first card of the record is the top card of what moved, at its new
// slot. A line-up (its record keeps slots untouched, -2) says nothing.
std::string spokenMove(const CardInfo& moved, const CardInfo& left)
{
    const int language = spoken::currentLanguage();
    if (left.nSuit == -2)
        return {};
    if (moved.nRow != 0)
        return spoken::toColumn(moved.nSuit, moved.nNumber, moved.nColumn, language);
    if (moved.nColumn < board::kFirstHomeColumn)
        return spoken::toFreeCell(moved.nSuit, moved.nNumber, language);
    return spoken::toHome(moved.nSuit, moved.nNumber, language);
}

} // namespace

void VarnelGameScene::pushUndoRecord(const CardInfoVector& a, const CardInfoVector& b)
{
    if (!a.empty() && !b.empty())
        spoken::say(spokenMove(*a.front(), *b.front()));
    auto record = StackGameData::createWithUndoData(&a, &b);
    if (record)
        undoStack.append(record);
    // A classic game's undo history is saved whole after every move: the oldest records go
    // before the file would outgrow what can be read back, here and in the file alike.
    if (nStageKind == -1)
        if (const std::size_t drop = hGameControl::undoRecordsToDrop(undoStack)) {
            undoStack.removeFirst(drop);
            eng::logInfo("game", "the %zu oldest undo records dropped: the saved game keeps the newest %zu", drop,
                         undoStack.size());
        }
}

void VarnelGameScene::notePlaced(const CardInfo& top, int column, int row)
{
    board::CardAt last{lastPlaced->nSuit, lastPlaced->nNumber, lastPlaced->nColumn, lastPlaced->nRow};
    board::notePlaced(last, {top.nSuit, top.nNumber, top.nColumn, top.nRow}, column, row);
    lastPlaced->initWithCardInfo(last.suit, last.number, last.column, last.row);
}

bool VarnelGameScene::CardInfoChange(int column, int row)
{
    if (!selection || selection->empty())
        return kRunRefused;
    if (itemMode != kItemModeMove && !board::fitsCapacity(boardGrid, row, static_cast<int>(selection->size())))
        return kRunRefused;

    CardInfoVector a, b;
    for (std::size_t i = 0; i < selection->size(); ++i) {
        CardInfo* q = selection->at(i);
        const int destRow = row + 1 + static_cast<int>(i);
        if (i == 0)
            notePlaced(*q, column, row);
        board::setSlot(boardGrid, column, destRow, q->nSuit, q->nNumber);
        a.append(CardInfo::createWithCardInfo(q->nSuit, q->nNumber, column, destRow));
        board::clearSlot(boardGrid, q->nColumn, q->nRow);
        b.append(CardInfo::createWithCardInfo(-1, -1, q->nColumn, q->nRow));
    }
    pushUndoRecord(a, b);

    if (itemMode == kItemModeMove) {
        itemMode = kItemModeNone;
        if (getChildByTag(Tag_MoveOverlay)) {
            removeChildByTag(Tag_MoveOverlay);
            menuItmeAllEnable();
        }
        for (int c = 0; c < board::kReserveCells; ++c) {
            const board::CardAt card = board::cardAt(boardGrid, c, 0);
            if (card.hasCard())
                cardSprite[card.suit][card.number]->setLocalZOrder(0);
        }
    }
    return kRunPlaced;
}

bool VarnelGameScene::varnelCardMove(CardInfo* card)
{
    if (!card)
        return false;
    const int cell = board::firstFreeReserveCell(boardGrid);
    if (cell < 0)
        return false;
    board::setSlot(boardGrid, cell, 0, card->nSuit, card->nNumber);
    board::clearSlot(boardGrid, card->nColumn, card->nRow);
    CardInfoVector a, b;
    a.append(CardInfo::createWithCardInfo(card->nSuit, card->nNumber, cell, 0));
    b.append(CardInfo::createWithCardInfo(-1, -1, card->nColumn, card->nRow));
    pushUndoRecord(a, b);
    touchOffset = eng::Vec2(0, 0);
    return true;
}

void VarnelGameScene::setCardTouchCallback(eng::Node* card, int z)
{
    if (card)
        card->setLocalZOrder(z);
}

bool VarnelGameScene::sendPicturesToGrid(const std::function<eng::ActionPtr(int column, int row)>& way)
{
    bool boardChanged = false; // a card's slot differs from its picture's only after a change
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kColumns; ++c) {
            const board::CardAt card = board::cardAt(boardGrid, c, r);
            if (!card.hasCard())
                continue;
            eng::Sprite* p = cardSprite[card.suit][card.number];
            if (p->getUserData() == board::slotCode(c, r))
                continue;
            hSound::sharedInstand()->Sound_Effect("sound/06.ogg");
            p->setUserData(board::slotCode(c, r));
            boardChanged = true;
            isTouchAccepted = false;
            const int restZ = r * 10;
            p->runAction(eng::Sequence::create(
                {way(c, r), eng::CallFuncN::create([this, restZ](eng::Node* n) { setCardTouchCallback(n, restZ); })}));
            p->setLocalZOrder(200);
        }
    return boardChanged;
}

void VarnelGameScene::CardMove(bool checkHome, bool fast)
{
    positionChanging();
    menuItmeAllDisable();
    if (!isPlayable)
        return;
    const float d = fast ? 0.05f : 0.2f;
    float delay = 0;
    const bool boardChanged = sendPicturesToGrid([&](int c, int r) {
        auto way = eng::Sequence::create({eng::DelayTime::create(display::seconds(delay)),
                                          eng::MoveTo::create(display::seconds(d), cardPosition[c][r])});
        delay += 0.05f;
        return way;
    });

    cardCount(board::kCards - cardsOnHomeCells());

    if (checkHome) {
        auto check = eng::Sequence::create({eng::DelayTime::create(display::seconds(0.21f)),
                                            eng::CallFunc::create([this] { homeCellMoveCheckCallback(); })});
        check->setTag(kHomeCheckTag);
        runAction(check);
    } else {
        menuItmeAllEnable();
    }

    moveNumber = static_cast<int>(undoStack.size()) + 2 * undoNumber;
    moveCount(moveNumber);
    // A touch or step that changed nothing writes nothing: the file already holds this board.
    if (nStageKind == -1 && boardChanged)
        saveClassicGame();
    // The end check looks as often as the motion is fast: it waits only for cards to rest.
    schedule([this](float dt) { resultCheckCallback(dt); }, kResultCheckKey, display::checkSeconds(0.5f), 30);
    // Without home moves to follow, the board is at rest as it is now.
    if (!checkHome)
        positionSettled();
}
