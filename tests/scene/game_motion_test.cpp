// The animation speed: a stage played by the same moves at normal, fast and instant speed
// ends in the same result with the same sounds and host messages in the same order; faster
// motion only takes fewer frames, and instant motion leaves nothing waiting on a flight.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/services/Settings.h"
#include "game/board/BoardSolver.h"
#include "game_solver.h"
#include "game_support.h"
#include "hud/GameChildTags.h"
#include "progress/DisplayChoice.h"
#include "progress/hGameControl.h"

using namespace gtest_game;

namespace {

constexpr int kNodeLimit = 5000;
constexpr int kStage = 1;

struct Played {
    std::vector<std::string> sounds;
    std::vector<std::pair<int, int>> messages;
    int dealFrames = 0, playFrames = 0, resultFrames = 0;
    int longestSettle = 0; // frames from the end of a drag until nothing moves
    bool result = false;
    std::size_t moves = 0;
};

class MotionTest : public GameSceneTest {
protected:
    void TearDown() override
    {
        display::setMotion(display::Motion::Normal);
        GameSceneTest::TearDown();
    }

    int framesUntilStill()
    {
        int n = 0;
        while (n < 1200 && (game()->isAnyCardMoving() || game()->getNumberOfRunningActions() > 0)) {
            frames(1);
            ++n;
        }
        return n;
    }

    Played playStage(display::Motion motion)
    {
        Played out;
        restartApp();
        display::setMotion(motion);
        eng::seedRandom(kSeed);
        clearRecords();
        VarnelGameScene* g = openStage(kStage);
        out.dealFrames = framesUntilStill();
        const StageRecord& record = hGameControl::shareInstance()->stageTable[kStage - 1];
        solver::Targets targets;
        for (int s = 0; s < board::kSuits; ++s)
            targets[s] = record.targetNumber[s];
        const solver::Plan plan = solver::solve(g->grid(), targets, kNodeLimit);
        EXPECT_TRUE(plan.solved);
        for (const solver::Move& m : plan.moves) {
            if (solver::targetsMet(g->grid(), targets))
                break;
            dragCardTo(m.fromColumn, m.fromRow, g->slotPosition(m.toColumn, m.toRow));
            const int still = framesUntilStill();
            out.longestSettle = std::max(out.longestSettle, still);
            out.playFrames += still;
            ++out.moves;
        }
        for (; out.resultFrames < 1200 && !g->getChildByTag(Tag_ResultLayer); ++out.resultFrames)
            frames(1);
        out.result = g->getChildByTag(Tag_ResultLayer) != nullptr;
        wait(6.0); // the stars, their sounds and the share button
        out.sounds = sounds();
        out.messages = jniMessages();
        return out;
    }
};

} // namespace

TEST_F(MotionTest, EverySpeedPlaysAStageToTheSameResultWithTheSameSoundsAndMessages)
{
    const Played normal = playStage(display::Motion::Normal);
    ASSERT_TRUE(normal.result) << "the stage result at normal speed";
    ASSERT_GT(normal.moves, 0u);
    EXPECT_GT(std::count(normal.sounds.begin(), normal.sounds.end(), "sound/06.ogg"), 0);

    for (display::Motion motion : {display::Motion::Fast, display::Motion::Instant}) {
        SCOPED_TRACE(static_cast<int>(motion));
        const Played faster = playStage(motion);
        ASSERT_TRUE(faster.result);
        EXPECT_EQ(faster.moves, normal.moves);
        EXPECT_EQ(faster.sounds, normal.sounds) << "the same sounds in the same order";
        EXPECT_EQ(faster.messages, normal.messages) << "the same host messages in the same order";
        EXPECT_LT(faster.dealFrames, normal.dealFrames);
        EXPECT_LT(faster.playFrames, normal.playFrames);
        EXPECT_EQ(hGameControl::shareInstance()->stageResults.size(), 1u);
        if (motion == display::Motion::Fast) {
            // Half the time, less what whole frames round away: the deal chain takes at least
            // a frame a card.
            EXPECT_LE(faster.dealFrames, normal.dealFrames * 7 / 10);
            EXPECT_LE(faster.playFrames, normal.playFrames * 6 / 10);
        } else {
            // No flight runs, so nothing waits: the deal is over within a frame a card (its
            // chain goes one card a frame), a move's home moves and checks within a few frames,
            // and the result comes as soon as the end check looks.
            EXPECT_LE(faster.dealFrames, 60);
            EXPECT_LE(faster.longestSettle, 4);
            EXPECT_LE(faster.resultFrames, 4);
        }
    }
}
