// Undo of each kind of record, the counters it changes and the presses it ignores.
#include <cstdio>

#include "engine/services/Files.h"
#include "game_support.h"

using namespace gtest_game;

namespace {

// The home cells next need the four of suit 0 and the fives of suits 1, 2 and 3. None of these is
// on the board, so moving the run does not free a card that could go home.
BoardLayout undoBoard()
{
    BoardLayout b;
    b.columns[0] = {{0, 12}, {3, 8}, {1, 7}, {0, 6}}; // K, then a 9-8-7 run
    b.columns[1] = {{2, 10}, {1, 9}};                 // ... 10 of suit 1
    b.columns[2] = {{2, 12}};
    b.columns[3] = {{1, 12}, {1, 5}};
    b.columns[4] = {{3, 12}};
    b.columns[5] = {{2, 5}};
    b.columns[6] = {{0, 4}};
    b.columns[7] = {{3, 11}};
    b.home[1] = 3; // four of suit 1 on top of home cell 5
    b.home[0] = 2;
    b.home[2] = 3;
    b.home[3] = 3;
    return b;
}

} // namespace

TEST_F(GameSceneTest, UndoOfARunMovePutsTheCardsBackAndEmptiesTheirNewSlots)
{
    VarnelGameScene* g = openBoard(undoBoard());
    dragCardOnto(0, 2, 1, 2);
    ASSERT_TRUE(holds(1, 3, 3, 8));
    settle();
    // Read before the loop, because an undo takes its record off the list and the size shrinks.
    const std::size_t records = g->undoRecords().size();
    ASSERT_GE(records, 1u);
    // Take back every automatic move and then the player's move.
    for (std::size_t i = 0; i < records; ++i) {
        g->UndoButtonCallback();
        settle();
    }
    EXPECT_TRUE(holds(0, 2, 3, 8));
    EXPECT_TRUE(holds(0, 3, 1, 7));
    EXPECT_TRUE(holds(0, 4, 0, 6));
    // The jack and the ten fill rows 1 and 2 of column 1, so the run of three had landed in rows 3
    // to 5.
    for (int r = 3; r <= 5; ++r)
        EXPECT_FALSE(at(1, r).hasCard()) << r;
    // The grid and the pictures are separate state: the card must also be drawn at its old slot
    // again.
    EXPECT_EQ(g->cardPicture(3, 8)->getPosition(), g->slotPosition(0, 2));
    EXPECT_EQ(g->getUndoNumber(), static_cast<int>(records));
}

TEST_F(GameSceneTest, UndoOfAHomeMoveLeavesTheCardBelowOnTopAndOfAnAceAnEmptyHomeCell)
{
    BoardLayout b;
    b.columns[0] = {{2, 12}, {1, 4}}; // five of suit 1
    b.columns[1] = {{2, 11}, {0, 0}}; // ace of suit 0
    b.columns[2] = {{2, 10}};
    b.home[1] = 3;
    VarnelGameScene* g = openBoard(b);
    // The ace goes home by itself after the player's move; the five is dragged home.
    dragCardTo(0, 2, g->slotPosition(5, 0));
    ASSERT_TRUE(holds(5, 0, 1, 4));
    settle();
    ASSERT_TRUE(holds(4, 0, 0, 0));
    // One record for the drag and one for the automatic move. Undo works from the newest back, so
    // the ace returns first and the five second.
    ASSERT_EQ(g->undoRecords().size(), 2u);

    g->UndoButtonCallback(); // the ace's automatic move
    settle();
    EXPECT_FALSE(at(4, 0).hasCard());
    EXPECT_TRUE(holds(1, 2, 0, 0));
    EXPECT_TRUE(holds(5, 0, 1, 4));

    g->UndoButtonCallback(); // the five's move
    settle();
    // The four that the layout gave as home[1] = 3 is the top of the cell again.
    EXPECT_TRUE(holds(5, 0, 1, 3));
    EXPECT_TRUE(holds(0, 2, 1, 4));
    // The five is back in column 0, row 2, and the four lies in column 5, row 0; both values equal
    // 100 times the column plus the row.
    EXPECT_EQ(g->cardPicture(1, 4)->getUserData(), 2);
    EXPECT_EQ(g->cardPicture(1, 3)->getUserData(), 500);
    EXPECT_EQ(g->cardPicture(1, 4)->getPosition(), g->slotPosition(0, 2));
    EXPECT_EQ(board::checkBoard(g->grid()), board::BoardFault::CardMissing); // partial test board
}

TEST_F(GameSceneTest, UndoOfAReserveCellTapReturnsTheCardToItsColumn)
{
    BoardLayout b;
    b.columns[0] = {{0, 12}, {1, 4}};
    // The numbers run from 6 to 12, so no card repeats, no column is empty and none ends in the
    // six that a five needs. That leaves the reserve cell.
    for (int c = 1; c < 8; ++c)
        b.columns[static_cast<std::size_t>(c)] = {{c % 2 + 1, 5 + c}}; // red cards: nothing fits
    VarnelGameScene* g = openBoard(b);
    tapCard(0, 2);
    ASSERT_TRUE(holds(0, 0, 1, 4));
    settle();
    g->UndoButtonCallback();
    settle();
    EXPECT_TRUE(holds(0, 2, 1, 4));
    EXPECT_FALSE(at(0, 0).hasCard());
}

TEST_F(GameSceneTest, ThreeMovesAndOneUndoShowOneUndoAndFourMoves)
{
    BoardLayout b;
    // Columns 3 to 7 stay empty, so each of the three tapped cards has a place to go and leaves
    // one record.
    b.columns[0] = {{2, 12}, {1, 4}};
    b.columns[1] = {{2, 11}, {3, 6}};
    b.columns[2] = {{2, 10}, {1, 8}};
    VarnelGameScene* g = openBoard(b);
    tapCard(0, 2);
    settle();
    tapCard(1, 2);
    settle();
    tapCard(2, 2);
    settle();
    ASSERT_EQ(g->undoRecords().size(), 3u);
    EXPECT_EQ(g->moveLabel()->getString(), "3");
    tapNode(g->undoButton());
    settle();
    EXPECT_EQ(g->undoRecords().size(), 2u);
    EXPECT_EQ(g->getUndoNumber(), 1);
    EXPECT_EQ(g->undoLabel()->getString(), "1");
    // An undo counts as a move as well: 3 moves + 1 undo = 4, while the list of records drops to
    // 2.
    EXPECT_EQ(g->getMoveNumber(), 4);
    EXPECT_EQ(g->moveLabel()->getString(), "4");
    EXPECT_EQ(count("sound/02.ogg"), 1);
}

TEST_F(GameSceneTest, UndoWithNothingToUndoChangesNothingAndWritesNothing)
{
    VarnelGameScene* g = openBoard(undoBoard());
    const std::string file = writablePath() + "SaveNowGame.plist";
    // A marker text instead of a real save: if the ignored press saved the game, the text would be
    // gone.
    ASSERT_TRUE(eng::Files::getInstance()->writeFileAtomically(file, "the save before"));
    g->UndoButtonCallback();
    EXPECT_EQ(g->getUndoNumber(), 0);
    EXPECT_EQ(g->undoLabel()->getString(), "0");
    EXPECT_EQ(eng::Files::getInstance()->getStringFromFile(file), "the save before");
}

TEST_F(GameSceneTest, UndoIsIgnoredWhileCardsMove)
{
    VarnelGameScene* g = openBoard(undoBoard());
    dragCardOnto(0, 2, 1, 2);
    // No settle() after the drag, since the press has to come while the cards still slide.
    ASSERT_TRUE(g->isAnyCardMoving());
    g->UndoButtonCallback();
    EXPECT_EQ(g->getUndoNumber(), 0);
    // The grid already holds the nine in its new slot while its picture is still on the way.
    EXPECT_TRUE(holds(1, 3, 3, 8));
}
