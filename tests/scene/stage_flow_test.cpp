// A stage game from its deal to its win: the mission test run by the end-of-game check, the
// stage result over the board, its stars stored, Next dealing the following stage without the
// old marks, and retry keeping the target marks.
#include "game_flow_support.h"
#include "stage_support.h"

using namespace gtest_game;
using namespace gtest_stage;

namespace {

class StageFlowTest : public FlowTest {
protected:
    // Stage 1 of `table`, dealt, then laid out with the king of suit 0 alone in column 0 and
    // suit 0's home at the queen: one drag from the win of a king-of-suit-0 mission.
    VarnelGameScene* oneDragFromTheTarget(const std::vector<StageRecord>& table)
    {
        useStages(table);
        VarnelGameScene* g = openStage(1);
        finishDeal();
        BoardLayout b;
        b.home[0] = 11;
        b.columns[0] = {{0, 12}};
        b.columns[1] = {{2, 12}, {1, 4}}; // nothing else can move home
        board::Grid grid;
        toGrid(b, grid);
        EXPECT_TRUE(g->loadBoardForTests(grid));
        frames(1);
        return g;
    }
};

} // namespace

TEST_F(StageFlowTest, AStageWithoutTargetsIsWonRightAfterItsDeal)
{
    useStages({fullStage({-1, -1, -1, -1}), fullStage({-1, -1, -1, -1})});
    openStage(1);
    ASSERT_TRUE(waitUntil([this] { return resultLayer() != nullptr; }, 6));
    EXPECT_FALSE(game()->isAnyCardMoving()) << "the result waits for the cards to rest";
    EXPECT_EQ(hGameControl::shareInstance()->stageResults, std::vector<int>{3});
}

TEST_F(StageFlowTest, BringingTheTargetHomeWinsTheStageAndStoresItsStars)
{
    VarnelGameScene* g = oneDragFromTheTarget({fullStage({12, -1, -1, -1}), fullStage({12, -1, -1, -1})});
    wait(2.0);
    ASSERT_EQ(resultLayer(), nullptr);
    dragCardTo(0, 1, g->slotPosition(4, 0));
    ASSERT_TRUE(waitUntil([this] { return resultLayer() != nullptr; }, 3));
    EXPECT_FALSE(g->getIsPlayable());
    EXPECT_FALSE(g->isTimerRunning());
    EXPECT_NE(g->getChildByTag(Tag_MissionSuccess), nullptr) << "the success mark on home cell 4";
    EXPECT_EQ(resultLayer()->getStarCount(), 3);
    EXPECT_EQ(hGameControl::shareInstance()->stageResults, std::vector<int>{3});
    EXPECT_EQ(hGameControl::shareInstance()->totalStars, 3);
}

TEST_F(StageFlowTest, NextDealsTheFollowingStageWithoutTheOldMarks)
{
    VarnelGameScene* g = oneDragFromTheTarget({fullStage({12, -1, -1, -1}), fullStage({-1, 5, -1, -1})});
    dragCardTo(0, 1, g->slotPosition(4, 0));
    ASSERT_TRUE(waitUntil([this] { return resultLayer() != nullptr; }, 3));
    wait(2.0);
    key(eng::KeyCode::Enter); // Next
    EXPECT_EQ(resultLayer(), nullptr);
    EXPECT_EQ(g->get_nStageKind(), 2);
    EXPECT_EQ(g->getChildByTag(Tag_MissionSuccess), nullptr);
    finishDeal();
    wait(1.6);
    EXPECT_EQ(g->stageLabel()->getString(), "2");
    int stars = 0;
    for (int tag = Tag_RatingStarTime; tag <= Tag_RatingStarMove; ++tag)
        stars += g->getChildByTag(tag) != nullptr;
    EXPECT_EQ(stars, 3) << "the rating starts afresh";
    EXPECT_EQ(g->cardPicture(1, 5)->getChildrenCount(), 1u) << "the new target carries its mark";
    EXPECT_EQ(g->cardPicture(0, 12)->getChildrenCount(), 0u) << "the old target's mark went with the deal";
    EXPECT_TRUE(g->getIsPlayable());
}

TEST_F(StageFlowTest, RetryKeepsTheTargetMarksAndShowsNoNewCopies)
{
    useStages({fullStage({3, -1, -1, 9})});
    VarnelGameScene* g = openStage(1);
    finishDeal();
    wait(4.5); // the copies (2.5 s) and the labels (4 s) are gone
    ASSERT_TRUE(findByTag(Tag_MissionCopy).empty());
    ASSERT_TRUE(findByFile("game/game_img_targetcard.png").empty());
    g->RetryGame();
    settle();
    EXPECT_TRUE(findByTag(Tag_MissionCopy).empty());
    EXPECT_TRUE(findByFile("game/game_img_targetcard.png").empty());
    EXPECT_EQ(g->cardPicture(0, 3)->getChildrenCount(), 1u);
    EXPECT_EQ(g->cardPicture(3, 9)->getChildrenCount(), 1u);
}

TEST_F(StageFlowTest, RetryAfterCardsWentHomeGivesBackTheHomeCellsTheGameStartedWith)
{
    useStages({makeStage({6, 6, 6, 6, 6, 6, 6, 6}, {12, -1, -1, -1}, {3, -1, -1, -1})});
    VarnelGameScene* g = openStage(1);
    finishDeal();
    BoardLayout b;
    b.home[0] = 3;
    b.columns[0] = {{0, 12}, {0, 5}};
    b.columns[1] = {{2, 12}, {0, 4}};
    b.columns[2] = {{1, 0}};
    board::Grid start;
    toGrid(b, start);
    ASSERT_TRUE(g->loadBoardForTests(start));
    frames(1);
    dragCardTo(1, 2, g->slotPosition(4, 0));
    settle();
    dragCardTo(0, 2, g->slotPosition(4, 0));
    settle();
    dragCardTo(2, 1, g->slotPosition(5, 0)); // the ace of an empty home cell
    settle();
    ASSERT_EQ(board::homeTop(g->grid(), 0), 5);
    ASSERT_EQ(board::homeTop(g->grid(), 1), 0);
    g->RetryGame();
    settle();
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            EXPECT_EQ(board::cardAt(g->grid(), c, r), board::cardAt(start, c, r)) << c << "," << r;
}
