// The board by keyboard: a focus over the slots, a run picked up and dropped by keys through
// the same pick-up, board rules and placement a touch uses.
#include <algorithm>

#include "engine/core/Action.h"
#include "engine/nodes/Sprite.h"
#include "game/VarnelGameScene.h"
#include "game/board/SlotCode.h"
#include "widgets/FocusWalk.h"

namespace {
constexpr const char* kFocusPicture = "game/game_img_focus.png";
constexpr float kRingMargin = 4;  // the ring stands this far out of the cards it frames
constexpr float kRunSpacing = 22; // as a dragged run fans out
constexpr float kHoverLift = 14;  // a held run floats this high over its target
constexpr int kRingZ = 199;       // over the cards at rest, under a held run
constexpr int kHeldZ = 200;
} // namespace

std::vector<int> VarnelGameScene::topRowOrder() const
{
    std::vector<int> order(board::kColumns);
    for (int c = 0; c < board::kColumns; ++c)
        order[c] = c;
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return cardPosition[a][0].x < cardPosition[b][0].x; });
    return order;
}

int VarnelGameScene::pickUpRowAtFocus() const
{
    if (focus.top) {
        // A home cell gives nothing back, as a touch on it does not.
        return board::isReserveCell(focus.column, 0) && !board::isSlotEmpty(boardGrid, focus.column, 0) ? 0 : -1;
    }
    const int last = board::lastRowOfColumn(boardGrid, focus.column);
    if (last == 0)
        return -1;
    // The longest run ending in the last card, no longer than the free space lets move.
    const long room = std::max(1L, board::maxMoveCardNumber(boardGrid, false));
    int top = last;
    while (top > 1 && last - (top - 1) + 1 <= room &&
           board::runLengthFrom(boardGrid, focus.column, top - 1) == last - (top - 1) + 1)
        --top;
    return top;
}

std::vector<board::CardAt> VarnelGameScene::heldRun() const
{
    std::vector<board::CardAt> run;
    if (!keyHolding || !selection)
        return run;
    for (const CardInfo* q : *selection)
        run.push_back({q->nSuit, q->nNumber, q->nColumn, q->nRow});
    return run;
}

void VarnelGameScene::addButtonWalk()
{
    widgets::walkFocus(this, nullptr, {}, widgets::FocusKeys::TabsOnly, [this] { hideBoardFocus(); });
}

void VarnelGameScene::hideBoardFocus()
{
    putBackHeldRun();
    focusShown = false;
    if (focusRing)
        focusRing->setVisible(false);
}

bool VarnelGameScene::onBoardKey(eng::KeyCode key)
{
    if (!isPlayable || autoFinishing || getChildByTag(Tag_PauseLayer) || getChildByTag(Tag_ResultLayer))
        return false;
    if (isTouching && !keyHolding)
        return false; // a finger is on the board
    switch (key) {
    case eng::KeyCode::Back:
        if (!keyHolding)
            return false; // the pause, as before
        putBackHeldRun();
        return true;
    case eng::KeyCode::Enter:
    case eng::KeyCode::Space:
        if (!focusShown) {
            showFocusRing();
            return true;
        }
        if (!keyHolding)
            pickUpAtFocus();
        else if (focus == heldFrom)
            shortenHeldRun();
        else
            dropAtFocus();
        return true;
    case eng::KeyCode::Left:
    case eng::KeyCode::Right:
    case eng::KeyCode::Up:
    case eng::KeyCode::Down:
        widgets::hideFocus(this); // the board's focus takes over from the buttons'
        if (focusShown)
            moveFocus(key);
        showFocusRing();
        return true;
    default:
        break;
    }
    const int digit = eng::digitOfKey(key);
    if (digit < 1 || digit > board::kColumns)
        return false;
    widgets::hideFocus(this);
    focus = {false, digit - 1};
    if (keyHolding)
        hoverHeldRun();
    showFocusRing();
    return true;
}

void VarnelGameScene::moveFocus(eng::KeyCode key)
{
    // Columns are in grid order left to right; row 0 in the order its slots show. Up and Down
    // keep the place on screen.
    const std::vector<int> order = topRowOrder();
    int place = focus.top ? static_cast<int>(std::find(order.begin(), order.end(), focus.column) - order.begin())
                          : focus.column;
    bool top = focus.top;
    if (key == eng::KeyCode::Left)
        place = std::max(0, place - 1);
    else if (key == eng::KeyCode::Right)
        place = std::min(board::kColumns - 1, place + 1);
    else
        top = key == eng::KeyCode::Up;
    focus = {top, top ? order[place] : place};
    if (keyHolding)
        hoverHeldRun();
}

void VarnelGameScene::showFocusRing()
{
    focusShown = true;
    if (!focusRing) {
        auto ring = eng::Scale9Sprite::create(kFocusPicture, eng::Rect(12, 12, 40, 68));
        if (!ring)
            return; // one log line from the loader; the keys still work
        focusRing = ring.get();
        addChild(ring, kRingZ);
    }
    // The ring frames what Enter would take, or, with a run held, where it would go.
    int firstRow = 0, lastRow = 0;
    if (!focus.top) {
        const int last = board::lastRowOfColumn(boardGrid, focus.column);
        lastRow = std::max(1, last);
        const int pick = keyHolding ? -1 : pickUpRowAtFocus();
        firstRow = pick > 0 ? pick : lastRow;
    }
    const eng::Vec2 upper = cardPosition[focus.column][firstRow];
    const eng::Vec2 lower = cardPosition[focus.column][lastRow];
    const float w = cardSize.width + 2 * kRingMargin;
    const float h = cardSize.height + (upper.y - lower.y) + 2 * kRingMargin;
    focusRing->setContentSize(eng::Size(w, h));
    focusRing->setPosition(eng::Vec2(upper.x, (upper.y + lower.y) / 2));
    focusRing->setVisible(true);
}

void VarnelGameScene::pickUpAtFocus()
{
    if (isAnyCardMoving())
        return;
    if (getChildByTag(Tag_Hint))
        endHintDisplay();
    const int row = pickUpRowAtFocus();
    const board::CardAt card = row >= 0 ? board::cardAt(boardGrid, focus.column, row) : board::CardAt{};
    if (!card.hasCard()) {
        // A press on no card is a touch on no card.
        dismissItemOverlays();
        return;
    }
    selection = CardInfoList::create();
    if (!pickUpRun(card.suit, card.number, focus.column, row) || selection->empty()) {
        selection = nullptr;
        showFocusRing();
        return;
    }
    keyHolding = true;
    isTouching = true; // undo, hint and pause wait for the drop, as during a drag
    isTouchAccepted = true;
    tapPending = false;
    heldFrom = focus;
    hoverHeldRun();
}

void VarnelGameScene::hoverHeldRun()
{
    if (!keyHolding || !selection || selection->empty())
        return;
    // Over the focused place, as a drag would carry it there.
    eng::Vec2 at = cardPosition[focus.column][0];
    if (!focus.top) {
        const int below = std::min(board::kLastRow, board::lastRowOfColumn(boardGrid, focus.column) + 1);
        const bool fromHere = focus == heldFrom;
        at = cardPosition[focus.column][fromHere ? selection->front()->nRow : below];
    }
    for (std::size_t i = 0; i < selection->size(); ++i) {
        const CardInfo* q = selection->at(i);
        eng::Sprite* p = cardSprite[q->nSuit][q->nNumber];
        p->stopAllActions();
        p->setPosition(at.x, at.y + kHoverLift - kRunSpacing * static_cast<float>(i));
        p->setLocalZOrder(kHeldZ);
    }
    showFocusRing();
}

void VarnelGameScene::shortenHeldRun()
{
    if (selection->size() <= 1) {
        putBackHeldRun();
        return;
    }
    // The top card goes back to its place; the rest stays held.
    const CardInfo* q = selection->front();
    eng::Sprite* p = cardSprite[q->nSuit][q->nNumber];
    p->setPosition(cardPosition[q->nColumn][q->nRow]);
    p->setLocalZOrder(q->nRow * 10);
    selection->erase(0);
    hoverHeldRun();
}

bool VarnelGameScene::placeHeldRunAtFocus(int count)
{
    const CardInfo* top = selection->front();
    const int c = focus.column;
    if (focus.top) {
        if (itemMode == kItemModeMove)
            return false; // the move item goes onto cards only
        if (board::isReserveCell(c, 0))
            return board::mayPlaceInReserveCell(boardGrid, c, count) && CardInfoChange(c, -1) == kRunPlaced;
        return board::mayPlaceOnHomeCell(boardGrid, c, top->nSuit, top->nNumber, count) &&
               CardInfoChange(c, -1) == kRunPlaced;
    }
    const board::CardAt target = board::lastCardOfColumn(boardGrid, c);
    if (itemMode == kItemModeMove) {
        if (!target.hasCard() || !board::hasRoomBelow(boardGrid, target, count))
            return false;
        CardInfoChange(c, target.row);
        itemuseMove();
        return true;
    }
    const board::Fit fit = target.hasCard() ? board::fitBelowCard(boardGrid, target, top->nSuit, top->nNumber, count)
                                            : board::fitInEmptyColumn(boardGrid, c, count);
    if (fit == board::Fit::No)
        return false;
    if (fit == board::Fit::Yes && CardInfoChange(c, target.hasCard() ? target.row : 0) == kRunPlaced)
        return true;
    showWarning(Warning_NotSpaceCell);
    return false;
}

void VarnelGameScene::dropAtFocus()
{
    eng::RefPtr<CardInfoList> run = selection; // alive while the board changes under it
    keyHolding = false;
    isTouching = false;
    const bool placed = placeHeldRunAtFocus(static_cast<int>(run->size()));
    if (!placed) {
        if (!getChildByTag(Tag_WarningLayer))
            showWarning(Warning_DontMove);
        flyBack();
    }
    finishTouch(placed);
    showFocusRing();
}

void VarnelGameScene::putBackHeldRun()
{
    if (!keyHolding)
        return;
    keyHolding = false;
    isTouching = false;
    eng::RefPtr<CardInfoList> run = selection;
    flyBack();
    finishTouch(false);
    if (focusShown)
        showFocusRing();
}
