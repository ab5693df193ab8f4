// The figures beside the statistics file as the game keeps them: which ways of leaving a
// classic deal end the win streak, the deal of the day across midnight UTC with a game open,
// the statistics screen over the options popup and over the classic result, and its pictures.
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "game/VarnelGameScene.h"
#include "game_flow_support.h"
#include "menus/DailyDealStart.h"
#include "menus/MainMenuScene.h"
#include "menus/OptionLayer.h"
#include "progress/DailyDeal.h"
#include "progress/Streaks.h"
#include "widgets/StatisticsLayer.h"
#include "widgets/StatisticsPictures.h"

namespace {

using gtest_game::FlowTest;
using stats::Streaks;

// 2027-01-01T23:59:50 UTC.
constexpr std::time_t kTenSecondsToMidnight = 1798847990;

// Fixture for the streak tests. It drives real game scenes through FlowTest, while
// Streaks::shared() holds the figures under test. That object and the fixed clock are both shared
// state, so a test takes its baseline from them before acting and leaves the clock to TearDown.
class StreakFlowTest : public FlowTest {
protected:
    void TearDown() override
    {
        // The fixed clock is global and the tests here do not release it themselves. TearDown also
        // runs after a failed ASSERT has returned early, so a day fixed by one test cannot leak
        // into the next.
        eng::clockUnfix();
        FlowTest::TearDown();
    }
    // A new classic deal after one won game.
    VarnelGameScene* gameAfterAWin(bool moveOnce)
    {
        // The win is entered directly instead of being played. A streak of 1 is the smallest one
        // whose end can be seen, as a drop to 0.
        Streaks::shared().won(100, 1);
        VarnelGameScene* g = openClassic();
        finishDeal();
        if (moveOnce) {
            // legalMoves needs the finished table, so it is asked after finishDeal. The first move
            // it lists is enough, since only the fact of a move matters here.
            const std::vector<solver::Move> moves = solver::legalMoves(g->grid());
            EXPECT_FALSE(moves.empty());
            if (!moves.empty())
                dragCardTo(moves.front().fromColumn, moves.front().fromRow,
                           g->slotPosition(moves.front().toColumn, moves.front().toRow));
            settle();
            // A drag that misses its slot would leave the deal unmoved, and the "moved" cases
            // would then quietly test the unmoved one. The counter above zero rules that out.
            EXPECT_GT(g->getMoveNumber(), 0);
        }
        return g;
    }
    // Looks only under the given opener, so a null result means that the statistics are not open
    // over that node. A null opener also gives null.
    StatisticsLayer* statisticsOver(const eng::Node* opener) const
    {
        return opener ? dynamic_cast<StatisticsLayer*>(opener->getChildByTag(StatisticsLayer::kTag)) : nullptr;
    }
};

// One way out of a classic deal. Every case starts from a streak of 1, so streakAfter is 1 where
// the streak survives and 0 where it ends.
struct LeaveCase {
    const char* name;
    bool moved;
    const char* pauseButton;
    int streakAfter;
};

class LeaveTest : public StreakFlowTest, public ::testing::WithParamInterface<LeaveCase> {};

// A new deal is a loss whatever was moved; a retry abandons a deal only once it was moved in;
// the menu keeps the game to resume, so nothing ends.
TEST_P(LeaveTest, LeavingADealEndsTheWinStreakOnlyWhenItIsLostOrAbandoned)
{
    const LeaveCase& c = GetParam();
    VarnelGameScene* g = gameAfterAWin(c.moved);
    // The baseline comes after the new deal was opened and perhaps moved in, so a later 0 can only
    // come from the way of leaving.
    ASSERT_EQ(Streaks::shared().winStreak(), 1);
    g->PauseButtonCallback();
    tapNode(pauseButton(c.pauseButton));
    wait(1);
    EXPECT_EQ(Streaks::shared().winStreak(), c.streakAfter);
    // Dropping the object held in memory makes the next shared() build its figures anew, so the
    // second check covers what was stored and not only what was counted.
    Streaks::forget();
    EXPECT_EQ(Streaks::shared().winStreak(), c.streakAfter) << "as the next run reads it";
}

// RetryUnmoved and RetryMoved differ only in the move, and their results, 1 and 0, show that the
// move decides. The two new deal cases both give 0, so there it does not.
INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(LeaveCase{"NewDealUnmoved", false, "popup_button_newgame", 0},
                                           LeaveCase{"NewDealMoved", true, "popup_button_newgame", 0},
                                           LeaveCase{"RetryUnmoved", false, "popup_button_retry", 1},
                                           LeaveCase{"RetryMoved", true, "popup_button_retry", 0},
                                           LeaveCase{"MenuMoved", true, "popup_button_menu", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreakFlowTest, ADealAskedForOverAGameMovedInAbandonsItButAResumedGameGoesOn)
{
    gameAfterAWin(true);
    // Resumed in the next run: the streak stands.
    restartApp();
    openClassic();
    finishDeal();
    EXPECT_EQ(Streaks::shared().winStreak(), 1);
    // A deal by number in its place abandons it.
    auto* control = hGameControl::shareInstance();
    // Both checks guard the step below: without a saved game that has moves to undo, there would
    // be nothing to abandon and the final 0 would prove little.
    ASSERT_TRUE(control->hasSavedGame());
    ASSERT_FALSE(control->savedUndoList.empty());
    // Has to be set before openClassic, which would otherwise resume the saved game as it did
    // above.
    control->askedDealNumber = 4242;
    openClassic();
    finishDeal();
    EXPECT_EQ(game()->getDealNumber(), 4242u);
    EXPECT_EQ(Streaks::shared().winStreak(), 0);
}

// The games count is compared with its value before the test. It stands at before + 1 once the win
// is in, and at before + 2 as soon as the next deal is on the table, although that one is not
// finished.
TEST_F(StreakFlowTest, AWinCountsItsTimeAndTheNextDealAfterTheResultKeepsTheStreak)
{
    const int before = Streaks::shared().gamesPlayed();
    winAfter(3);
    ASSERT_EQ(Streaks::shared().winStreak(), 1);
    ASSERT_EQ(Streaks::shared().recentTimes().size(), 1u);
    EXPECT_EQ(Streaks::shared().recentTimes().back(), game()->getGameTime());
    EXPECT_EQ(Streaks::shared().gamesPlayed(), before + 1);
    tapNode(resultButton("language/popup_button_newgame_0.png"));
    wait(1);
    finishDeal();
    EXPECT_EQ(Streaks::shared().winStreak(), 1);
    EXPECT_EQ(Streaks::shared().gamesPlayed(), before + 2);
}

// The deal of the day opened just before midnight UTC stays on the table after it: the open
// game keeps its deal, winning it wins the day it was opened on, and the entry then opens the
// next day's deal.
TEST_F(StreakFlowTest, TheDealOfTheDayOpenAtMidnightKeepsItsDealAndWinsItsOwnDay)
{
    eng::clockFix(kTenSecondsToMidnight);
    const int day = daily::todayCode();
    ASSERT_EQ(day, 20270101);
    open(MainMenuScene::scene().get());
    const board::DealNumber number = startDealOfTheDay();
    frames(2);
    VarnelGameScene* g = game();
    ASSERT_NE(g, nullptr);
    finishDeal();
    EXPECT_EQ(g->getDealNumber(), daily::dealNumber(day));
    EXPECT_EQ(number, daily::dealNumber(day));
    // Fifteen seconds carry the clock from 23:59:50 to 00:00:05 of the next day, with the game
    // scene still open.
    wait(15);
    ASSERT_EQ(daily::todayCode(), 20270102);
    EXPECT_EQ(g->getDealNumber(), daily::dealNumber(day)) << "the open game keeps its deal";
    // Only the cards are swapped, for a table one drag from the win. The scene and its deal number
    // stay, so the win is still that of the deal opened the day before.
    board::Grid grid;
    gtest_game::toGrid(gtest_game::oneDragFromTheWin(), grid);
    ASSERT_TRUE(g->loadBoardForTests(grid));
    frames(1);
    dragCardTo(0, 1, g->slotPosition(7, 0));
    ASSERT_TRUE(waitUntil([this] { return resultLayer() != nullptr; }, 3));
    EXPECT_TRUE(Streaks::shared().isDayWon(20270101));
    EXPECT_FALSE(Streaks::shared().isDayWon(20270102));
    // Asked for the 2nd, a day without a win so far, the streak still counts the 1st and gives 1.
    EXPECT_EQ(Streaks::shared().dailyStreak(20270102), 1) << "yesterday's win stands today";

    open(MainMenuScene::scene().get());
    startDealOfTheDay();
    frames(2);
    ASSERT_NE(game(), nullptr);
    finishDeal();
    EXPECT_EQ(game()->getDealNumber(), daily::dealNumber(20270102));
}

TEST_F(StreakFlowTest, TheDealOfTheDayInProgressIsResumedNotDealtAgain)
{
    // 23:59:50 plus 3600 seconds is 00:59:50 on the 2nd, far enough from midnight that both visits
    // fall on the same day.
    eng::clockFix(kTenSecondsToMidnight + 3600);
    open(MainMenuScene::scene().get());
    startDealOfTheDay();
    frames(2);
    finishDeal();
    const std::vector<solver::Move> moves = solver::legalMoves(game()->grid());
    ASSERT_FALSE(moves.empty());
    dragCardTo(moves.front().fromColumn, moves.front().fromRow,
               game()->slotPosition(moves.front().toColumn, moves.front().toRow));
    settle();
    // A copy is taken because opening the menu replaces the game scene that holds the grid.
    board::Grid moved;
    gtest_game::copyGrid(game()->grid(), moved);
    open(MainMenuScene::scene().get());
    startDealOfTheDay();
    frames(2);
    finishDeal();
    // Every cell is compared. A fresh deal would have the same number but would show the moved
    // card back in its old place.
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            ASSERT_EQ(board::cardAt(game()->grid(), c, r), board::cardAt(moved, c, r)) << c << "," << r;
}

TEST_F(StreakFlowTest, TheStatisticsScreenOverTheOptionsReturnsToThemByBackKeyAndByItsButton)
{
    open(MainMenuScene::scene().get());
    auto* menu = dynamic_cast<MainMenuScene*>(screen());
    ASSERT_NE(menu, nullptr);
    // Adds the options only when none are open. The second pass therefore works on the very layer
    // that the first pass must have left in place.
    auto openOptions = [&] {
        if (!menu->getChildByTag(MainMenuScene::Tag_OptionLayer))
            if (auto o = OptionLayer::create())
                menu->addChild(o, 100, MainMenuScene::Tag_OptionLayer);
        return dynamic_cast<OptionLayer*>(menu->getChildByTag(MainMenuScene::Tag_OptionLayer));
    };
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        OptionLayer* options = openOptions();
        ASSERT_NE(options, nullptr);
        ASSERT_NE(options->statisticsItem, nullptr);
        tapNode(options->statisticsItem);
        StatisticsLayer* shown = statisticsOver(options);
        ASSERT_NE(shown, nullptr);
        if (byKey) {
            key(eng::KeyCode::Back);
        } else {
            const auto items = findAll<eng::MenuItem>(shown);
            // The close button is recognised by its user data, as the menu items found under the
            // layer are otherwise alike in type.
            const auto close = std::find_if(items.begin(), items.end(), [](eng::MenuItem* i) {
                return i->getUserData() == StatisticsLayer::kCloseButton;
            });
            ASSERT_NE(close, items.end());
            tapNode(*close);
        }
        frames(2);
        EXPECT_EQ(statisticsOver(options), nullptr);
        // Comparing the pointer shows that it is the same layer, not one closed and opened again.
        EXPECT_EQ(menu->getChildByTag(MainMenuScene::Tag_OptionLayer), options) << "the options stay open";
        EXPECT_EQ(screen(), menu);
    }
}

TEST_F(StreakFlowTest, TheStatisticsScreenOverTheClassicResultReturnsToIt)
{
    winAfter(2);
    ResultLayer* result = resultLayer();
    const auto items = findAll<eng::MenuItem>(result);
    const auto button = std::find_if(items.begin(), items.end(), [](eng::MenuItem* i) {
        return i->getUserData() == ResultLayer::kStatisticsButton;
    });
    ASSERT_NE(button, items.end());
    wait(1); // the result's buttons take taps once it has come in
    tapNode(*button);
    ASSERT_NE(statisticsOver(result), nullptr);
    key(eng::KeyCode::Back);
    frames(2);
    EXPECT_EQ(statisticsOver(result), nullptr);
    EXPECT_EQ(resultLayer(), result) << "the back key closed the statistics, not the result";
    EXPECT_NE(game(), nullptr);
}

// The solving times of one history, oldest first, and the index in it of the bar that must be
// marked as best.
struct BarsCase {
    const char* name;
    std::vector<int> times;
    int best;
};

class TimeBarsTest : public StreakFlowTest, public ::testing::WithParamInterface<BarsCase> {};

TEST_P(TimeBarsTest, OneBarAWinTheLongestTallestAndTheBestMarked)
{
    const BarsCase& c = GetParam();
    const eng::Size size(380, 160);
    auto bars = widgets::makeTimeBars(c.times, size);
    ASSERT_NE(bars, nullptr);
    std::vector<eng::Node*> shown;
    for (eng::Node* n : allNodes(bars.get()))
        if (n->getTag() == widgets::kTimeBarTag || n->getTag() == widgets::kBestBarTag)
            shown.push_back(n);
    // Must hold before the loops below, which take shown[i] as the bar of times[i].
    ASSERT_EQ(shown.size(), c.times.size());
    EXPECT_EQ(widgets::bestTimeIndex(c.times), c.best);
    int longest = 0;
    for (std::size_t i = 0; i < c.times.size(); ++i) {
        EXPECT_EQ(shown[i]->getTag() == widgets::kBestBarTag, static_cast<int>(i) == c.best) << i;
        if (c.times[i] > c.times[longest])
            longest = static_cast<int>(i);
        EXPECT_LE(shown[i]->getContentSize().height, size.height);
        if (i > 0) {
            EXPECT_GT(shown[i]->getPosition().x, shown[i - 1]->getPosition().x) << "oldest left";
        }
    }
    // Heights are compared as shares of the tallest bar, with a floor of 3 units. In BestFirst, 1
    // against 3599 would be a share of 0.0003, so the floor applies, while 1800 gives about 0.5.
    for (std::size_t i = 0; i < c.times.size(); ++i)
        EXPECT_NEAR(shown[i]->getContentSize().height / shown[longest]->getContentSize().height,
                    std::max(3.f / shown[longest]->getContentSize().height,
                             static_cast<float>(c.times[i]) / static_cast<float>(c.times[longest])),
                    0.01)
            << i;
}

// Equal best times mark the newest: 60 stands at 1 and 2, so 2 is expected, and thirty equal wins
// give 29. With one win the same bar is both longest and best.
INSTANTIATE_TEST_SUITE_P(Histories, TimeBarsTest,
                         ::testing::Values(BarsCase{"OneWin", {333}, 0},
                                           BarsCase{"NewestOfEqualBest", {90, 60, 60, 500}, 2},
                                           BarsCase{"ThirtyWins", std::vector<int>(30, 200), 29},
                                           BarsCase{"BestFirst", {1, 3599, 1800}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreakFlowTest, NoWinsGiveNoBarsAndTheStripFillsEachPageByItsShareOfStars)
{
    EXPECT_EQ(widgets::makeTimeBars({}, eng::Size(380, 160)), nullptr);
    std::vector<int> stars(40, 0);
    for (int k = 0; k < 16; ++k)
        stars[k] = 3; // page 1 full
    stars[16] = 3;    // page 2: 3 of 48
    // Page 3 holds this entry and zeros, so its share must be 0, where a plain sum would go below
    // it.
    stars[39] = -1;   // a stage passed over counts nothing
    EXPECT_FLOAT_EQ(widgets::pageStarShare(stars, 500, 0), 1.f);
    EXPECT_FLOAT_EQ(widgets::pageStarShare(stars, 500, 1), 3.f / 48.f);
    EXPECT_FLOAT_EQ(widgets::pageStarShare(stars, 500, 2), 0.f);
    // Page index 31 starts at stage index 496, well past the 40 entries given. Stages without an
    // entry count as no stars.
    EXPECT_FLOAT_EQ(widgets::pageStarShare(stars, 500, 31), 0.f);
    // Twenty stages leave four on the second page, so 12 stars fill it. Measured against a whole
    // page's 48 it would show only a quarter.
    std::vector<int> shortPage(20, 0);
    for (int k = 16; k < 20; ++k)
        shortPage[k] = 3;
    EXPECT_FLOAT_EQ(widgets::pageStarShare(shortPage, 20, 1), 1.f) << "a short last page";
    auto strip = widgets::makeStageStrip(stars, 500, eng::Size(380, 40));
    ASSERT_NE(strip, nullptr);
    std::vector<float> filled;
    for (eng::Node* n : allNodes(strip.get()))
        if (n->getTag() == widgets::kPageCellTag)
            filled.push_back(n->getContentSize().height);
    // Pages without stars get no filled part, so only the first two of 32 appear, at heights 40
    // and 40 * 3 / 48 = 2.5.
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_FLOAT_EQ(filled[0], 40.f);
    EXPECT_NEAR(filled[1], 40.f * 3 / 48, 1e-3);
    int cells = 0;
    for (eng::Node* n : strip->getChildren())
        cells += n->getTag() != widgets::kPageCellTag;
    EXPECT_EQ(cells, 32) << "500 stages, sixteen a page";
}

} // namespace
