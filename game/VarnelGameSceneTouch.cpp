// One touch at a time: a touch on a card picks up its run, a drag carries it, and the
// release drops it on a card, an empty place or a home cell; a tap searches for a place.
#include "engine/core/Action.h"
#include "engine/nodes/Sprite.h"
#include "game/VarnelGameScene.h"
#include "game/board/SlotCode.h"
#include "progress/DisplayChoice.h"
#include "progress/hSound.h"

namespace {
// A touch that stays nearer than this to its start leaves tapPending set and the pictures where
// they are; from this distance on it is a drag.
constexpr float kTapDistance = 8;
// Each further card of a dragged run hangs this much lower, so the third card is drawn 44 below
// the first.
constexpr float kRunSpacing = 22;
} // namespace

bool VarnelGameScene::MenuForTouch(eng::Touch* touch, eng::Sprite* card)
{
    if (!touch || !card)
        return false;
    return card->getBoundingBox().containsPoint(touch->getLocation());
}

// cardPosition holds centres, so half a card is taken off each way: a 60 by 80 card at (100, 200)
// gives a rectangle from (70, 160).
eng::Rect VarnelGameScene::placeRect(int column, int row) const
{
    const eng::Vec2 c = cardPosition[column][row];
    return eng::Rect(c.x - cardSize.width / 2, c.y - cardSize.height / 2, cardSize.width, cardSize.height);
}

void VarnelGameScene::showWarning(_warningmsg msg)
{
    if (getChildByTag(Tag_WarningLayer))
        removeChildByTag(Tag_WarningLayer);
    auto layer = WarningLayer::createWithWarningMsg(msg);
    if (layer)
        addChild(layer, 101, Tag_WarningLayer);
}

bool VarnelGameScene::onTouchBegin(eng::Touch* touch, eng::Event*)
{
    if (keyHolding)
        putBackHeldRun(); // a touch takes over from the keys
    // A second touch leaves the running one's selection and start point alone.
    if (isTouching)
        return true;
    // Each path below that returns false clears this flag again. Left set, it would stop the undo
    // button and make the next touch return at the check above.
    isTouching = true;

    if (getChildByTag(Tag_Hint))
        endHintDisplay();
    if (isAnyCardMoving() || autoFinishing) {
        isTouchAccepted = false;
        isTouching = false;
        return false;
    }
    isTouchAccepted = true;
    // A fresh list for each touch: while it is empty, onTouchMove and onTouchEnd leave the board
    // alone.
    selection = CardInfoList::create();

    int foundSuit = -1, foundNumber = -1, foundColumn = -1, foundRow = -1;
    for (int s = 0; s < board::kSuits; ++s)
        for (int n = 0; n < board::kNumbers; ++n) {
            eng::Sprite* p = cardSprite[s][n];
            const int code = p->getUserData();
            // Undealt pictures wait edge-on at the deck point and are not on the board.
            if (!board::isDealtCode(code) || !MenuForTouch(touch, p))
                continue;
            const auto [c, r] = board::slotOfCode(code);
            // A touched home card refuses the touch at once, before anything is picked up.
            if (board::isHomeCell(c, r)) {
                isTouching = false;
                return false;
            }
            // Pictures in a column overlap, so the touch point can lie in several; the lowest card
            // lies on top and has the highest row. With rows 3 and 4 both hit, row 4 wins in
            // whatever order the suits are visited. Starting from -1 lets row 0 count as a hit.
            if (r > foundRow) {
                foundSuit = s;
                foundNumber = n;
                foundColumn = c;
                foundRow = r;
                touchStart = touch->getLocation();
                // The finger's distance from the card's resting point; onTouchMove takes it off
                // again, so that the card does not jump to centre itself under the finger.
                touchOffset = touch->getLocation() - cardPosition[c][r];
            }
        }

    if (foundRow < 0) {
        if (dismissItemOverlays()) {
            isTouching = false;
            return false;
        }
        // With nothing to dismiss, the touch goes on with an empty selection, and isTouching stays
        // set until the release.
        return true;
    }

    if (!pickUpRun(foundSuit, foundNumber, foundColumn, foundRow)) {
        isTouching = false;
        return false;
    }
    tapPending = true;
    return true;
}

// Disarms the item even when no overlay is shown. The result tells onTouchBegin whether an overlay
// was closed, which uses the touch up.
bool VarnelGameScene::dismissItemOverlays()
{
    itemMode = kItemModeNone;
    if (getChildByTag(Tag_LineUpOverlay)) {
        removeChildByTag(Tag_LineUpOverlay);
        menuItmeAllEnable();
        removeChildrenByTag(Tag_LineUpMarker);
        return true;
    }
    if (getChildByTag(Tag_MoveOverlay)) {
        removeChildByTag(Tag_MoveOverlay);
        menuItmeAllEnable();
        removeChildrenByTag(Tag_MoveMarker);
        return true;
    }
    return false;
}

// Returns false just when the touched card served the line-up item, which ends the touch. A card
// that cannot be lifted still returns true, with an empty selection.
bool VarnelGameScene::pickUpRun(int suit, int number, int column, int row)
{
    hSound::sharedInstand()->Sound_Effect("sound/07.ogg");
    if (getChildByTag(Tag_LineUpOverlay)) {
        // A card in reserve cell c sorts column c.
        itemCardSort(column);
        removeChildByTag(Tag_LineUpOverlay);
        menuItmeAllEnable();
        itemuseLindUp();
        removeChildrenByTag(Tag_LineUpMarker);
        return false;
    }
    removeChildrenByTag(Tag_MoveMarker);
    removeChildrenByTag(Tag_MoveOverlay);
    selection->append(CardInfo::createWithCardInfo(suit, number, column, row));
    SetSelectCardArray(0);
    if (selection->empty() && itemMode == kItemModeMove) {
        // Its overlay is gone and the touch ends without a finish: disarm the item as a touch
        // on no card does, or it would stay armed unseen with every button disabled.
        itemMode = kItemModeNone;
        menuItmeAllEnable();
    }
    return true;
}

// Extends the selection from its card at index to the whole run: a length of 3 from row 5 adds the
// cards of rows 6 and 7. A length of 0 empties the list, the touched card included, and pickUpRun
// looks for that.
void VarnelGameScene::SetSelectCardArray(int index)
{
    if (!selection || index < 0 || static_cast<std::size_t>(index) >= selection->size())
        return;
    const CardInfo* q = selection->at(static_cast<std::size_t>(index));
    const int length = board::runLengthBelow(boardGrid, {q->nSuit, q->nNumber, q->nColumn, q->nRow});
    if (length == 0) {
        selection->clear();
        return;
    }
    const int column = q->nColumn, row = q->nRow;
    for (int i = 1; i < length; ++i) {
        const board::CardAt next = board::cardAt(boardGrid, column, row + i);
        selection->append(CardInfo::createWithCardInfo(next.suit, next.number, column, row + i));
    }
}

void VarnelGameScene::onTouchMove(eng::Touch* touch, eng::Event*)
{
    if (!isTouchAccepted || !selection || selection->empty())
        return;
    const eng::Vec2 at = touch->getLocation();
    if (at.distance(touchStart) < kTapDistance)
        return;
    // Not set again during the drag, so a finger that comes back to its start no longer counts as
    // a tap.
    tapPending = false;
    for (std::size_t i = 0; i < selection->size(); ++i) {
        CardInfo* q = selection->at(i);
        eng::Sprite* p = cardSprite[q->nSuit][q->nNumber];
        p->setPosition(at.x - touchOffset.x, at.y - touchOffset.y - kRunSpacing * static_cast<float>(i));
        // Above every resting card: flyBack gives a card ten times its row, and a dealt column
        // ends at row 19, so 190 at most.
        p->setLocalZOrder(200);
    }
}

// Tries the overlapped pictures by suit and number, not by how near they are, and the first that
// takes the run wins. CardInfoChange gets the row above the run's new first row, here the target's
// own.
bool VarnelGameScene::dropOntoCard(CardInfo* top, int count, const eng::Rect& topBox)
{
    for (int s = 0; s < board::kSuits; ++s)
        for (int n = 0; n < board::kNumbers; ++n) {
            // The run's own pictures are passed over, since the top card's box always meets
            // itself.
            bool selected = false;
            for (CardInfo* q : *selection)
                if (q->nSuit == s && q->nNumber == n)
                    selected = true;
            if (selected)
                continue;
            eng::Sprite* p = cardSprite[s][n];
            const int code = p->getUserData();
            // An undealt picture waits at the deck; as a target it would put the run into
            // row 0 of column 0 and over that column's cards.
            if (!board::isDealtCode(code) || !topBox.intersectsRect(p->getBoundingBox()))
                continue;
            const auto [c, r] = board::slotOfCode(code);
            // The card as its picture names it: a home cell's buried cards are targets too.
            const board::CardAt target{s, n, c, r};
            // The move item asks only for room below the target, not for a matching suit or
            // number, and is used up by the first target that has it.
            if (itemMode == kItemModeMove) {
                if (!board::hasRoomBelow(boardGrid, target, count))
                    continue;
                CardInfoChange(c, r);
                itemuseMove();
                return true;
            }
            // Neither refusal ends the search: another overlapped card may still take the run.
            switch (board::fitBelowCard(boardGrid, target, top->nSuit, top->nNumber, count)) {
            case board::Fit::No:
                continue;
            case board::Fit::TooLong:
                showWarning(Warning_NotSpaceCell);
                continue;
            case board::Fit::Yes:
                if (CardInfoChange(c, r) == kRunPlaced)
                    return true;
                showWarning(Warning_NotSpaceCell);
                continue;
            }
        }
    return false;
}

// Tries reserve cells, then home cells, then empty columns. CardInfoChange comes last in each
// condition because it changes the board, so the rule and the overlap must both hold first. Its
// row argument of -1 puts the run into row 0.
bool VarnelGameScene::dropOntoPlace(CardInfo* top, int count, const eng::Rect& topBox)
{
    for (int c = 0; c < board::kReserveCells; ++c)
        if (board::mayPlaceInReserveCell(boardGrid, c, count) && topBox.intersectsRect(placeRect(c, 0)) &&
            CardInfoChange(c, -1) == kRunPlaced)
            return true;
    for (int c = board::kFirstHomeColumn; c < board::kColumns; ++c)
        if (board::mayPlaceOnHomeCell(boardGrid, c, top->nSuit, top->nNumber, count) &&
            topBox.intersectsRect(placeRect(c, 0)) && CardInfoChange(c, -1) == kRunPlaced)
            return true;
    for (int c = 0; c < board::kColumns; ++c) {
        // Columns begin at row 1, row 0 being the cells' row, so the overlap is tested there and
        // the row argument below is 0.
        if (!topBox.intersectsRect(placeRect(c, 1)))
            continue;
        switch (board::fitInEmptyColumn(boardGrid, c, count)) {
        case board::Fit::No:
            continue;
        case board::Fit::TooLong:
            showWarning(Warning_NotSpaceCell);
            continue;
        case board::Fit::Yes:
            if (CardInfoChange(c, 0) == kRunPlaced)
                return true;
            showWarning(Warning_NotSpaceCell);
            continue;
        }
    }
    return false;
}

// Asks the rules for a place instead of testing overlaps. lastPlaced goes in as a plain card and
// is written back whether or not a place was found, so it carries over from one tap to the next.
bool VarnelGameScene::tapSearch(CardInfo* top, int count)
{
    board::CardAt topCard{top->nSuit, top->nNumber, top->nColumn, top->nRow};
    board::CardAt last{lastPlaced->nSuit, lastPlaced->nNumber, lastPlaced->nColumn, lastPlaced->nRow};
    const board::TapTarget target = board::findTapTarget(boardGrid, topCard, count, last);
    lastPlaced->initWithCardInfo(last.suit, last.number, last.column, last.row);
    switch (target.kind) {
    case board::TapKind::Column:
        return CardInfoChange(target.column, target.rowArgument) == kRunPlaced;
    case board::TapKind::ReserveCell:
        return varnelCardMove(top);
    case board::TapKind::None:
        break;
    }
    return false;
}

// The board has not changed, so each picture's code still names the slot it came from, and that is
// where it flies.
void VarnelGameScene::flyBack()
{
    isTouchAccepted = false;
    for (CardInfo* q : *selection) {
        eng::Sprite* p = cardSprite[q->nSuit][q->nNumber];
        const auto [c, r] = board::slotOfCode(p->getUserData());
        // Worked out now and captured by value, because finishTouch resets itemMode before the
        // flight ends. A card of row 5 rests at 50; one of row 0 rests at 0, or at 10 while the
        // move item is armed.
        const int restZ = (r == 0 && itemMode == kItemModeMove) ? 10 : r * 10;
        p->runAction(eng::Sequence::create(
            {eng::MoveTo::create(display::seconds(0.1f), cardPosition[c][r]),
             eng::CallFuncN::create([this, restZ](eng::Node* n) { setCardTouchCallback(n, restZ); })}));
        // Keeps the run above the other cards in flight; the callback gets the resting order once
        // the move is done.
        p->setLocalZOrder(200);
    }
}

// Common end of a touch that held a run. It must come after the drop tests and flyBack, which
// still read itemMode and selection. drop is true after a release onto a card or place, false
// after a tap move or a return.
void VarnelGameScene::finishTouch(bool drop)
{
    removeChildrenByTag(Tag_MoveMarker);
    removeChildrenByTag(Tag_MoveOverlay);
    menuItmeAllEnable();
    itemMode = kItemModeNone;
    CardMove(true, drop);
    selection = nullptr;
    touchOffset = eng::Vec2(0, 0);
    touchStart = eng::Vec2(0, 0);
}

void VarnelGameScene::onTouchEnd(eng::Touch*, eng::Event*)
{
    const bool accepted = isTouchAccepted;
    // Cleared before the early return, so that a touch which held nothing also frees the board for
    // the next one and for undo.
    isTouching = false;
    if (!accepted || !selection || selection->empty())
        return;

    // Keep the picked-up run alive while the board changes under it.
    eng::RefPtr<CardInfoList> run = selection;
    CardInfo* top = run->front();
    const int count = static_cast<int>(run->size());
    // Only the run's first card is tested for overlap; the cards hanging below it do not choose
    // the target.
    const eng::Rect topBox = cardSprite[top->nSuit][top->nNumber]->getBoundingBox();

    if (dropOntoCard(top, count, topBox)) {
        finishTouch(true);
        return;
    }
    // The move item works on cards alone: empty places and the tap search are left out while it is
    // armed.
    if (itemMode != kItemModeMove && dropOntoPlace(top, count, topBox)) {
        finishTouch(true);
        return;
    }
    if (tapPending && itemMode != kItemModeMove && tapSearch(top, count)) {
        finishTouch(false);
        return;
    }
    // A warning already up, such as the one for too little room, says more than the general one
    // and is kept.
    if (!getChildByTag(Tag_WarningLayer))
        showWarning(Warning_DontMove);
    flyBack();
    finishTouch(false);
}
