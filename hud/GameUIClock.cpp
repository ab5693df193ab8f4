// The game clock and the counters. The clock timer runs from startTimer until pauseTimer or
// the layer's end.
#include "engine/nodes/Label.h"
#include "hud/GameUI.h"
#include "hud/HudNodes.h"

namespace {
// Start, pause, the running check and the destructor all find the timer by this one key.
constexpr const char* kClockKey = "timerSchedule";
} // namespace

// The scheduled callback captures this, so it must not outlive the layer.
GameUI::~GameUI() { unschedule(kClockKey); }

void GameUI::timerSchedule(float)
{
    if (!isStageMode()) {
        // The last step goes from 359998 to 359999, shown as 99:59:59; there the clock stops
        // counting, as the hours have two digits.
        if (nGameTime > 359998)
            return;
        ++nGameTime;
        const int t = nGameTime;
        if (secondLabel)
            secondLabel->setString(hud::format("%02d", t % 60));
        if (minuteLabel)
            minuteLabel->setString(hud::format("%02d", (t / 60) % 60));
        if (hourLabel)
            hourLabel->setString(hud::format("%02d", (t / 3600) % 100));
        return;
    }
    // Stage time has no hours: it ends at 5999, shown as 99:59.
    if (nGameTime > 5998)
        return;
    ++nGameTime;
    const int t = nGameTime;
    stageTimeText.setString(hud::format("%02d:%02d", t / 60, t % 60));
    ratingUpdate(0, t);
}

void GameUI::startTimer()
{
    if (isStageMode())
        stageNumberText.setString(hud::format("%d", nStageKind));
    // Dropping a running timer first means a second start cannot leave two of them counting.
    unschedule(kClockKey);
    schedule([this](float dt) { timerSchedule(dt); }, kClockKey, 1.0f);
}

void GameUI::pauseTimer() { unschedule(kClockKey); }

void GameUI::resetTimer()
{
    // The tick raises -1 to 0, so the display and, in a stage game, the time rating are refreshed
    // at once.
    nGameTime = -1;
    timerSchedule(0);
}

bool GameUI::isTimerRunning() const { return isScheduled(kClockKey); }

void GameUI::undoCount(int n)
{
    undoCountText.setString(hud::format("%d", n));
    if (isStageMode())
        ratingUpdate(1, n);
}

void GameUI::moveCount(int n)
{
    moveCountText.setString(hud::format("%d", n));
    if (isStageMode())
        ratingUpdate(2, n);
}

void GameUI::cardCount(int n)
{
    // Only the classic layout has a card counter.
    if (isStageMode())
        return;
    cardCountText.setString(hud::format("%d", n));
}
