// Game flow: the end-of-game check after each move and the opening of the result overlay;
// retry, a new deal and the next stage in the same scene; the pause button, the back key, the
// pause on a return from the background, and the desktop keys that press the HUD's buttons.
#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/VarnelGameScene.h"
#include "game/board/BoardRecords.h"
#include "game/board/SlotCode.h"
#include "hud/DealLabel.h"
#include "hud/PauseLayer.h"
#include "hud/ResultLayer.h"
#include "progress/DisplayChoice.h"
#include "progress/Streaks.h"
#include "progress/hGameControl.h"
#include "widgets/KeyTriggers.h"
#include "widgets/Screens.h"

void VarnelGameScene::resultCheckCallback(float)
{
    if (getChildByTag(Tag_ResultLayer)) {
        unschedule(kResultCheckKey);
        return;
    }
    // A stage is won as soon as its missions are met, cards moving or not; the result waits
    // for them to rest. Otherwise the schedule runs on until its repeats are used up.
    if (nStageKind != -1) {
        if (missionsMet())
            startResultDelay();
        return;
    }
    if (isAnyCardMoving()) {
        // The end of a deal calls the check once while its last card still lands; keep
        // checking then, or a resumed board with every king home would never end.
        if (!isScheduled(kResultCheckKey))
            schedule([this](float dt) { resultCheckCallback(dt); }, kResultCheckKey, display::checkSeconds(0.5f), 30);
        return;
    }
    if (!board::allKingsHome(boardGrid)) {
        unschedule(kResultCheckKey);
        return;
    }
    auto* control = hGameControl::shareInstance();
    control->etcGameData_Save(SaveKind_WinCount, 0);
    control->etcGameData_Save(SaveKind_BestTime, getGameTime());
    control->removeDataFile();
    stats::Streaks::shared().won(getGameTime(), dealNumber);
    startResultDelay();
}

void VarnelGameScene::startResultDelay()
{
    isPlayable = false;
    forgetSolver();
    unschedule(kResultCheckKey);
    unschedule(kResultDelayKey);
    schedule([this](float dt) { resultLayerDelay(dt); }, kResultDelayKey, 0);
}

void VarnelGameScene::resultLayerDelay(float)
{
    if (isAnyCardMoving())
        return;
    // A pause overlay opened in the last moments of the game gives way to the result; one that
    // is already leaving the screen is let go.
    if (auto* pause = dynamic_cast<PauseLayer*>(getChildByTag(Tag_PauseLayer))) {
        if (pause->getIsBusy())
            return;
        removeChildByTag(Tag_PauseLayer);
    }
    pauseTimer();
    eng::RefPtr<ResultLayer> result;
    if (nStageKind == -1) {
        auto* control = hGameControl::shareInstance();
        control->setAchevementRecode(AchieveType_Undo, undoNumber);
        control->setAchevementRecode(AchieveType_Hint, hintNumber);
        result = ResultLayer::createWithClassicMode(getGameTime());
        hud::addDealLabel(result.get(), dealNumber, hud::resultDealLabelPlace(), hud::kDealLabelOnPanel);
    } else {
        result = ResultLayer::createWithStageMode(nStageKind, getGameTime(), undoNumber, moveNumber);
    }
    if (result)
        addChild(result, 500, Tag_ResultLayer);
    else
        eng::logWarn("game", "the result overlay could not be made");
    unschedule(kResultDelayKey);
}

bool VarnelGameScene::isDealing() const { return getActionByTag(kDealChainTag) != nullptr; }

void VarnelGameScene::stopPendingChecks()
{
    stopActionByTag(kDealChainTag); // one deal at a time, also over a deal paused half-way
    stopActionByTag(kHomeCheckTag);
    unschedule(kResultCheckKey);
    endHintDisplay(); // a hint of the board taken back would go on sliding over the new one
    forgetSolver();
    autoFinishing = false;
    unschedule(kAutoFinishKey);
    stopActionByTag(kAutoFinishTag);
}

void VarnelGameScene::picturesBackToDeck()
{
    for (int s = 0; s < board::kSuits; ++s)
        for (int n = 0; n < board::kNumbers; ++n) {
            eng::Sprite* p = cardSprite[s][n];
            if (!p)
                continue;
            p->stopAllActions(); // a slide still running would carry it off the deck
            p->setPosition(deckPoint());
            p->setVisible(false);
            p->setScaleX(0);
            p->setUserData(board::kUndealtCode);
        }
}

void VarnelGameScene::zeroCounters()
{
    undoNumber = moveNumber = hintNumber = 0;
    StageUIReset();
    cardCount(board::kCards);
    undoCount(0);
    moveCount(0);
    resetTimer();
}

void VarnelGameScene::redealFromDeck()
{
    picturesBackToDeck();
    zeroCounters();
    CardDeal(nullptr);
    menuItmeAllHide();
}

void VarnelGameScene::RetryGame()
{
    const bool dealing = isDealing();
    // A classic deal taken back after moves without a win is abandoned (the result shows a win).
    if (nStageKind == -1 && !getChildByTag(Tag_ResultLayer) && (!undoStack.empty() || undoNumber > 0))
        stats::Streaks::shared().streakEnded("the deal was retried without a win");
    stopPendingChecks();
    // Taking back every record in turn ends at the dealt board, home cells included.
    while (!undoStack.empty()) {
        board::undoRecord(boardGrid, *undoStack.back());
        undoStack.removeLast();
    }
    ResetItemPannel();
    if (dealing) {
        // Paused during the deal (by a return from the background): the cards not dealt yet
        // wait unseen at the deck, so the deal of the same board starts again.
        redealFromDeck();
        return;
    }
    CardMove(false, false);
    zeroCounters();
    startTimer();
    // CardMove saved the dealt board with the clock and the undos of the game taken back; a
    // game left before its next move must resume from zero.
    if (nStageKind == -1)
        saveClassicGame();
}

void VarnelGameScene::CardReset()
{
    stopPendingChecks();
    solverMemo.clear(); // another deal, and for the next stage other targets
    board::clearGrid(boardGrid);
    if (nStageKind == -1) {
        // A new deal over one not won counts as a loss (the statistics file's too).
        if (!getChildByTag(Tag_ResultLayer))
            stats::Streaks::shared().streakEnded("a new deal without a win");
        classicDeal();
    } else {
        stageDeal(nStageKind);
        menuItmeAllHide();
    }
    ResetItemPannel();
    if (getChildByTag(Tag_ResultLayer))
        pauseTimer();
    redealFromDeck();
    undoStack.clear();
}

void VarnelGameScene::NextStage()
{
    if (nStageKind == -1) {
        eng::logWarn("game", "a classic game has no next stage");
        return;
    }
    for (int s = 0; s < board::kSuits; ++s)
        removeChildrenByTag(Tag_MissionSuccess + s);
    set_nStageKind(nStageKind + 1);
    CardReset();
}

void VarnelGameScene::ResetItemPannel()
{
    if (getChildByTag(Tag_LineUpMarker)) {
        removeChildrenByTag(Tag_LineUpMarker);
        removeChildrenByTag(Tag_LineUpOverlay);
    }
    if (getChildByTag(Tag_MoveMarker)) {
        removeChildrenByTag(Tag_MoveMarker);
        removeChildrenByTag(Tag_MoveOverlay);
    }
    itemMode = kItemModeNone;
    menuItmeAllEnable();
}

bool VarnelGameScene::openPauseLayer()
{
    if (getChildByTag(Tag_PauseLayer) || getChildByTag(Tag_ResultLayer))
        return false;
    auto pause = PauseLayer::createWithPauseMode(nStageKind == -1 ? PauseMode_Classic : PauseMode_Stage);
    if (!pause) {
        eng::logWarn("game", "the pause overlay could not be made; the game goes on");
        return false;
    }
    if (nStageKind == -1)
        hud::addDealLabel(pause.get(), dealNumber, hud::pauseDealLabelPlace(), hud::kDealLabelOnDark);
    addChild(pause, 501, Tag_PauseLayer);
    pauseTimer();
    return true;
}

void VarnelGameScene::PauseButtonCallback()
{
    // A touch in progress: only the pause key can come now, and a drop must not land under
    // the overlay.
    if (isTouching || isAnyCardMoving())
        return;
    openPauseLayer();
}

void VarnelGameScene::onKeyRelease(eng::KeyCode key, eng::Event*)
{
    if (onBoardKey(key))
        return;
    if (key != eng::KeyCode::Back || isAnyCardMoving())
        return;
    if (getChildByTag(Tag_PauseLayer)) {
        removeChildByTag(Tag_PauseLayer);
        hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kPopupClosed, 0);
        startTimer();
        return;
    }
    if (getChildByTag(Tag_ResultLayer)) {
        screens::replaceWith(nStageKind == -1 ? Screen::MainMenu : Screen::StageSelect);
        return;
    }
    openPauseLayer();
}

void VarnelGameScene::disableBackKey()
{
    if (eng::InputListener* keys = keyListener.listener())
        keys->setEnabled(false);
}

void VarnelGameScene::JniMegCheckFun(float)
{
    auto* control = hGameControl::shareInstance();
    if (!control->wentToBackground)
        return;
    openPauseLayer(); // none over the result or over an open pause
    control->wentToBackground = false;
}

void VarnelGameScene::addShortcutKeys()
{
    // Each key presses its HUD button, so it does exactly what the button does, and nothing
    // while the button is hidden or disabled or an overlay covers it.
    widgets::pressOnKey(this, eng::KeyCode::Undo, undoItem);
    widgets::pressOnKey(this, eng::KeyCode::H, hintItem);
    widgets::pressOnKey(this, eng::KeyCode::P, pauseItem);
}
