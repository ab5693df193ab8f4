// Cards that can no longer be needed go home by themselves, 0.21 s after each move, one
// at a time and suits in order.
#include "game_support.h"

using namespace gtest_game;

namespace {

// High cards of suit 1 (8 and up) that take nothing the tests move.
void fillRest(BoardLayout& b, int fromColumn)
{
    for (int c = fromColumn; c < 8; ++c)
        b.columns[static_cast<std::size_t>(c)] = {{1, 5 + c}};
}

} // namespace

TEST_F(GameSceneTest, AnUncoveredAceGoesHome021SecondsLaterAndItsTwoFollows)
{
    BoardLayout b;
    b.columns[0] = {{0, 1}, {0, 0}, {1, 3}}; // two, ace, then the four of suit 1 on top
    b.columns[1] = {{3, 4}};                 // five of suit 3 takes the four
    fillRest(b, 2);
    VarnelGameScene* g = openBoard(b);
    dragCardOnto(0, 3, 1, 1);
    ASSERT_TRUE(holds(1, 2, 1, 3));
    wait(0.18);
    EXPECT_FALSE(at(4, 0).hasCard()) << "too early";
    wait(0.05);
    EXPECT_TRUE(holds(4, 0, 0, 0));
    EXPECT_TRUE(holds(0, 1, 0, 1));
    wait(0.21);
    EXPECT_TRUE(holds(4, 0, 0, 1));
    EXPECT_TRUE(board::isColumnEmpty(g->grid(), 0));
    settle();
    EXPECT_EQ(g->undoRecords().size(), 3u);
    EXPECT_EQ(g->getMoveNumber(), 3);
    EXPECT_EQ(g->cardPicture(0, 1)->getPosition(), g->slotPosition(4, 0));
    // Undo takes back only the last automatic move.
    g->UndoButtonCallback();
    settle();
    EXPECT_TRUE(holds(4, 0, 0, 0));
    EXPECT_TRUE(holds(0, 1, 0, 1));
    EXPECT_EQ(g->undoRecords().size(), 2u);
}

TEST_F(GameSceneTest, SuitsGoHomeInOrderWhateverWhereTheirCardsLie)
{
    BoardLayout b;
    b.reserve[0] = {1, 0};            // ace of suit 1 in a reserve cell
    b.columns[0] = {{2, 12}, {0, 0}}; // ace of suit 0 as a last card
    b.columns[1] = {{2, 11}, {1, 5}}; // six of suit 1 to move
    b.columns[2] = {{3, 6}};          // seven of suit 3 takes it
    fillRest(b, 3);
    VarnelGameScene* g = openBoard(b);
    // Nothing moves by itself before the player's first move.
    wait(1.0);
    EXPECT_FALSE(at(4, 0).hasCard());
    dragCardOnto(1, 2, 2, 1);
    settle();
    ASSERT_EQ(g->undoRecords().size(), 3u);
    EXPECT_EQ(g->undoRecords().at(1)->infoA.at(0)->nSuit, 0);
    EXPECT_EQ(g->undoRecords().at(1)->infoB.at(0)->nColumn, 0);
    EXPECT_EQ(g->undoRecords().at(2)->infoA.at(0)->nSuit, 1);
    EXPECT_EQ(g->undoRecords().at(2)->infoB.at(0)->nColumn, 0);
    EXPECT_EQ(g->undoRecords().at(2)->infoB.at(0)->nRow, 0);
    EXPECT_TRUE(holds(4, 0, 0, 0));
    EXPECT_TRUE(holds(5, 0, 1, 0));
    EXPECT_EQ(g->cardLabel()->getString(), "50");
}

TEST_F(GameSceneTest, AThreeWaitsUntilEveryAceIsHome)
{
    BoardLayout b;
    b.home[0] = 1;
    b.home[1] = 0;
    b.home[2] = 0;
    b.columns[0] = {{0, 2}};         // three of suit 0, a last card
    b.columns[1] = {{3, 0}, {2, 8}}; // ace of suit 3 under a nine
    b.columns[2] = {{0, 9}};         // ten of suit 0 takes the nine
    fillRest(b, 3);
    VarnelGameScene* g = openBoard(b);
    tapCard(7, 1); // the king of suit 1 goes into a reserve cell; nothing else changes
    settle();
    EXPECT_TRUE(holds(0, 1, 0, 2)) << "the three stays while suit 3 has no ace home";
    dragCardOnto(1, 2, 2, 1);
    settle();
    EXPECT_TRUE(holds(7, 0, 3, 0));
    EXPECT_TRUE(holds(4, 0, 0, 2));
    EXPECT_TRUE(board::isColumnEmpty(g->grid(), 0));
}

TEST_F(GameSceneTest, AWantedCardUnderOtherCardsStaysAndTheButtonsComeBack)
{
    BoardLayout b;
    b.columns[0] = {{0, 0}, {3, 8}}; // the ace is covered
    b.columns[1] = {{3, 12}, {2, 4}};
    fillRest(b, 2);
    VarnelGameScene* g = openBoard(b);
    tapCard(1, 2);
    EXPECT_FALSE(g->undoButton()->isEnabled());
    settle();
    EXPECT_FALSE(at(4, 0).hasCard());
    EXPECT_EQ(g->undoRecords().size(), 1u);
    EXPECT_TRUE(g->undoButton()->isEnabled());
    EXPECT_TRUE(g->hintButton()->isEnabled());
}
