// The application object's start-up, background and foreground, screen size and shutdown;
// the classic win; and the fixture's fresh progress singletons.
#include "app/GameApp.h"
#include "engine/core/Application.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "game_support.h"

using namespace gtest_game;

namespace {

std::vector<std::pair<int, int>> gamesServiceMessages(const std::vector<vtest::HostCall>& calls)
{
    std::vector<std::pair<int, int>> out;
    for (const vtest::HostCall& c : calls)
        if (c.method == "doJniMessageInt")
            out.emplace_back(c.intArg(0), c.intArg(1));
    return out;
}

} // namespace

TEST_F(GameSceneTest, StartUpStoresTheFrameAndOpensAClassicGame)
{
    GameApp::setStartTarget("classic");
    {
        GameApp app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        frames(1);
        auto* control = hGameControl::shareInstance();
        EXPECT_EQ(control->frameSize, eng::Size(480, 800));
        EXPECT_FLOAT_EQ(control->pauseLayoutScale, 1.0f - 300.0f / 800.0f);
        EXPECT_GT(control->stageCount, 0);
        EXPECT_FLOAT_EQ(static_cast<float>(eng::Director::getInstance()->getAnimationInterval()), 1.0f / 60);
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->get_nStageKind(), -1);

        // Background: the loop stops and the flag is set; foreground leaves the flag to the
        // game scene, which clears it on its next frame.
        app.applicationDidEnterBackground();
        EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
        EXPECT_TRUE(control->wentToBackground);
        app.applicationWillEnterForeground();
        EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
        EXPECT_TRUE(control->wentToBackground);
        frames(1);
        EXPECT_FALSE(control->wentToBackground);

        // Screen size: the same size or a zero side changes nothing.
        app.applicationScreenSizeChanged(480, 800);
        app.applicationScreenSizeChanged(0, 900);
        EXPECT_EQ(eng::Director::getInstance()->getFrameSize(), eng::Size(480, 800));
        app.applicationScreenSizeChanged(600, 1000);
        EXPECT_EQ(eng::Director::getInstance()->getFrameSize(), eng::Size(600, 1000));
        EXPECT_EQ(eng::Director::getInstance()->getWinSize(), eng::Size(480, 800));

        hNetworkMessage::SharedInstance()->languageCode = 7;
        hSound::sharedInstand()->soundOn = false;
        control->bestTime = 12;
    }
    // Shutdown released the three singletons: the next use makes fresh ones.
    EXPECT_EQ(hNetworkMessage::SharedInstance()->languageCode.load(), 0);
    EXPECT_TRUE(hSound::sharedInstand()->soundOn);
    EXPECT_EQ(hGameControl::shareInstance()->bestTime, 5999);
    GameApp::setStartTarget("app");
}

TEST_F(GameSceneTest, AStageStartOpensThatStage)
{
    GameApp::setStartTarget("stage:3");
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frames(1);
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->get_nStageKind(), 3);
    GameApp::setStartTarget("app");
}

TEST_F(GameSceneTest, TheLastKingHomeWinsCountsTheWinClearsTheSavedGameAndStopsTheClock)
{
    VarnelGameScene* g = openBoard(oneDragFromTheWin());
    ASSERT_TRUE(g->isTimerRunning());
    wait(2.5); // the clock has measured the game: only such a time may become the best time
    dragCardTo(0, 1, g->slotPosition(7, 0));
    ASSERT_TRUE(holds(7, 0, 3, 12));
    settle();
    wait(1.0);
    auto* control = hGameControl::shareInstance();
    EXPECT_EQ(control->winCount, 1);
    EXPECT_EQ(control->bestTime, g->getGameTime());
    EXPECT_FALSE(control->hasSavedGame());
    EXPECT_FALSE(g->getIsPlayable());
    EXPECT_FALSE(g->isTimerRunning());
    eng::ValueMap saved;
    ASSERT_TRUE(eng::plist::readFile(writablePath() + "SaveNowGame.plist", &saved));
    EXPECT_EQ(saved["card[0][1]"].asString(), "-2,-2");
    EXPECT_EQ(saved["undocount"].asString(), "0");
    // (106, wins) from the count, then the undo and hint achievements of a clean game.
    const std::vector<std::pair<int, int>> expected = {{106, 1}, {108, 6}, {108, 8}};
    EXPECT_EQ(gamesServiceMessages(hostCalls()), expected);
    // Counted once, however long the scene waits.
    wait(20.0);
    EXPECT_EQ(control->winCount, 1);
    // The next classic game deals afresh, with the message of a new deal.
    clearRecords();
    VarnelGameScene* next = openClassic();
    EXPECT_TRUE(next->undoRecords().empty());
    EXPECT_EQ(jniMessages(), (std::vector<std::pair<int, int>>{{81, 0}}));
    finishDeal();
    EXPECT_TRUE(control->hasSavedGame());
}

TEST_F(GameSceneTest, EachTestStartsWithFreshProgressSingletons)
{
    hNetworkMessage::SharedInstance()->languageCode = 3;
    hSound::sharedInstand()->soundOn = false;
    hGameControl::shareInstance()->homeCellPosition = 1;
    hGameControl::shareInstance()->gameDataSave(board::Grid{}, nullptr, 7, 0);
    // The boundary between two tests.
    TearDown();
    SetUp();
    EXPECT_EQ(hNetworkMessage::SharedInstance()->languageCode.load(), 0);
    EXPECT_TRUE(hSound::sharedInstand()->soundOn);
    EXPECT_EQ(hGameControl::shareInstance()->homeCellPosition, 0);
    EXPECT_FALSE(hGameControl::shareInstance()->hasSavedGame()) << "the new test reads its own empty directory";
    EXPECT_GT(hGameControl::shareInstance()->stageCount, 0);
}

TEST_F(GameSceneTest, AResumedGameWithEveryKingHomeIsWonOnceTheDealHasLanded)
{
    // The app was left between the last king's move (saved at once) and the end-of-game
    // check: the resumed deal has nothing left to play and must still end.
    openClassic();
    finishDeal();
    board::Grid grid;
    board::clearGrid(grid);
    for (int s = 0; s < 4; ++s)
        board::setSlot(grid, 4 + s, 0, s, 12);
    hGameControl::shareInstance()->gameDataSave(grid, nullptr, 10, 0);
    restartApp();
    VarnelGameScene* g = openClassic();
    finishDeal();
    wait(1.0);
    auto* control = hGameControl::shareInstance();
    EXPECT_EQ(control->winCount, 1);
    EXPECT_FALSE(g->getIsPlayable());
    EXPECT_FALSE(control->hasSavedGame());
    EXPECT_FALSE(g->isTimerRunning());
}
