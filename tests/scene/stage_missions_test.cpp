// Stage missions: the target cards shown when the deal ends, and the mission test over a table
// of boards, with the success marks of the home cells.
#include "engine/nodes/Sprite.h"
#include "stage_support.h"

using namespace gtest_game;
using namespace gtest_stage;

namespace {

class StageMissionTest : public GameSceneTest {
protected:
    // The success marks shown, by suit.
    std::vector<int> marks() const
    {
        // Suits come out in ascending order, so the result can be compared directly with a list
        // such as {1, 3}.
        std::vector<int> suits;
        for (int s = 0; s < 4; ++s)
            if (game()->getChildByTag(Tag_MissionSuccess + s))
                suits.push_back(s);
        return suits;
    }
};

// Targets and home cells are listed by suit, with ranks counted from 0 (ace) to 12 (king) and -1
// for no target or an empty home cell. The marks name the suits whose own target is home, even
// when the mission as a whole is not met.
struct MissionCase {
    const char* what;
    std::vector<int> targets;
    BoardLayout board;
    bool met;
    std::vector<int> marks;
};

// Replaces the four home cells of a board and leaves its columns alone. The list needs four
// entries, as it is indexed without a check.
BoardLayout withHomes(std::vector<int> homes, BoardLayout b = noAceBoard())
{
    for (int s = 0; s < 4; ++s)
        b.home[s] = homes[static_cast<std::size_t>(s)];
    return b;
}

} // namespace

TEST_F(StageMissionTest, MissionTestOverATableOfBoards)
{
    BoardLayout kingHome = withHomes({12, -1, -1, -1}, BoardLayout{});
    kingHome.columns[0] = {{1, 12}, {2, 5}}; // whatever else lies on the board
    const std::vector<MissionCase> table = {
        {"no targets", {-1, -1, -1, -1}, noAceBoard(), true, {}},
        {"target five, home from the seven", {4, -1, -1, -1}, withHomes({6, -1, -1, -1}), true, {0}},
        {"target king of suit 0 home", {12, -1, -1, -1}, kingHome, true, {0}},
        {"target king, queen on top", {12, -1, -1, -1}, withHomes({11, -1, -1, -1}, BoardLayout{}), false, {}},
        {"two targets, one home", {-1, 3, -1, 7}, withHomes({-1, 3, 2, 6}, BoardLayout{}), false, {1}},
        {"two targets, both home", {-1, 3, -1, 7}, withHomes({-1, 5, -1, 7}, BoardLayout{}), true, {1, 3}},
        {"target ace, home empty", {-1, -1, 0, -1}, noAceBoard(), false, {}},
        {"all four targets home", {0, 1, 2, 3}, withHomes({0, 1, 2, 3}, BoardLayout{}), true, {0, 1, 2, 3}},
    };
    // A target counts as home when the top card of its home cell has its rank or a higher one: top
    // 6 covers target 4, while top 11 does not cover target 12. In the row "two targets, one home"
    // suit 1 has 3 on 3 and gets its mark, suit 3 has 6 under 7, so the mission fails with one
    // mark shown.
    for (const MissionCase& c : table) {
        SCOPED_TRACE(c.what);
        // Each row gets a one-stage table with its targets and a freshly opened game, so no marks
        // carry over from the row before.
        useStages({fullStage(c.targets)});
        VarnelGameScene* g = openStage(1);
        finishDeal();
        board::Grid grid;
        toGrid(c.board, grid);
        ASSERT_TRUE(g->loadBoardForTests(grid));
        // missionsMet both answers and updates the marks, so it has to run before marks() is read.
        EXPECT_EQ(g->missionsMet(), c.met);
        EXPECT_EQ(marks(), c.marks);
        EXPECT_EQ(g->missionsMet(), c.met) << "a second test adds no second mark";
        // A lookup by tag finds one child even if two share the tag; counting the pictures also
        // catches a doubled mark.
        EXPECT_EQ(findByFile("game/game_img_missionsuccess.png").size(), c.marks.size());
        // Slots 4 to 7 are the home cells in suit order, so the mark of suit s lies on slot 4 + s.
        for (int s : c.marks)
            EXPECT_EQ(g->getChildByTag(Tag_MissionSuccess + s)->getPosition(), g->slotPosition(4 + s, 0));
    }
}

TEST_F(StageMissionTest, AnUndoneTargetLosesItsMarkAtTheNextTest)
{
    useStages({fullStage({-1, 3, -1, -1})});
    VarnelGameScene* g = openStage(1);
    finishDeal();
    board::Grid grid;
    toGrid(withHomes({-1, 3, -1, -1}), grid);
    ASSERT_TRUE(g->loadBoardForTests(grid));
    // The mark must exist first, or its absence at the end would prove nothing.
    ASSERT_TRUE(g->missionsMet());
    ASSERT_EQ(marks(), std::vector<int>{1});
    // The home cell of suit 1 drops from rank 3 to 2, one below its target. The next missionsMet
    // call takes the mark away.
    toGrid(withHomes({-1, 2, -1, -1}), grid);
    ASSERT_TRUE(g->loadBoardForTests(grid));
    EXPECT_FALSE(g->missionsMet());
    EXPECT_TRUE(marks().empty());
}

// A stage without targets counts as met, as the first row of the table above shows; one that
// cannot be played must not fall into that case.
TEST_F(StageMissionTest, AStageThatCannotBePlayedIsNeverMet)
{
    useStages({unplayableStage()});
    VarnelGameScene* g = openStage(1);
    finishDeal();
    EXPECT_FALSE(g->missionsMet());
    EXPECT_TRUE(marks().empty());
    EXPECT_TRUE(findByFile("game/game_img_targetcard.png").empty());
}

TEST_F(StageMissionTest, TheTargetsAreShownWhenTheDealEnds)
{
    // Suit 1's target, the nine, lies in a column; suit 0's, the three, on its home cell (home
    // from the five): that one gets no label.
    useStages({makeStage({6, 6, 6, 6, 6, 6, 6, 5}, {2, 8, -1, -1}, {4, -1, -1, -1})});
    // The stage adds up to a full deck: seven columns of 6 and one of 5 make 47 cards, and the
    // five cards already home make 52.
    VarnelGameScene* g = openStage(1);
    finishDeal();
    // cardPicture counts suit and rank from 0, the picture files from 1: suit 1, rank 8 is
    // card_2_9.png.
    eng::Sprite* nine = g->cardPicture(1, 8);
    eng::Sprite* three = g->cardPicture(0, 2);
    for (eng::Sprite* target : {nine, three}) {
        ASSERT_EQ(target->getChildrenCount(), 1u) << "the real target card carries the mark";
        EXPECT_EQ(record(target->getChildren().front())["file"].asString(), "game/game_img_missionselect.png");
    }
    auto copies = findByTag(Tag_MissionCopy);
    // Both targets get a copy, including the one already home; the label count below is where they
    // differ.
    ASSERT_EQ(copies.size(), 2u);
    auto labels = findByFile("game/game_img_targetcard.png");
    ASSERT_EQ(labels.size(), 1u);
    // Slot 5 is the home cell of suit 1; the label stands 70 points above it.
    EXPECT_EQ(labels[0]->getPosition(), g->slotPosition(5, 0) + eng::Vec2(0, 70));
    EXPECT_EQ(labels[0]->getLocalZOrder(), 3);

    // The copy is found by its picture, so the test does not depend on the order of the copies.
    eng::Node* nineCopy = nullptr;
    for (eng::Node* c : copies)
        if (record(c)["file"].asString() == "card/card_2_9.png")
            nineCopy = c;
    ASSERT_NE(nineCopy, nullptr);
    // The last two digits of a card's user data are its row. Adding it to 100 keeps copies from
    // the same column in the order of their cards.
    const int row = nine->getUserData() % 100;
    EXPECT_EQ(nineCopy->getLocalZOrder(), 100 + row);
    EXPECT_EQ(nineCopy->getChildrenCount(), 1u) << "the copy has its own mark";
    wait(1.05); // 0.5 s wait, then 0.5 s to the home cell
    EXPECT_EQ(nineCopy->getPosition(), g->slotPosition(5, 0));
    // 1.6 s in all, just past the 1.5 s at which the copy drops its mark and returns to z order 0.
    wait(0.55); // 0.5 s at the home cell, then it fades
    EXPECT_EQ(nineCopy->getChildrenCount(), 0u);
    EXPECT_EQ(nineCopy->getLocalZOrder(), 0);
    // By now the copies are removed, so nineCopy is not used again; nine is the real card and
    // stays.
    wait(3.0);
    EXPECT_TRUE(findByTag(Tag_MissionCopy).empty()) << "faded copies go";
    EXPECT_TRUE(findByFile("game/game_img_targetcard.png").empty());
    EXPECT_EQ(nine->getChildrenCount(), 1u) << "the mark stays while the card is played";
}
