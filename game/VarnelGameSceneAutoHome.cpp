// Cards that can no longer be needed on the board go home by themselves, one a check;
// each automatic move runs CardMove, which schedules the next check 0.21 s later. When nothing
// is left to decide, the rest go home one after another in a finish of at most 3 s.
#include <algorithm>

#include "engine/core/Action.h"
#include "game/VarnelGameScene.h"
#include "progress/DisplayChoice.h"

namespace {

constexpr float kAutoHomeDelay = 0.21f; // from one automatic move to the next check
constexpr float kHomeSlide = 0.2f;      // CardMove's slide
constexpr float kFrameSpare = 0.1f;     // each card may leave up to a frame late

} // namespace

void VarnelGameScene::homeCellMoveCheck(float)
{
    if (startAutoFinish())
        return;
    const board::CardAt card = board::nextAutoHomeMove(boardGrid);
    if (!card.hasCard()) {
        menuItmeAllEnable();
        positionSettled();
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

bool VarnelGameScene::startAutoFinish()
{
    if (autoFinishing || !isPlayable)
        return false;
    const board::SolveTargets targets = solveTargets();
    if (board::targetsReached(boardGrid, targets) || !board::onlyHomeMovesLeft(boardGrid, targets))
        return false;
    int left = 0;
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            if (!board::isHomeCell(c, r) && board::cardAt(boardGrid, c, r).hasCard())
                ++left;
    forgetSolver();
    autoFinishing = true;
    finishElapsed = 0;
    finishSent = 0;
    // The last card leaves after left - 1 intervals and slides in kHomeSlide.
    // Faster motion shortens the intervals with the slides; instant sends every card at once.
    finishInterval =
        display::seconds(std::min(kAutoHomeDelay, (kAutoFinishSeconds - kHomeSlide - kFrameSpare) / std::max(left, 1)));
    menuItmeAllDisable();
    schedule([this](float dt) { autoFinishStep(dt); }, kAutoFinishKey, 0);
    // Like the chain's pending check, the finish keeps the scene busy until it is over, also
    // in the moments between two slides.
    auto busy = eng::RepeatForever::create(eng::DelayTime::create(1.0f));
    busy->setTag(kAutoFinishTag);
    runAction(busy);
    autoFinishStep(0);
    return true;
}

void VarnelGameScene::autoFinishStep(float dt)
{
    finishElapsed += dt;
    // Due cards go by the finish's own clock, so a late frame never stretches the finish.
    while (autoFinishing && static_cast<float>(finishSent) * finishInterval <= finishElapsed + 1e-4f) {
        if (!isPlayable || !sendOneCardHome()) {
            endAutoFinish();
            return;
        }
        ++finishSent;
        if (board::targetsReached(boardGrid, solveTargets())) {
            endAutoFinish();
            return;
        }
    }
}

bool VarnelGameScene::sendOneCardHome()
{
    for (int s = 0; s < board::kSuits; ++s) {
        const int wanted = board::homeTop(boardGrid, s) + 1;
        if (wanted >= board::kNumbers)
            continue;
        board::CardAt found;
        for (int c = 0; c < board::kReserveCells && !found.hasCard(); ++c) {
            const board::CardAt card = board::cardAt(boardGrid, c, 0);
            if (card.suit == s && card.number == wanted)
                found = card;
        }
        for (int c = 0; c < board::kColumns && !found.hasCard(); ++c) {
            const board::CardAt card = board::lastCardOfColumn(boardGrid, c);
            if (card.suit == s && card.number == wanted)
                found = card;
        }
        if (!found.hasCard())
            continue;
        const int home = board::kFirstHomeColumn + s;
        board::setSlot(boardGrid, home, 0, s, wanted);
        board::clearSlot(boardGrid, found.column, found.row);
        CardInfoVector a, b;
        a.append(CardInfo::createWithCardInfo(s, wanted, home, 0));
        b.append(CardInfo::createWithCardInfo(-1, -1, found.column, found.row));
        pushUndoRecord(a, b);
        CardMove(false, false);
        menuItmeAllDisable(); // no button until the finish is over
        return true;
    }
    return false;
}

void VarnelGameScene::endAutoFinish()
{
    if (!autoFinishing)
        return;
    autoFinishing = false;
    unschedule(kAutoFinishKey);
    stopActionByTag(kAutoFinishTag);
    // Reached: the end of the game follows as after any move. Otherwise (a board the rule
    // misjudged) play goes on from where the finish stopped.
    if (isPlayable && !board::targetsReached(boardGrid, solveTargets())) {
        menuItmeAllEnable();
        positionSettled();
    }
}
