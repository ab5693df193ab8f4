// Two hundred classic games in one headless application, through the driver: the heap in use
// after the last game stays where it was after game 10, so nothing keeps something of every
// game (the recording audio device once kept every effect's path).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/services/Files.h"
#include "host/Driver.h"
#include "host/EventStream.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/LongRun.h"
#include "support/TempFolder.h"

namespace {

class LongRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::reset();
        ASSERT_TRUE(dir.made());
        eng::Files::getInstance()->setWritableFolder(dir.path());
        eng::Files::getInstance()->setAssetRoot(VARNEL_ASSETS);
        GameApp::setStartTarget("classic");
    }
    void TearDown() override
    {
        platform.endApplication();
        eng::Director::reset();
    }

    vtest::TempFolder dir{"longrun"};
    headless::HeadlessPlatform platform;
};

TEST_F(LongRun, TwoHundredGamesHoldTheHeapOfTheTenth)
{
    constexpr int kGames = 200, kSettled = 10;
    eng::seedRandom(2);
    ASSERT_TRUE(platform.open(GameApp::identity(), new GameApp()) && platform.start());
    EventStream events; // not opened: the events are built as in a run, and go nowhere
    Driver driver(platform, events);
    longrun::Player player(driver);
    ASSERT_TRUE(player.start());
    // The heap after each of ten games at either end, their medians compared: one game's heap
    // moves by some tens of kilobytes with what its deal left in the allocator's free lists.
    std::vector<std::size_t> early, late;
    int won = 0, givenUp = 0;
    for (int g = 1; g <= kGames; ++g) {
        longrun::GameOutcome outcome;
        // Both ways a game ends are taken before game 10: their pictures are loaded by then.
        ASSERT_TRUE(player.playOne(&outcome, g % 10 == 5)) << "game " << g;
        won += outcome.won;
        givenUp += !outcome.won;
        if (g >= kSettled && g < kSettled + 10)
            early.push_back(longrun::heapInUse());
        if (g > kGames - 10)
            late.push_back(longrun::heapInUse());
    }
    const auto median = [](std::vector<std::size_t> v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const std::size_t settled = median(early), last = median(late);
    // Most games are won (the test planner gives up on a few deals within its limit).
    EXPECT_GE(won, kGames * 7 / 10);
    EXPECT_GE(givenUp, kGames / 10);
    // What the heap kept a game between the two ends. The goal is 1 % of the heap over a thousand
    // games (bench_longrun, with the allocator's thread caches off: a few bytes a game). Here the
    // caches are on and fill along the run, so this holds half a kilobyte a game, which a leak of
    // a kilobyte a game (a path kept for every effect) breaks.
    const double keptPerGame = (double(last) - double(settled)) / double(kGames - 10 - kSettled);
    EXPECT_LE(keptPerGame, 512.0) << "games " << kSettled << " to " << kSettled + 9 << ": " << settled
                                  << " bytes, the last ten: " << last;
    driver.finish();
}

} // namespace
