// Shuffle and deal: the 52 pictures, the classic, stage and resumed boards, and the deal
// animation chained through delayed callbacks.
#include <cstdint>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nodes/Sprite.h"
#include "game/VarnelGameScene.h"
#include "game/WinnableDeals.h"
#include "game/board/BoardDeal.h"
#include "game/board/SlotCode.h"
#include "hud/DealLabel.h"
#include "progress/DisplayChoice.h"
#include "progress/Streaks.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"

namespace {

// Cuts one draw of the engine's shared generator to 32 bits; stageDeal hands this function to
// dealStage as its source of randomness.
std::uint32_t randomWord() { return static_cast<std::uint32_t>(eng::randomEngine()()); }

} // namespace

std::string VarnelGameScene::cardFile(int suit, int number) { return display::cardPicture(suit, number); }

// Every sprite starts unseen at the deck with kUndealtCode as its user data. CardDeal reads that
// code to tell which cards still have to leave the deck, so a sprite without it would never be
// dealt. The scene holds the sprites as children; cardSprite keeps only plain pointers to them.
void VarnelGameScene::createCardPictures()
{
    for (int s = 0; s < board::kSuits; ++s)
        for (int n = 0; n < board::kNumbers; ++n) {
            auto sprite = eng::Sprite::create(cardFile(s, n));
            // A picture that can't be loaded gives way to an empty sprite, because CardDeal and
            // CardDealInfoSet use cardSprite entries without a null check.
            if (!sprite)
                sprite = eng::Sprite::create();
            sprite->setPosition(deckPoint());
            sprite->setVisible(false);
            // Zero width is the edge-on start of the turn that CardDealInfoSet animates.
            sprite->setScaleX(0);
            sprite->setUserData(board::kUndealtCode);
            addChild(sprite, 1);
            cardSprite[s][n] = sprite.get();
        }
}

void VarnelGameScene::classicDeal()
{
    auto* control = hGameControl::shareInstance();
    // A number the player asked for is dealt as it is; a new deal is one not proven lost.
    if (control->askedDealNumber != board::kNoDealNumber) {
        dealNumber = control->askedDealNumber;
        // The request is used up here, so the next classic deal takes a fresh number instead of
        // repeating this one.
        control->askedDealNumber = board::kNoDealNumber;
    } else {
        dealNumber = WinnableDeals::shared()->takeClassic();
    }
    board::dealClassicNumber(boardGrid, deckList, dealNumber);
    eng::logInfo("game", "deal #%u", dealNumber);
    stats::Streaks::shared().dealStarted();
    showDealNumber();
    WinnableDeals::shared()->prepareClassic();
}

void VarnelGameScene::showDealNumber()
{
    // The view is named by the game's title; the desktop's title is in English like it.
    std::string title = eng::Director::getInstance()->viewName();
    if (nStageKind == -1 && dealNumber != board::kNoDealNumber)
        title += " \u2014 " + hud::dealLabelText(dealNumber, 0);
    eng::Director::getInstance()->setViewTitle(title);
    titleShown = title;
}

// An unknown stage leaves deckList empty and boardGrid as it was. CardReset clears the grid
// beforehand, so CardDeal then finds no card and goes straight to its closing steps.
void VarnelGameScene::stageDeal(int stage)
{
    deckList.clear();
    auto* control = hGameControl::shareInstance();
    const StageRecord* record = control->playableStage(stage);
    if (!record) {
        eng::logWarn("game", "stage %d is no playable stage of the stage table (%zu stages); nothing to deal", stage,
                     control->stageTable.size());
        return;
    }
    WinnableDeals::shared()->dealStage(boardGrid, deckList, *record, randomWord);
}

// The saved board is checked before anything in the scene changes, so on false CardShuffle can
// still start a new deal.
bool VarnelGameScene::resumeSavedGame()
{
    auto* control = hGameControl::shareInstance();
    const board::BoardFault fault = board::checkBoard(control->savedBoard);
    if (fault != board::BoardFault::None) {
        eng::logWarn("game", "saved game ignored: %s", board::boardFaultText(fault));
        return false;
    }
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            boardGrid[c][r] = control->savedBoard[c][r];
    undoStack.clear();
    // Records are copied in their saved order, since RetryGame takes them back from the last to
    // the first. A null entry ends the copying and the records after it are dropped.
    for (StackGameData* record : control->savedUndoList) {
        if (!record)
            break;
        auto copy = StackGameData::createWithUndoData(&record->infoA, &record->infoB);
        if (copy)
            undoStack.append(copy);
    }
    dealNumber = control->savedDealNumber;
    showDealNumber();
    nGameTime = control->savedTimeCount;
    undoNumber = control->savedUndoNumber;
    undoCount(undoNumber);
    // The move count is rebuilt from the undo data. Each undo counts twice, once for the move
    // taken back and once for itself: 10 moves with 3 undone leave 7 records, and 7 + 2 * 3 = 13.
    moveNumber = static_cast<int>(undoStack.size()) + 2 * undoNumber;
    moveCount(moveNumber);
    hintNumber = 0;
    return true;
}

void VarnelGameScene::CardShuffle()
{
    // Hidden before the deal starts: an empty board ends its deal at once and shows them.
    menuItmeAllHide();
    createCardPictures();
    deckList.clear();
    deckList.reserve(board::kCards);

    if (nStageKind != -1) {
        dealNumber = board::kNoDealNumber;
        showDealNumber();
        stageDeal(nStageKind);
        CardDeal(nullptr);
        return;
    }

    auto* control = hGameControl::shareInstance();
    // A clock from 0 to 359998 is accepted, both ends included. This has to come before the
    // hasSavedGame tests below, which decide between resuming and dealing.
    if (control->savedTimeCount < 0 || control->savedTimeCount > 359998)
        control->removeDataFile();
    const bool asked = control->askedDealNumber != board::kNoDealNumber;
    // A deal asked for by number replaces the game in progress: once moved in, it is abandoned.
    if (asked && control->hasSavedGame() && (!control->savedUndoList.empty() || control->savedUndoNumber > 0))
        stats::Streaks::shared().streakEnded("a game in progress gave way to a deal asked for by number");
    // The order of the tests matters: resumeSavedGame changes the scene, so it runs only when no
    // number was asked for and a save exists.
    if (asked || !control->hasSavedGame() || !resumeSavedGame()) {
        board::clearGrid(boardGrid);
        classicDeal();
        CardDeal(nullptr);
        hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kPopupClosed, 0);
        return;
    }
    CardDeal(nullptr);
}

// Counts by the sprites' slot codes rather than by boardGrid, where a home cell shows just its top
// card. CardDealInfoSet gives each card of a pile the home cell's code, so a pile topped by number
// 4 counts as five.
int VarnelGameScene::cardsOnHomeCells() const
{
    int count = 0;
    for (int s = 0; s < board::kSuits; ++s)
        for (int n = 0; n < board::kNumbers; ++n) {
            const eng::Sprite* p = cardSprite[s][n];
            if (!p)
                continue;
            const board::Slot slot = board::slotOfCode(p->getUserData());
            if (slot.row == 0 && slot.column >= board::kFirstHomeColumn)
                ++count;
        }
    return count;
}

// Each call sends off the first undealt card, row by row, and CardDealInfoSet schedules the next
// call. boardGrid is already complete; only the pictures travel. When no undealt card is left, the
// call falls through to the steps that open play.
void VarnelGameScene::CardDeal(eng::Ref*)
{
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kColumns; ++c) {
            const board::CardAt card = board::cardAt(boardGrid, c, r);
            if (!card.hasCard() || cardSprite[card.suit][card.number]->getUserData() != board::kUndealtCode)
                continue;
            // In row 0, columns 0 to 3 hold single cards and later columns are home cells. For a
            // home top of number 4 the loop below sends 0 to 4, and only 4 passes noChain as
            // false.
            if (r >= 1 || c <= 3) {
                hSound::sharedInstand()->Sound_Effect("sound/06.ogg");
                CardDealInfoSet(card.suit, card.number, c, r, false);
            } else {
                // A home cell's whole pile arrives at once; only its top continues the chain.
                for (int j = 0; j <= card.number; ++j)
                    CardDealInfoSet(card.suit, j, c, 0, j < card.number);
            }
            return;
        }

    isTouchAccepted = true;
    if (nStageKind == -1)
        saveClassicGame();
    else
        MissionCardMove();
    menuItmeAllDispaly();
    // A return from the background may have paused the game during the deal: the clock then
    // starts when play resumes.
    if (!getChildByTag(Tag_PauseLayer))
        startTimer();
    // The last card set off only 0.05 s ago and slides for 0.2 s, so this call normally finds it
    // moving and schedules repeated checks.
    resultCheckCallback(0);
    cardCount(board::kCards - cardsOnHomeCells());
    positionSettled();
}

// The back and the face slide together for 0.2 s. The back narrows to nothing in the first half
// and the face widens in the second, which looks like a card turning over in flight.
void VarnelGameScene::CardDealInfoSet(int suit, int number, int column, int row, bool noChain)
{
    const eng::Vec2 target = cardPosition[column][row];

    auto back = eng::Sprite::create(display::cardPicture(-1, 0));
    if (back) {
        back->setPosition(deckPoint());
        addChild(back, 2);
        back->runAction(
            eng::Sequence::create({eng::Spawn::create({eng::MoveTo::create(display::seconds(0.2f), target),
                                                       eng::ScaleTo::create(display::seconds(0.1f), 0, 1)}),
                                   eng::CallFuncN::create([this](eng::Node* n) { CardDealNextAction(n); })}));
    }

    eng::Sprite* face = cardSprite[suit][number];
    face->setVisible(true);
    // The code is set at departure, not on landing; otherwise the next CardDeal call, 0.05 s
    // later, would pick the same card again.
    face->setUserData(board::slotCode(column, row));
    face->removeAllChildren();
    face->runAction(eng::Spawn::create({eng::Sequence::create({eng::DelayTime::create(display::seconds(0.1f)),
                                                               eng::ScaleTo::create(display::seconds(0.1f), 1, 1)}),
                                        eng::MoveTo::create(display::seconds(0.2f), target)}));
    // Higher rows are drawn over lower ones, so overlapping cards in a column stack correctly.
    face->setLocalZOrder(row * 10);

    // The next card leaves while this one is still sliding. The tag lets isDealing see the wait
    // and stopPendingChecks cancel it. Just one card of a pile may get here, or several chains
    // would run at once.
    if (!noChain) {
        auto next = eng::Sequence::create(
            {eng::DelayTime::create(display::seconds(0.05f)), eng::CallFunc::create([this] { CardDeal(nullptr); })});
        next->setTag(kDealChainTag);
        runAction(next);
    }
}

// Only clears away the back once its slide is over; the chain itself goes on from CardDealInfoSet.
void VarnelGameScene::CardDealNextAction(eng::Node* back)
{
    if (!back)
        return;
    back->stopAllActions();
    back->removeFromParent();
}

// Also called by RetryGame after its counters are zeroed, so the board, undo records, clock and
// deal number must already belong to the same game.
void VarnelGameScene::saveClassicGame()
{
    // Before the clock's first tick it reads -1, and a saved clock below 0 is thrown away on
    // load; saving 0 instead keeps a game that is left within its first second.
    const int clock = nGameTime < 0 ? 0 : nGameTime;
    hGameControl::shareInstance()->gameDataSave(boardGrid, &undoStack, clock, undoNumber, dealNumber);
}
