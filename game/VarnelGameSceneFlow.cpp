// Game flow: the end-of-game check after each move, the return from the background, the
// back key and the HUD buttons.
// NOT-BUILT-YET: the screen behind the pause button, and the result overlay.
#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Log.h"
#include "game/VarnelGameScene.h"
#include "progress/hGameControl.h"

namespace {} // namespace

void VarnelGameScene::resultCheckCallback(float)
{
    if (getChildByTag(Tag_ResultLayer)) {
        unschedule(kResultCheckKey);
        return;
    }
    if (nStageKind != -1)
        return; // NOT-BUILT-YET: the mission test of a stage game
    if (isAnyCardMoving()) {
        // The end of a deal calls the check once while its last card still lands; keep
        // checking then, or a resumed board with every king home would never end.
        if (!isScheduled(kResultCheckKey))
            schedule([this](float dt) { resultCheckCallback(dt); }, kResultCheckKey, 0.5f, 30);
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
    isPlayable = false;
    unschedule(kResultCheckKey);
    unschedule(kResultDelayKey);
    schedule([this](float dt) { resultLayerDelay(dt); }, kResultDelayKey, 0);
}

void VarnelGameScene::resultLayerDelay(float)
{
    if (isAnyCardMoving())
        return;
    pauseTimer();
    if (nStageKind == -1) {
        auto* control = hGameControl::shareInstance();
        control->setAchevementRecode(AchieveType_Undo, undoNumber);
        control->setAchevementRecode(AchieveType_Hint, hintNumber);
    }
    // NOT-BUILT-YET: the result overlay (tag 60, z 500), added here.
    eng::logInfo("game", "game won in %d s with %d undos and %d moves", getGameTime(), undoNumber, moveNumber);
    unschedule(kResultDelayKey);
}

void VarnelGameScene::JniMegCheckFun(float)
{
    auto* control = hGameControl::shareInstance();
    if (!control->wentToBackground)
        return;
    // NOT-BUILT-YET: the pause overlay (tag 63, z 501), opened here with pauseTimer(); until
    // then the clock keeps running so that the game never stays stopped without a way back.
    control->wentToBackground = false;
}

void VarnelGameScene::onKeyRelease(eng::KeyCode key, eng::Event*)
{
    if (key != eng::KeyCode::Back || isAnyCardMoving())
        return;
    if (getChildByTag(Tag_PauseLayer)) {
        removeChildByTag(Tag_PauseLayer);
        hNetworkMessage::SharedInstance()->JniMessage(81, 0);
        startTimer();
    }
    // NOT-BUILT-YET: the back key leaving from the result overlay and opening the pause overlay.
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

// NOT-BUILT-YET: the pause screen; the HUD has already played the click of this button.
void VarnelGameScene::PauseButtonCallback() {}

void VarnelGameScene::MissionCardMove() {}
