// Dragging cards: onto a card, a reserve cell, a home cell and an empty column, and the
// capacity rule with its warning.
#include "game_support.h"

using namespace gtest_game;

namespace {

// Suits 0 and 3 are one colour, 1 and 2 the other. No aces, so nothing goes home by itself.
BoardLayout dragBoard()
{
    // Numbers are zero-based, so 12 is a king and 4 a five. The first entry of a column lies in
    // row 1; the five of suit 1 is therefore at column 0, row 2, and fits the six of suit 0 at the
    // end of column 1.
    BoardLayout b;
    b.columns[0] = {{0, 12}, {1, 4}};        // K0, 5 of suit 1
    b.columns[1] = {{2, 11}, {0, 5}};        // Q2, 6 of suit 0
    b.columns[2] = {};                       // empty
    b.columns[3] = {{3, 8}, {1, 7}, {0, 6}}; // 9-8-7 run
    b.columns[4] = {{2, 9}};                 // 10 of suit 2
    b.columns[5] = {{3, 10}};
    b.columns[6] = {{2, 2}}; // 3 of suit 2
    b.columns[7] = {{3, 3}};
    // The home cell of a suit is in column 4 + suit, row 0. With the ace and two of suit 2 home,
    // the three waiting in column 6 is the next card its cell takes.
    b.home[2] = 1; // ace and two of suit 2 home
    return b;
}

} // namespace

TEST_F(GameSceneTest, DraggingACardOntoTheLastCardOfAnotherColourOneHigherMovesIt)
{
    VarnelGameScene* g = openBoard(dragBoard());
    dragCardOnto(0, 2, 1, 2);
    EXPECT_TRUE(holds(1, 3, 1, 4));
    EXPECT_FALSE(at(0, 2).hasCard());
    ASSERT_EQ(g->undoRecords().size(), 1u);
    const StackGameData* rec = g->undoRecords().back();
    ASSERT_EQ(rec->infoA.size(), 1u);
    // infoA describes the slot the card went to, and infoB the slot it left, here with suit -1.
    EXPECT_EQ(rec->infoA.at(0)->nColumn, 1);
    EXPECT_EQ(rec->infoA.at(0)->nRow, 3);
    EXPECT_EQ(rec->infoB.at(0)->nSuit, -1);
    EXPECT_EQ(rec->infoB.at(0)->nColumn, 0);
    EXPECT_EQ(rec->infoB.at(0)->nRow, 2);
    // A drop lands in 0.05 s.
    eng::Sprite* p = g->cardPicture(1, 4);
    // The slot code changes with the board at the drop (column 1, row 3 gives 103), while the
    // picture is still on its way.
    EXPECT_EQ(p->getUserData(), 103);
    wait(0.05);
    // One frame past the landing time, so that the position and the resting z order of row 3 x 10
    // are final when they are read.
    frames(1);
    EXPECT_EQ(p->getPosition(), g->slotPosition(1, 3));
    EXPECT_EQ(p->getLocalZOrder(), 30);
    EXPECT_EQ(count("sound/07.ogg"), 1);
    EXPECT_EQ(count("sound/06.ogg"), 1);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(GameSceneTest, DraggingOntoACardThatIsNotTheLastOfItsColumnDoesNothing)
{
    BoardLayout b = dragBoard();
    // The nine of suit 3 in row 3 covers the six. Colour and number would still fit, so the
    // refusal can come only from the six no longer being last.
    b.columns[1] = {{2, 11}, {0, 5}, {3, 9}}; // the six is covered
    VarnelGameScene* g = openBoard(b);
    dragCardTo(0, 2, g->slotPosition(1, 2) - eng::Vec2(0, 10));
    EXPECT_TRUE(holds(0, 2, 1, 4));
    EXPECT_TRUE(g->undoRecords().empty());
    EXPECT_EQ(warningText(), "That can not be moved.");
    // Longer than the 0.1 s flight back, so the picture is at rest in its old slot.
    wait(0.2);
    EXPECT_EQ(g->cardPicture(1, 4)->getPosition(), g->slotPosition(0, 2));
}

TEST_F(GameSceneTest, DraggingASingleCardOntoAnEmptyReserveCellPutsItThere)
{
    VarnelGameScene* g = openBoard(dragBoard());
    // Row 0 of columns 0 to 3 holds the reserve cells. The seven of suit 0 is the last card of its
    // column and travels alone.
    dragCardTo(3, 3, g->slotPosition(2, 0));
    EXPECT_TRUE(holds(2, 0, 0, 6));
    EXPECT_FALSE(at(3, 3).hasCard());
    EXPECT_EQ(g->cardPicture(0, 6)->getUserData(), 200);
}

TEST_F(GameSceneTest, ARunOfTwoReleasedOverAnEmptyReserveCellFliesBackWithMessage1)
{
    VarnelGameScene* g = openBoard(dragBoard());
    // Taking row 2 picks up the card below it as well, so two cards arrive at a cell that has room
    // for one.
    dragCardTo(3, 2, g->slotPosition(0, 0));
    EXPECT_TRUE(holds(3, 2, 1, 7));
    EXPECT_TRUE(holds(3, 3, 0, 6));
    EXPECT_FALSE(at(0, 0).hasCard());
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(warningText(), "That can not be moved.");
    // Back in 0.1 s, then at rest with z row x 10.
    wait(0.15);
    EXPECT_EQ(g->cardPicture(1, 7)->getPosition(), g->slotPosition(3, 2));
    EXPECT_EQ(g->cardPicture(0, 6)->getPosition(), g->slotPosition(3, 3));
    EXPECT_EQ(g->cardPicture(0, 6)->getLocalZOrder(), 30);
    // The warning is gone 1.5 s after it came.
    wait(1.4);
    // 0.15 s and 1.4 s have passed since the drop, 1.55 s in total and just beyond the life of the
    // warning.
    EXPECT_EQ(warnings(), 0);
}

TEST_F(GameSceneTest, DraggingTheNextCardOfItsSuitOntoItsHomeCellSendsItHome)
{
    VarnelGameScene* g = openBoard(dragBoard());
    // Column 6, row 0 is the home cell of suit 2. That the three also lies in column 6 plays no
    // part in the rule.
    dragCardTo(6, 1, g->slotPosition(6, 0));
    EXPECT_TRUE(holds(6, 0, 2, 2));
    EXPECT_TRUE(board::isColumnEmpty(g->grid(), 6));
    settle();
    // The label shows 52 less the cards at home, not the cards on this small board: ace, two and
    // three are home, which leaves 49.
    EXPECT_EQ(g->cardLabel()->getString(), "49");
}

TEST_F(GameSceneTest, ACardDroppedOnAnotherSuitsHomeCellStaysWhereItWas)
{
    VarnelGameScene* g = openBoard(dragBoard());
    // Column 5, row 0 is the home cell of suit 1, which is empty and does not take a three of suit
    // 2.
    dragCardTo(6, 1, g->slotPosition(5, 0));
    EXPECT_TRUE(holds(6, 1, 2, 2));
    EXPECT_FALSE(at(5, 0).hasCard());
    EXPECT_TRUE(g->undoRecords().empty());
    EXPECT_EQ(warnings(), 1);
}

TEST_F(GameSceneTest, DraggingACardIntoAnEmptyColumnPutsItInRowOne)
{
    VarnelGameScene* g = openBoard(dragBoard());
    dragCardTo(4, 1, g->slotPosition(2, 1));
    EXPECT_TRUE(holds(2, 1, 2, 9));
    EXPECT_TRUE(board::isColumnEmpty(g->grid(), 4));
    EXPECT_EQ(g->getLastPlaced()->nColumn, 2);
    EXPECT_EQ(g->getLastPlaced()->nRow, 1);
}

TEST_F(GameSceneTest, ARunDroppedOnAReserveCardOverAnEmptyColumnGoesIntoThatColumn)
{
    BoardLayout b = dragBoard();
    // Column 1 has to be empty for this rule, so its queen and six move to column 2. That leaves
    // one empty column and three free reserve cells: (3 + 1) x 2^(1 - 1) = 4 cards may go into it,
    // enough for the run of three.
    b.columns[1] = {};
    b.columns[2] = {{2, 11}, {0, 5}};
    b.reserve[1] = {1, 9}; // 10 of suit 1
    VarnelGameScene* g = openBoard(b);
    // The 9-8-7 run of column 3, its top card laid on the reserve card.
    dragCardOnto(3, 1, 1, 0);
    EXPECT_TRUE(holds(1, 1, 3, 8));
    EXPECT_TRUE(holds(1, 2, 1, 7));
    EXPECT_TRUE(holds(1, 3, 0, 6));
    // The ten stays in its cell: the run goes to the column below and does not replace the reserve
    // card.
    EXPECT_TRUE(holds(1, 0, 1, 9));
    EXPECT_TRUE(board::isColumnEmpty(g->grid(), 3));
}

TEST_F(GameSceneTest, TheRunFollowsTheFingerEachCardTwentyTwoUnitsLower)
{
    VarnelGameScene* g = openBoard(dragBoard());
    const eng::Vec2 grab = grabPoint(3, 1);
    down(grab.x, grab.y);
    move(grab.x + 100, grab.y - 200);
    // The finger holds the card at a point other than its slot position. This distance stays the
    // same during the drag, so it is taken off the finger's position to get the place of the top
    // picture.
    const eng::Vec2 offset = grab - g->slotPosition(3, 1);
    const eng::Vec2 topAt = eng::Vec2(grab.x + 100, grab.y - 200) - offset;
    const Card run[3] = {{3, 8}, {1, 7}, {0, 6}};
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* p = g->cardPicture(run[i].suit, run[i].number);
        EXPECT_FLOAT_EQ(p->getPositionX(), topAt.x) << i;
        EXPECT_FLOAT_EQ(p->getPositionY(), topAt.y - 22.0f * i) << i;
        // Resting cards have z row x 10, at most 190 on a grid of 20 rows, so 200 keeps the
        // dragged run in front of them.
        EXPECT_EQ(p->getLocalZOrder(), 200);
    }
    EXPECT_TRUE(g->getIsTouching());
    up(grab.x + 100, grab.y - 200);
    EXPECT_FALSE(g->getIsTouching());
}

TEST_F(GameSceneTest, AMoveOfLessThanEightUnitsIsStillATap)
{
    VarnelGameScene* g = openBoard(dragBoard());
    // The five of suit 1 fits the six of suit 0 in column 1: a tap sends it there.
    const eng::Vec2 grab = grabPoint(0, 2);
    // 5 units along each axis are about 7.1 in a straight line, still under the limit of 8.
    drag(grab.x, grab.y, grab.x + 5, grab.y + 5, 3);
    EXPECT_TRUE(holds(1, 3, 1, 4));
    EXPECT_EQ(g->undoRecords().size(), 1u);
}

TEST_F(GameSceneTest, ADragOfEightUnitsReleasedWhereItStartedFliesBack)
{
    VarnelGameScene* g = openBoard(dragBoard());
    const eng::Vec2 grab = grabPoint(0, 2);
    down(grab.x, grab.y);
    // Reaching 8 units once makes it a drag for good. Going back to the start does not turn it
    // into a tap, which would have sent this five to column 1 as in the test before.
    move(grab.x, grab.y + 8);
    up(grab.x, grab.y);
    EXPECT_TRUE(holds(0, 2, 1, 4));
    EXPECT_TRUE(g->undoRecords().empty());
    EXPECT_EQ(warningText(), "That can not be moved.");
}

// Capacity: (F + 1) x 2^(E - t) with F free reserve cells, E empty columns, t = 1 when the
// run goes into an empty column.
struct CapacityCase {
    // Example: 1 free cell and 2 empty columns allow (1 + 1) x 2^2 = 8 cards onto a card and 2 x
    // 2^1 = 4 into an empty column. With no empty column nothing is taken off the exponent, so 4
    // free cells give 5 for both.
    int freeReserveCells;
    int emptyColumns;
    long ontoCard;
    long intoEmpty;
};

class CapacityTest : public GameSceneTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(CapacityTest, MaxMoveCardNumberCountsFreeCellsAndEmptyColumns)
{
    const CapacityCase k = GetParam();
    BoardLayout b;
    // Kings and queens fill the reserve cells that should not be free. At most four are used, and
    // none of them can go home on a board without aces.
    const Card fillers[8] = {{0, 12}, {1, 12}, {2, 12}, {3, 12}, {0, 11}, {1, 11}, {2, 11}, {3, 11}};
    for (int c = 0; c < 4 - k.freeReserveCells; ++c)
        b.reserve[c] = fillers[c];
    // The remaining columns get one card each, from the left: column 5 holds suit 1, number 6. The
    // suit and number pair differs for each column, so no card is on the board twice.
    for (int c = 0; c < 8 - k.emptyColumns; ++c)
        b.columns[c] = {{c % 4, 5 + c / 4}};
    (void)fillers;
    VarnelGameScene* g = openBoard(b);
    EXPECT_EQ(g->MaxMoveCardNumber(false), k.ontoCard);
    EXPECT_EQ(g->MaxMoveCardNumber(true), k.intoEmpty);
}

INSTANTIATE_TEST_SUITE_P(Board, CapacityTest,
                         ::testing::Values(CapacityCase{0, 0, 1, 1}, CapacityCase{4, 0, 5, 5}, CapacityCase{1, 2, 8, 4},
                                           CapacityCase{0, 1, 2, 1}, CapacityCase{2, 1, 6, 3}),
                         [](const auto& info) {
                             // The name of a test instance must be unique and made of letters,
                             // digits and underscores, so the two counts are spelled out, as in
                             // ReserveCellsFree1_EmptyColumns2.
                             return "ReserveCellsFree" + std::to_string(info.param.freeReserveCells) + "_EmptyColumns" +
                                    std::to_string(info.param.emptyColumns);
                         });

namespace {

// One free reserve cell and one empty column: 4 cards onto a card, 2 into the empty column.
BoardLayout capacityBoard()
{
    BoardLayout b;
    // Three cards lie between the two limits: too many for the empty column (2), few enough for
    // the ten in column 1 (4). The same run thus tests both the refusal and the move.
    b.columns[0] = {{0, 12}, {3, 8}, {1, 7}, {0, 6}}; // K0, then a 9-8-7 run
    b.columns[1] = {{1, 9}};                          // 10 of suit 1
    b.columns[2] = {};
    b.columns[3] = {{2, 11}};
    b.columns[4] = {{0, 10}};
    b.columns[5] = {{2, 4}};
    b.columns[6] = {{0, 3}};
    b.columns[7] = {{1, 2}};
    b.reserve[0] = {1, 12};
    b.reserve[1] = {2, 12};
    b.reserve[2] = {3, 12};
    return b;
}

} // namespace

TEST_F(GameSceneTest, ARunTooLongForAnEmptyColumnIsRefusedWithMessage2AndFliesBack)
{
    VarnelGameScene* g = openBoard(capacityBoard());
    ASSERT_EQ(g->MaxMoveCardNumber(true), 2);
    board::Grid before;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 20; ++r)
            before[c][r] = g->grid()[c][r];
    dragCardTo(0, 2, g->slotPosition(2, 1));
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 20; ++r)
            EXPECT_EQ(g->grid()[c][r], before[c][r]) << c << "," << r;
    EXPECT_TRUE(g->undoRecords().empty());
    ASSERT_EQ(warnings(), 1);
    EXPECT_EQ(warningText(), "you do not  have enough open varnel or\ntableau spots to make this move.");
    auto labels = findAll<eng::Label>(findByType("WarningLayer").front());
    ASSERT_EQ(labels.size(), 1u);
    // Two lines at its own size 18 are taller than the strip: the text gives way to fit it.
    EXPECT_LT(labels[0]->getSystemFontSize(), 18.0f);
    EXPECT_GE(labels[0]->getSystemFontSize(), 10.0f);
    wait(0.15);
    EXPECT_EQ(g->cardPicture(3, 8)->getPosition(), g->slotPosition(0, 2));
    EXPECT_EQ(g->cardPicture(0, 6)->getPosition(), g->slotPosition(0, 4));
}

TEST_F(GameSceneTest, TheSameRunFitsOntoACardWhereFourCardsMayMove)
{
    VarnelGameScene* g = openBoard(capacityBoard());
    ASSERT_EQ(g->MaxMoveCardNumber(false), 4);
    dragCardOnto(0, 2, 1, 1);
    EXPECT_TRUE(holds(1, 2, 3, 8));
    EXPECT_TRUE(holds(1, 3, 1, 7));
    EXPECT_TRUE(holds(1, 4, 0, 6));
    // The king in row 1 is what remains of the column.
    EXPECT_EQ(board::lastRowOfColumn(g->grid(), 0), 1);
    EXPECT_EQ(warnings(), 0);
    ASSERT_EQ(g->undoRecords().size(), 1u);
    const StackGameData* rec = g->undoRecords().back();
    ASSERT_EQ(rec->infoA.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Both sides run through rows 2, 3 and 4: the run began below the king in row 1 and lands
        // below the ten in row 1. Only the column tells them apart.
        EXPECT_EQ(rec->infoA.at(i)->nRow, 2 + i);
        EXPECT_EQ(rec->infoB.at(i)->nRow, 2 + i);
        EXPECT_EQ(rec->infoB.at(i)->nColumn, 0);
    }
    // The three cards start one after another, each with the card sound.
    EXPECT_EQ(count("sound/06.ogg"), 3);
}
