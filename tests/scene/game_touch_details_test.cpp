// Touch details as a player meets them: which of two overlapping cards a touch takes,
// which target a drop tries first, how a tapped run slides, how the last placed card is
// remembered, and the second pass of a tap from a reserve cell.
#include "game_support.h"

using namespace gtest_game;

namespace {

// No aces, so nothing goes home by itself.
BoardLayout quietBoard()
{
    BoardLayout b = noAceBoard();
    b.columns[6].push_back({0, 5}); // a six of suit 0 below column 6's ten takes the five
    return b;
}

} // namespace

TEST_F(GameSceneTest, WhereTwoCardsOverlapTheTouchTakesTheOneInTheHigherRow)
{
    VarnelGameScene* g = openBoard(quietBoard());
    // The centre of row 1 of column 3 is also covered by the card of row 2.
    tap(g->slotPosition(3, 1));
    EXPECT_TRUE(holds(6, 3, 1, 4)) << "the five of row 2 was taken and tapped onto the six";
    EXPECT_TRUE(holds(3, 1, 0, 12));
    EXPECT_FALSE(at(3, 2).hasCard());
}

TEST_F(GameSceneTest, ADropTouchingACardAndAnEmptyReserveCellGoesOntoTheCard)
{
    BoardLayout b = quietBoard();
    b.columns[2] = {{0, 5}}; // a lone six in row 1, just under reserve cell 2's place
    b.columns[6] = {{1, 9}};
    VarnelGameScene* g = openBoard(b);
    const eng::Vec2 six = g->slotPosition(2, 1);
    // The five's box reaches up into the place of the reserve cells above the six.
    const eng::Vec2 centre(six.x, six.y + g->getCardSize().height / 2);
    dragCardTo(3, 2, centre);
    EXPECT_TRUE(holds(2, 2, 1, 4));
    for (int c = 0; c < 4; ++c)
        EXPECT_FALSE(at(c, 0).hasCard()) << "reserve cell " << c;
}

TEST_F(GameSceneTest, ATappedRunSlidesIn02SecondsItsCardsStarting005SecondsApart)
{
    BoardLayout b = quietBoard();
    b.columns[3] = {{0, 12}, {1, 4}, {0, 3}}; // five of suit 1, four of suit 0: a run of two
    b.columns[6] = {{1, 9}, {3, 5}};
    VarnelGameScene* g = openBoard(b);
    eng::Sprite* five = g->cardPicture(1, 4);
    eng::Sprite* four = g->cardPicture(0, 3);
    down(grabPoint(3, 2).x, grabPoint(3, 2).y);
    up(grabPoint(3, 2).x, grabPoint(3, 2).y); // the frame of the release is the first frame of the slides
    ASSERT_TRUE(holds(6, 3, 1, 4));
    ASSERT_TRUE(holds(6, 4, 0, 3));
    EXPECT_EQ(five->getLocalZOrder(), 200);
    EXPECT_EQ(four->getLocalZOrder(), 200);
    int f5 = -1, f4 = -1;
    for (int i = 1; i <= 30 && (f5 < 0 || f4 < 0); ++i) {
        frames(1);
        if (f5 < 0 && five->getPosition() == g->slotPosition(6, 3))
            f5 = i;
        if (f4 < 0 && four->getPosition() == g->slotPosition(6, 4))
            f4 = i;
    }
    // 0.2 s is 12 frames; the release frame already moved the first card one frame on.
    EXPECT_EQ(f5, 11);
    EXPECT_EQ(f4 - f5, 3);
    frames(1);
    EXPECT_EQ(five->getLocalZOrder(), 30);
    EXPECT_EQ(four->getLocalZOrder(), 40);
    EXPECT_EQ(count("sound/06.ogg"), 2);
}

TEST_F(GameSceneTest, ACardPlacedTwiceInARowKeepsItsFirstSlotAsTheLastPlacedCard)
{
    BoardLayout b = quietBoard();
    b.columns[5] = {{1, 10}, {3, 5}}; // a second six for the five, of suit 3
    VarnelGameScene* g = openBoard(b);
    dragCardOnto(3, 2, 6, 2);
    settle();
    ASSERT_TRUE(holds(6, 3, 1, 4));
    const CardInfo* last = g->getLastPlaced();
    EXPECT_EQ(last->nSuit, 1);
    EXPECT_EQ(last->nNumber, 4);
    EXPECT_EQ(last->nColumn, 6);
    EXPECT_EQ(last->nRow, 3);
    dragCardOnto(6, 3, 5, 2);
    settle();
    ASSERT_TRUE(holds(5, 3, 1, 4));
    EXPECT_EQ(last->nColumn, 6) << "the same card again keeps its first slot";
    EXPECT_EQ(last->nRow, 3);
    // Another card replaces it: the six of suit 0, now last of column 6, dragged into reserve cell 0.
    dragCardTo(6, 2, g->slotPosition(0, 0));
    settle();
    ASSERT_TRUE(holds(0, 0, 0, 5));
    EXPECT_EQ(last->nSuit, 0);
    EXPECT_EQ(last->nNumber, 5);
    EXPECT_EQ(last->nColumn, 0);
    EXPECT_EQ(last->nRow, 0);
}

TEST_F(GameSceneTest, ATapFromAReserveCellTriesTheEarlierColumnsASecondTime)
{
    // Column 0 is empty; the eight of suit 3 in reserve cell 2 fits nowhere else.
    BoardLayout b;
    b.columns[1] = {{2, 12}, {0, 11}}; // K of suit 2, Q of suit 0
    b.columns[2] = {{3, 12}, {1, 10}}; // K of suit 3, J of suit 1
    b.columns[3] = {{1, 12}};
    b.columns[4] = {{2, 4}};
    b.columns[5] = {{3, 4}};
    b.columns[6] = {{1, 3}};
    b.columns[7] = {{0, 3}};
    b.reserve[2] = {3, 7};
    VarnelGameScene* g = openBoard(b);
    // The queen into column 0, the jack onto it: the jack is the last placed card, at (0, 2).
    dragCardTo(1, 2, g->slotPosition(0, 1));
    settle();
    ASSERT_TRUE(holds(0, 1, 0, 11));
    dragCardOnto(2, 2, 0, 1);
    settle();
    ASSERT_TRUE(holds(0, 2, 1, 10));
    // Undo leaves the last placed card as it was: column 0 is empty again.
    g->UndoButtonCallback();
    settle();
    g->UndoButtonCallback();
    settle();
    ASSERT_TRUE(board::isColumnEmpty(g->grid(), 0));
    ASSERT_EQ(g->getLastPlaced()->nColumn, 0);
    ASSERT_EQ(g->getLastPlaced()->nRow, 2);
    clearRecords();

    // First pass: column 0 is skipped (and the record cleared); second pass takes it.
    tapCard(2, 0);
    EXPECT_TRUE(holds(0, 1, 3, 7));
    EXPECT_FALSE(at(2, 0).hasCard());
    EXPECT_EQ(warnings(), 0);
    const CardInfo* last = g->getLastPlaced();
    EXPECT_EQ(last->nSuit, 3);
    EXPECT_EQ(last->nNumber, 7);
    EXPECT_EQ(last->nColumn, 0);
    EXPECT_EQ(last->nRow, 1);
}

TEST_F(GameSceneTest, ARunDroppedOnAnUndealtCardAtTheDeckFliesBackAndTheBoardKeepsItsCards)
{
    // The six of suit 3 is not on the board: its picture waits undealt, edge-on, at the deck
    // point. Taking it for a target would put the run into row 0 of column 0 and over the
    // card of row 1 there.
    BoardLayout b = quietBoard();
    b.columns[3] = {{0, 12}, {1, 4}, {0, 3}}; // five of suit 1, four of suit 0: a run of two
    VarnelGameScene* g = openBoard(b);
    ASSERT_EQ(g->cardPicture(3, 5)->getUserData(), -1);
    dragCardTo(3, 2, VarnelGameScene::deckPoint());
    EXPECT_TRUE(holds(3, 2, 1, 4));
    EXPECT_TRUE(holds(3, 3, 0, 3));
    EXPECT_TRUE(holds(0, 1, 2, 12));
    EXPECT_FALSE(at(0, 0).hasCard());
    EXPECT_TRUE(g->undoRecords().empty());
    EXPECT_EQ(warningText(), "That can not be moved.");
}
