// Taps: the search order from a column and from a reserve cell, the reserve cell as the
// last resort, and a tap on cards that are not a run.
#include "game_support.h"
#include "support/TestNames.h"

using namespace gtest_game;

// One search case. The tapped card is the five of suit 1 in column 3, which a six of suit 0 or 3
// takes, so the columns in sixesIn decide where it lands.
struct TapCase {
    const char* name;
    std::vector<int> sixesIn; // columns whose last card becomes a six of suit 0 or 3
    int expectedColumn;       // -1: into reserve cell 0
};

class TapOrderTest : public GameSceneTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapOrderTest, ATapOnTheLastCardOfColumn3TriesColumns4To7Then0To2ThenAReserveCell)
{
    const TapCase k = GetParam();
    BoardLayout b = noAceBoard();
    int suit = 0;
    for (int c : k.sixesIn) {
        b.columns[static_cast<std::size_t>(c)].push_back({suit, 5});
        // Swaps between 0 and 3, so two sixes are different cards; openBoard expects a board
        // without duplicates. For {7, 4}, column 7 gets suit 0 and column 4 gets suit 3.
        suit = 3 - suit;
    }
    VarnelGameScene* g = openBoard(b);
    tapCard(3, 2);
    EXPECT_FALSE(at(3, 2).hasCard());
    if (k.expectedColumn < 0) {
        EXPECT_TRUE(holds(0, 0, 1, 4));
    } else {
        // noAceBoard puts one card in row 1 of each other column and the six went into row 2, so
        // the five must land in row 3.
        EXPECT_TRUE(holds(k.expectedColumn, 3, 1, 4)) << k.name;
    }
    ASSERT_EQ(g->undoRecords().size(), 1u);
    EXPECT_EQ(warnings(), 0);
}

INSTANTIATE_TEST_SUITE_P(Board, TapOrderTest,
                         ::testing::Values(TapCase{"right before left", {1, 6}, 6},
                                           TapCase{"nearest to the right first", {7, 4}, 4},
                                           TapCase{"then from column 0", {2, 1}, 1},
                                           TapCase{"no fitting card: reserve cell", {}, -1}),
                         [](const auto& info) { return vtest::identifier(info.param.name); });

TEST_F(GameSceneTest, ATapPrefersAnEmptyColumnInTheSearchOrder)
{
    BoardLayout b = noAceBoard();
    // Searching on from column 3, the empty column 5 comes before the six in column 1. Column 4
    // holds a queen and refuses the five, which then lies alone in row 1.
    b.columns[5] = {};
    b.columns[1].push_back({0, 5});
    openBoard(b);
    tapCard(3, 2);
    EXPECT_TRUE(holds(5, 1, 1, 4));
}

TEST_F(GameSceneTest, ATapOnAReserveCardTriesColumns0To7AndNeverAnotherReserveCell)
{
    BoardLayout b = noAceBoard();
    // The five of suit 1 moves from column 3 to the reserve cell; left in both places it would be
    // a duplicate.
    b.columns[3] = {{0, 12}};
    b.reserve[2] = {1, 4};
    b.columns[5].push_back({0, 5});
    b.columns[1].push_back({3, 5});
    openBoard(b);
    tapCard(2, 0);
    EXPECT_TRUE(holds(1, 3, 1, 4));
    EXPECT_FALSE(at(2, 0).hasCard());
}

TEST_F(GameSceneTest, AReserveCardThatFitsNowhereStaysWithMessage1)
{
    BoardLayout b = noAceBoard();
    b.columns[3] = {{0, 12}};
    b.reserve[2] = {1, 4};
    VarnelGameScene* g = openBoard(b);
    tapCard(2, 0);
    EXPECT_TRUE(holds(2, 0, 1, 4));
    // These cells are free, so the refusal shows that a reserve card is not shifted sideways into
    // another cell.
    for (int c : {0, 1, 3})
        EXPECT_FALSE(at(c, 0).hasCard()) << c;
    EXPECT_TRUE(g->undoRecords().empty());
    EXPECT_EQ(warningText(), "That can not be moved.");
}

TEST_F(GameSceneTest, ATapOnCardsThatAreNotARunPicksUpNothing)
{
    BoardLayout b = noAceBoard();
    b.columns[3] = {{0, 12}, {1, 4}, {3, 8}}; // the five lies under a nine: no run
    VarnelGameScene* g = openBoard(b);
    tapCard(3, 2);
    EXPECT_TRUE(holds(3, 2, 1, 4));
    EXPECT_TRUE(holds(3, 3, 3, 8));
    EXPECT_TRUE(g->undoRecords().empty());
    EXPECT_EQ(warnings(), 0);
    // Asserted first because reading sounds()[0] needs an entry.
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_EQ(sounds()[0], "sound/07.ogg");
    EXPECT_FALSE(g->getIsTouching());
}

TEST_F(GameSceneTest, ATapOnAHomeCellCardIsRefused)
{
    BoardLayout b = noAceBoard();
    b.home[1] = 2;
    VarnelGameScene* g = openBoard(b);
    // Home cells are row 0 of columns 4 to 7, so the card of suit 1 lies in column 5.
    tap(g->slotPosition(5, 0));
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(holds(5, 0, 1, 2));
    EXPECT_FALSE(g->getIsTouching());
}

TEST_F(GameSceneTest, ATapSendsARunToTheFirstColumnThatTakesIt)
{
    BoardLayout b = noAceBoard();
    b.columns[3] = {{0, 12}, {1, 4}, {0, 3}}; // 5 of suit 1, 4 of suit 0: a run of two
    b.columns[6].push_back({3, 5});
    openBoard(b);
    tapCard(3, 2);
    EXPECT_TRUE(holds(6, 3, 1, 4));
    EXPECT_TRUE(holds(6, 4, 0, 3));
    // The king in row 1 is what remains, so both cards of the run left the column.
    EXPECT_EQ(board::lastRowOfColumn(game()->grid(), 3), 1);
}
