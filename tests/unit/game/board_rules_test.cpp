#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "BoardTestHelpers.h"
#include "game/board/BoardRules.h"

using namespace board;

TEST(BoardRules, ColourGroupsPairSuitsZeroThreeAgainstOneTwo)
{
    const std::vector<std::pair<int, int>> table = {{0, 0}, {3, 0}, {1, 1}, {2, 1}, {-1, -1}, {4, -1}, {-2, -1}};
    for (auto [suit, group] : table)
        EXPECT_EQ(colourGroup(suit), group) << "suit " << suit;
}

TEST(BoardRules, ColourAndNumberTest)
{
    struct Case {
        int suit, number, targetSuit, targetNumber;
        bool ok;
    };
    const std::vector<Case> table = {
        {1, 4, 0, 5, true},                                              // red below black, one lower
        {2, 4, 3, 5, true},   {0, 4, 1, 5, true},  {3, 11, 2, 12, true}, // queen on a king
        {3, 4, 0, 5, false},                                             // same colour group
        {2, 4, 1, 5, false},  {1, 3, 0, 5, false},                       // two lower
        {1, 5, 0, 5, false},                                             // equal
        {1, 6, 0, 5, false},                                             // higher
        {1, 4, -1, 5, false},                                            // empty place as target
        {1, -1, 0, 0, true},                                             // numbers only need to differ by one
        {-1, 4, 0, 5, false},                                            // no card
    };
    for (const Case& c : table)
        EXPECT_EQ(cardOtherDecision(c.suit, c.number, c.targetSuit, c.targetNumber), c.ok)
            << c.suit << "," << c.number << " below " << c.targetSuit << "," << c.targetNumber;
}

TEST(BoardRules, LastCardOfAColumn)
{
    Grid g;
    makeBoard(g, {{2, 1, 0, 5}, {2, 2, 1, 4}, {2, 3, 0, 3}, {4, 0, 0, 0}});
    EXPECT_EQ(lastCardOfColumn(g, 2), (CardAt{0, 3, 2, 3}));
    EXPECT_EQ(lastCardOfColumn(g, 1), (CardAt{-1, -1, 1, 1}));
    EXPECT_EQ(lastRowOfColumn(g, 2), 3);
    EXPECT_EQ(lastRowOfColumn(g, 1), 0);
    EXPECT_TRUE(isColumnEmpty(g, 4)) << "a card in a home cell is not in column 4";
    EXPECT_FALSE(isColumnEmpty(g, 2));

    // A column filled through row 19 gives the card of row 19.
    for (int r = 1; r <= kLastRow; ++r)
        setSlot(g, 6, r, r % 4, r % 13);
    EXPECT_EQ(lastCardOfColumn(g, 6), (CardAt{19 % 4, 19 % 13, 6, 19}));
}

TEST(BoardRules, CapacityFormula)
{
    struct Case {
        int free, empty;
        bool toEmpty;
        long cards;
    };
    const std::vector<Case> table = {
        {4, 0, false, 5},    {4, 0, true, 5},   {1, 2, false, 8},  {1, 2, true, 4},  {0, 1, false, 2},
        {0, 1, true, 1},     {0, 0, false, 1},  {0, 0, true, 1},   {2, 1, false, 6}, {2, 1, true, 3},
        {4, 8, false, 1280}, {4, 8, true, 640}, {3, 3, false, 32}, {3, 3, true, 16},
    };
    for (const Case& c : table)
        EXPECT_EQ(maxMoveCardNumber(c.free, c.empty, c.toEmpty), c.cards)
            << "F=" << c.free << " E=" << c.empty << " toEmpty=" << c.toEmpty;
}

TEST(BoardRules, CapacityCountsFreeCellsAndEmptyColumnsOfTheBoard)
{
    for (int free = 0; free <= 4; ++free)
        for (int empty = 0; empty <= 3; ++empty) {
            Grid g;
            clearGrid(g);
            occupyAllBut(g, free, empty);
            EXPECT_EQ(freeReserveCellCount(g), free);
            EXPECT_EQ(emptyColumnCount(g), empty);
            EXPECT_EQ(maxMoveCardNumber(g, false), maxMoveCardNumber(free, empty, false));
            EXPECT_EQ(maxMoveCardNumber(g, true), maxMoveCardNumber(free, empty, true));
        }
}

TEST(BoardRules, HomeCellsDoNotCountAsFreeReserveCells)
{
    Grid g;
    clearGrid(g);
    occupyAllBut(g, 4, 0);
    EXPECT_EQ(freeReserveCellCount(g), 4);
    setSlot(g, 4, 0, 0, 0);
    setSlot(g, 1, 0, 1, 1);
    EXPECT_EQ(freeReserveCellCount(g), 3);
    EXPECT_EQ(firstFreeReserveCell(g), 0);
    setSlot(g, 0, 0, 1, 2);
    EXPECT_EQ(firstFreeReserveCell(g), 2);
}

TEST(BoardRules, CapacityOfAPlacementDependsOnTheRowArgument)
{
    Grid g;
    clearGrid(g);
    occupyAllBut(g, 1, 1); // F = 1, E = 1: 4 onto a card or a cell, 2 into the empty column
    EXPECT_TRUE(fitsCapacity(g, 5, 4));
    EXPECT_FALSE(fitsCapacity(g, 5, 5));
    EXPECT_TRUE(fitsCapacity(g, -1, 4));
    EXPECT_TRUE(fitsCapacity(g, 0, 2));
    EXPECT_FALSE(fitsCapacity(g, 0, 3));
}

TEST(BoardRules, RunLengthFromASlot)
{
    Grid g;
    // Column 0: 9 of suit 0, 8 of suit 1, 7 of suit 3, 6 of suit 2 - a run of four.
    // Column 1: 9 of suit 0, 8 of suit 3 (same colour) below.
    // Column 2: 9 of suit 1, 7 of suit 0 (skips a number) below.
    makeBoard(g, {{0, 1, 0, 9},
                  {0, 2, 1, 8},
                  {0, 3, 3, 7},
                  {0, 4, 2, 6},
                  {1, 1, 0, 9},
                  {1, 2, 3, 8},
                  {2, 1, 1, 9},
                  {2, 2, 0, 7},
                  {0, 0, 2, 3},
                  {4, 0, 0, 0}});
    struct Case {
        int column, row, length;
    };
    const std::vector<Case> table = {
        {0, 1, 4}, {0, 2, 3}, {0, 4, 1}, // run from each card
        {1, 1, 0}, {1, 2, 1},            // same colour below: no run
        {2, 1, 0},                       // number gap below: no run
        {0, 5, 0}, {5, 1, 0},            // empty slots
        {0, 0, 1}, {4, 0, 1},            // a card in row 0 moves alone
    };
    for (const Case& c : table)
        EXPECT_EQ(runLengthFrom(g, c.column, c.row), c.length) << c.column << "," << c.row;

    // Row 19 is the last row: its card is a run of one.
    setSlot(g, 6, 19, 0, 4);
    EXPECT_EQ(runLengthFrom(g, 6, 19), 1);
}

TEST(BoardRules, PlacementBelowTheLastCardOfAColumn)
{
    Grid g;
    clearGrid(g);
    // Column 0 ends with the 6 of suit 1 in row 2; columns 1..7 filled, reserve cells full but one.
    setSlot(g, 0, 1, 0, 10);
    setSlot(g, 0, 2, 1, 6);
    occupyAllBut(g, 1, 0); // F = 1, E = 0: two cards
    EXPECT_TRUE(mayPlaceBelowLastCard(g, 0, 0, 5, 1));
    EXPECT_TRUE(mayPlaceBelowLastCard(g, 0, 3, 5, 2));
    EXPECT_FALSE(mayPlaceBelowLastCard(g, 0, 3, 5, 3)) << "more than the capacity";
    EXPECT_FALSE(mayPlaceBelowLastCard(g, 0, 2, 5, 1)) << "same colour";
    EXPECT_FALSE(mayPlaceBelowLastCard(g, 0, 0, 4, 1)) << "wrong number";
    EXPECT_FALSE(mayPlaceBelowLastCard(g, 0, 0, 5, 0)) << "nothing to place";

    // The run must end in row 19 at the latest.
    Grid tall;
    clearGrid(tall);
    for (int r = 1; r <= 17; ++r)
        setSlot(tall, 0, r, r % 2 ? 0 : 1, 12);
    setSlot(tall, 0, 17, 1, 6);
    EXPECT_TRUE(mayPlaceBelowLastCard(tall, 0, 0, 5, 2));
    EXPECT_FALSE(mayPlaceBelowLastCard(tall, 0, 0, 5, 3));
}

TEST(BoardRules, PlacementIntoEmptyColumnsReserveAndHomeCells)
{
    Grid g;
    clearGrid(g);
    occupyAllBut(g, 2, 1); // F = 2, E = 1: 3 into the empty column 0
    EXPECT_TRUE(mayPlaceInEmptyColumn(g, 0, 3));
    EXPECT_FALSE(mayPlaceInEmptyColumn(g, 0, 4));
    EXPECT_FALSE(mayPlaceInEmptyColumn(g, 1, 1)) << "column 1 holds a card";

    EXPECT_TRUE(mayPlaceInReserveCell(g, 0, 1));
    EXPECT_TRUE(mayPlaceInReserveCell(g, 1, 1));
    EXPECT_FALSE(mayPlaceInReserveCell(g, 2, 1)) << "occupied";
    EXPECT_FALSE(mayPlaceInReserveCell(g, 0, 2)) << "one card only";
    EXPECT_FALSE(mayPlaceInReserveCell(g, 4, 1)) << "a home cell is no reserve cell";

    setSlot(g, 6, 0, 2, 1); // home of suit 2 holds ace and two
    EXPECT_TRUE(mayPlaceOnHomeCell(g, 6, 2, 2, 1));
    EXPECT_FALSE(mayPlaceOnHomeCell(g, 5, 2, 2, 1)) << "another suit's home cell";
    EXPECT_FALSE(mayPlaceOnHomeCell(g, 6, 2, 3, 1)) << "not the next number";
    EXPECT_FALSE(mayPlaceOnHomeCell(g, 6, 2, 2, 2)) << "one card only";
    EXPECT_TRUE(mayPlaceOnHomeCell(g, 4, 0, 0, 1)) << "an ace onto an empty home cell";
    EXPECT_FALSE(mayPlaceOnHomeCell(g, 4, 0, 1, 1));
    EXPECT_FALSE(mayPlaceOnHomeCell(g, 3, 3, 0, 1)) << "a reserve cell is no home cell";
}

TEST(BoardRules, FitBelowACardTellsTooLongApartFromRefused)
{
    Grid g;
    clearGrid(g);
    // Column 0: the 10 of suit 0, then the 6 of suit 1 as its last card in row 2; the 12 of
    // suit 1 lies in row 18 of column 1. F = 1, E = 0: two cards onto a card.
    setSlot(g, 0, 1, 0, 10);
    setSlot(g, 0, 2, 1, 6);
    for (int r = 1; r <= 18; ++r)
        setSlot(g, 1, r, r % 2 ? 0 : 1, r % 2 ? 11 : 12);
    occupyAllBut(g, 1, 0);
    const CardAt six{1, 6, 0, 2}, ten{0, 10, 0, 1}, deep{1, 12, 1, 18};
    struct Case {
        const char* what;
        CardAt target;
        int suit, number, length;
        Fit fit;
    };
    const std::vector<Case> table = {
        {"a black five", six, 0, 5, 1, Fit::Yes},
        {"a run of two", six, 3, 5, 2, Fit::Yes},
        {"a run of three, one more than the space", six, 3, 5, 3, Fit::TooLong},
        {"same colour", six, 2, 5, 1, Fit::No},
        {"wrong number", six, 0, 4, 1, Fit::No},
        {"same colour and too long", six, 2, 5, 3, Fit::No},
        {"nothing to place", six, 0, 5, 0, Fit::No},
        {"a card lies below the target", ten, 1, 9, 1, Fit::No},
        {"the run ends in row 19", deep, 0, 11, 1, Fit::Yes},
        {"the run would end in row 20", deep, 0, 11, 2, Fit::No},
        {"no card", CardAt{-1, -1, 2, 1}, 0, 5, 1, Fit::No},
    };
    for (const Case& c : table)
        EXPECT_EQ(fitBelowCard(g, c.target, c.suit, c.number, c.length), c.fit) << c.what;
}

TEST(BoardRules, FitBelowACardInRowZeroFillsTheEmptyColumnBelowIt)
{
    Grid g;
    clearGrid(g);
    // The 6 of suit 1 in reserve cell 1 over the empty column 1; column 0 empty too; the home
    // cell of suit 2 holds its ace and two over column 6, which holds a card.
    setSlot(g, 1, 0, 1, 6);
    setSlot(g, 6, 0, 2, 1);
    occupyAllBut(g, 2, 2); // reserve cell 0 free: F = 1, E = 2
    const CardAt reserveSix{1, 6, 1, 0};
    // Sized as a move into an empty column: (1 + 1) x 2^(2 - 1) = 4, not the 8 onto a card.
    EXPECT_EQ(fitBelowCard(g, reserveSix, 0, 5, 4), Fit::Yes);
    EXPECT_EQ(fitBelowCard(g, reserveSix, 0, 5, 5), Fit::TooLong);
    EXPECT_EQ(fitBelowCard(g, reserveSix, 1, 5, 1), Fit::No) << "same colour";
    // A home cell's card is named by the caller (the grid holds only the top); its column
    // holds a card, so nothing goes below it until the column is empty.
    EXPECT_EQ(fitBelowCard(g, CardAt{2, 1, 6, 0}, 0, 0, 1), Fit::No);
    clearSlot(g, 6, 1);
    EXPECT_EQ(fitBelowCard(g, CardAt{2, 1, 6, 0}, 0, 0, 1), Fit::Yes) << "below the two, column 6 empty";
}

TEST(BoardRules, RoomBelowACardIgnoresColourNumberAndSpace)
{
    Grid g;
    clearGrid(g);
    setSlot(g, 0, 1, 0, 10);
    setSlot(g, 0, 2, 1, 6);
    for (int r = 1; r <= 18; ++r)
        setSlot(g, 1, r, 0, 12);
    occupyAllBut(g, 0, 0); // F = 0, E = 0: one card
    EXPECT_TRUE(hasRoomBelow(g, CardAt{1, 6, 0, 2}, 5)) << "a run of five, with space for one";
    EXPECT_FALSE(hasRoomBelow(g, CardAt{0, 10, 0, 1}, 1)) << "a card lies below";
    EXPECT_TRUE(hasRoomBelow(g, CardAt{0, 12, 1, 18}, 1));
    EXPECT_FALSE(hasRoomBelow(g, CardAt{0, 12, 1, 18}, 2)) << "past row 19";
    EXPECT_FALSE(hasRoomBelow(g, CardAt{1, 6, 0, 2}, 0)) << "nothing to place";
    EXPECT_FALSE(hasRoomBelow(g, CardAt{1, 6, 8, 2}, 1)) << "outside the grid";
}

TEST(BoardRules, FitInAnEmptyColumn)
{
    Grid g;
    clearGrid(g);
    occupyAllBut(g, 2, 1); // F = 2, E = 1: 3 into the empty column 0
    EXPECT_EQ(fitInEmptyColumn(g, 0, 3), Fit::Yes);
    EXPECT_EQ(fitInEmptyColumn(g, 0, 4), Fit::TooLong);
    EXPECT_EQ(fitInEmptyColumn(g, 1, 1), Fit::No) << "column 1 holds a card";
    EXPECT_EQ(fitInEmptyColumn(g, 0, 0), Fit::No) << "nothing to place";
    EXPECT_EQ(fitInEmptyColumn(g, 8, 1), Fit::No) << "no such column";
}

TEST(BoardRules, RunLengthBelowACardNamedByTheCaller)
{
    Grid g;
    // Column 0: 9 of suit 0, 8 of suit 1, 7 of suit 3.
    makeBoard(g, {{0, 1, 0, 9}, {0, 2, 1, 8}, {0, 3, 3, 7}});
    EXPECT_EQ(runLengthBelow(g, CardAt{0, 9, 0, 1}), 3);
    EXPECT_EQ(runLengthBelow(g, CardAt{3, 9, 0, 1}), 3) << "the top card as named, not as the grid holds it";
    EXPECT_EQ(runLengthBelow(g, CardAt{1, 9, 0, 1}), 0) << "a red nine over the red eight";
    EXPECT_EQ(runLengthBelow(g, CardAt{0, 10, 0, 1}), 0) << "a ten over the eight";
    EXPECT_EQ(runLengthBelow(g, CardAt{-1, -1, 0, 1}), 0);
    EXPECT_EQ(runLengthBelow(g, CardAt{0, 9, 9, 1}), 0) << "outside the grid";
}

TEST(BoardRules, HomeTops)
{
    Grid g;
    makeBoard(g, {{4, 0, 0, 1}, {5, 0, 1, 0}, {6, 0, 2, 0}});
    EXPECT_EQ(homeTop(g, 0), 1);
    EXPECT_EQ(homeTop(g, 1), 0);
    EXPECT_EQ(homeTop(g, 3), -1);
    EXPECT_EQ(homeTop(g, 7), -1);
    EXPECT_EQ(lowestHomeTop(g), -1);
    setSlot(g, 7, 0, 3, 4);
    EXPECT_EQ(lowestHomeTop(g), 0);
    for (int s = 0; s < 4; ++s)
        setSlot(g, 4 + s, 0, s, 12);
    EXPECT_EQ(lowestHomeTop(g), 12);
}

TEST(BoardRules, AllKingsHomeOnlyWithEveryKingOnTop)
{
    struct Case {
        const char* what;
        int homeTops[4]; // -1 leaves the home cell empty
        bool won;
    };
    const std::vector<Case> table = {
        {"every king on top", {12, 12, 12, 12}, true},    {"a queen on top of suit 3", {12, 12, 12, 11}, false},
        {"suit 0 short by one", {11, 12, 12, 12}, false}, {"one home cell empty", {12, -1, 12, 12}, false},
        {"all empty", {-1, -1, -1, -1}, false},           {"all aces", {0, 0, 0, 0}, false},
    };
    for (const Case& c : table) {
        Grid g;
        clearGrid(g);
        for (int s = 0; s < kSuits; ++s)
            if (c.homeTops[s] >= 0)
                setSlot(g, kFirstHomeColumn + s, 0, s, c.homeTops[s]);
        EXPECT_EQ(allKingsHome(g), c.won) << c.what;
    }

    // Kings elsewhere on the board do not count.
    Grid g;
    makeBoard(g, {{0, 0, 0, 12}, {1, 1, 1, 12}, {4, 0, 0, 11}, {5, 0, 1, 11}, {6, 0, 2, 12}, {7, 0, 3, 12}});
    EXPECT_FALSE(allKingsHome(g));
}

TEST(BoardRules, AutomaticHomeMoveTakesAnAceThatIsALastCard)
{
    Grid g;
    makeBoard(g, {{2, 1, 1, 7}, {2, 2, 3, 0}, {5, 1, 0, 9}});
    EXPECT_EQ(nextAutoHomeMove(g), (CardAt{3, 0, 2, 2}));
    // Once it is home, nothing else is wanted and available.
    clearSlot(g, 2, 2);
    setSlot(g, 7, 0, 3, 0);
    EXPECT_FALSE(nextAutoHomeMove(g).hasCard());
}

TEST(BoardRules, AutomaticHomeMoveWaitsForTheLowestHomeCell)
{
    // Home tops: two of suit 0, aces of suits 1 and 2, suit 3 empty (m = -1).
    Grid g;
    makeBoard(g, {{4, 0, 0, 1}, {5, 0, 1, 0}, {6, 0, 2, 0}, {0, 1, 0, 2}, {1, 1, 3, 5}});
    EXPECT_FALSE(nextAutoHomeMove(g).hasCard()) << "the three of suit 0 stays while m = -1";
    setSlot(g, 7, 0, 3, 0);
    EXPECT_EQ(nextAutoHomeMove(g), (CardAt{0, 2, 0, 1}));
}

TEST(BoardRules, AutomaticHomeMoveTakesSuitsInOrderAndReserveCellsFirst)
{
    // The ace of suit 1 in reserve cell 2 and the ace of suit 0 in column 5: suit 0 first.
    Grid g;
    makeBoard(g, {{2, 0, 1, 0}, {5, 1, 2, 9}, {5, 2, 0, 0}});
    EXPECT_EQ(nextAutoHomeMove(g), (CardAt{0, 0, 5, 2}));
    clearSlot(g, 5, 2);
    setSlot(g, 4, 0, 0, 0);
    EXPECT_EQ(nextAutoHomeMove(g), (CardAt{1, 0, 2, 0}));

    // Reserve cells are searched before the columns, in order 0..3.
    Grid h;
    makeBoard(h, {{4, 0, 0, 0}, {5, 0, 1, 0}, {6, 0, 2, 0}, {7, 0, 3, 0}, {3, 0, 0, 1}, {0, 1, 2, 1}});
    EXPECT_EQ(nextAutoHomeMove(h), (CardAt{0, 1, 3, 0}));
}

TEST(BoardRules, AutomaticHomeMoveIgnoresBuriedCards)
{
    Grid g;
    makeBoard(g, {{1, 1, 0, 0}, {1, 2, 2, 9}});
    EXPECT_FALSE(nextAutoHomeMove(g).hasCard());
}

TEST(BoardRules, TapColumnOrder)
{
    EXPECT_EQ(tapColumnOrder(3, 5), (std::vector<int>{4, 5, 6, 7, 0, 1, 2}));
    EXPECT_EQ(tapColumnOrder(0, 1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(tapColumnOrder(7, 19), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(tapColumnOrder(2, 0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_EQ(tapColumnOrder(0, 0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(BoardRules, TapSearchTakesTheFirstFittingColumnInOrder)
{
    Grid g;
    clearGrid(g);
    // The 5 of suit 0 is the last card of column 3; red sixes end columns 1 and 5.
    setSlot(g, 3, 1, 0, 5);
    setSlot(g, 1, 1, 1, 6);
    setSlot(g, 5, 1, 2, 6);
    occupyAllBut(g, 0, 0);
    CardAt none;
    EXPECT_EQ(findTapTarget(g, {0, 5, 3, 1}, 1, none), (TapTarget{TapKind::Column, 5, 1}));
    // Without the six in column 5 the search wraps around to column 1.
    setSlot(g, 5, 1, 3, 1);
    EXPECT_EQ(findTapTarget(g, {0, 5, 3, 1}, 1, none), (TapTarget{TapKind::Column, 1, 1}));
}

TEST(BoardRules, TapSearchFallsBackToAReserveCellForOneCard)
{
    Grid g;
    clearGrid(g);
    setSlot(g, 3, 1, 0, 5);
    occupyAllBut(g, 2, 0); // reserve cells 0 and 1 free, no empty column, no fitting card
    CardAt none;
    EXPECT_EQ(findTapTarget(g, {0, 5, 3, 1}, 1, none), (TapTarget{TapKind::ReserveCell, 0, -1}));
    EXPECT_EQ(findTapTarget(g, {0, 5, 3, 1}, 2, none), TapTarget{}) << "a run never goes to a reserve cell";
    // A card that lies in a reserve cell does not go to another one.
    EXPECT_EQ(findTapTarget(g, {0, 5, 2, 0}, 1, none), TapTarget{});
}

TEST(BoardRules, TapSearchRespectsTheCapacityAndRowLimit)
{
    Grid g;
    clearGrid(g);
    // Run 7-6-5 in column 2 rows 1..3; an eight of the other colour ends column 4.
    setSlot(g, 2, 1, 0, 7);
    setSlot(g, 2, 2, 1, 6);
    setSlot(g, 2, 3, 0, 5);
    setSlot(g, 4, 1, 2, 8);
    occupyAllBut(g, 1, 0); // capacity 2
    CardAt none;
    EXPECT_EQ(findTapTarget(g, {0, 7, 2, 1}, 3, none), TapTarget{});
    clearSlot(g, 1, 0); // capacity 3
    EXPECT_EQ(findTapTarget(g, {0, 7, 2, 1}, 3, none), (TapTarget{TapKind::Column, 4, 1}));
}

TEST(BoardRules, TapSearchSkipsTheEmptyColumnTheLastPlacedCardCameFrom)
{
    Grid g;
    clearGrid(g);
    // A card in reserve cell 1; column 2 is empty; lastPlaced says a card was put into column 2 row 2.
    setSlot(g, 1, 0, 0, 9);
    occupyAllBut(g, 2, 0);
    clearSlot(g, 2, 1);
    CardAt lastPlaced{1, 3, 2, 2};
    // First pass skips column 2 and forgets lastPlaced; the second pass (0, 1 for cell 1) has no
    // empty column, so nothing is found here, but lastPlaced is cleared.
    EXPECT_EQ(findTapTarget(g, {0, 9, 1, 0}, 1, lastPlaced), TapTarget{});
    EXPECT_FALSE(lastPlaced.hasCard());
    EXPECT_EQ(lastPlaced.column, -1);

    // From reserve cell 3 the second pass covers column 2 again and lands there.
    setSlot(g, 3, 0, 0, 9);
    clearSlot(g, 1, 0);
    lastPlaced = {1, 3, 2, 2};
    EXPECT_EQ(findTapTarget(g, {0, 9, 3, 0}, 1, lastPlaced), (TapTarget{TapKind::Column, 2, 0}));
}

TEST(BoardRules, TapSearchClearsLastPlacedWhenItNamesTheTargetSlot)
{
    Grid g;
    clearGrid(g);
    setSlot(g, 3, 1, 0, 5);
    setSlot(g, 5, 1, 2, 6);
    occupyAllBut(g, 0, 0);
    CardAt lastPlaced{0, 5, 5, 2};
    EXPECT_EQ(findTapTarget(g, {0, 5, 3, 1}, 1, lastPlaced), (TapTarget{TapKind::Column, 5, 1}));
    EXPECT_EQ(lastPlaced, CardAt{});
}

TEST(BoardRules, LastPlacedKeepsTheFirstSlotOfACardPlacedTwice)
{
    CardAt lastPlaced;
    notePlaced(lastPlaced, {0, 6, 2, 4}, 5, 3);
    EXPECT_EQ(lastPlaced, (CardAt{0, 6, 5, 4}));
    notePlaced(lastPlaced, {0, 6, 5, 4}, 1, 7);
    EXPECT_EQ(lastPlaced, (CardAt{0, 6, 5, 4}));
    notePlaced(lastPlaced, {1, 6, 1, 2}, 0, -1);
    EXPECT_EQ(lastPlaced, (CardAt{1, 6, 0, 0}));
}

TEST(BoardRules, BoardInvariants)
{
    Grid g;
    dealAll(g);
    EXPECT_EQ(checkBoard(g), BoardFault::None);

    // Cards under a home top count as present.
    Grid h;
    dealAll(h);
    for (int n = 0; n <= 2; ++n)
        for (int c = 0; c < kColumns; ++c)
            for (int r = 1; r < kRows; ++r)
                if (cardAt(h, c, r).suit == 1 && cardAt(h, c, r).number == n)
                    clearSlot(h, c, r);
    setSlot(h, 5, 0, 1, 2);
    // The removed cards were in rows 2 and 3 of columns 5, 6, 7: close the gaps by rebuilding.
    Grid compact;
    clearGrid(compact);
    for (int c = 0; c < kColumns; ++c) {
        int row = 1;
        for (int r = 1; r < kRows; ++r)
            if (!isSlotEmpty(h, c, r)) {
                CardAt card = cardAt(h, c, r);
                setSlot(compact, c, row++, card.suit, card.number);
            }
    }
    setSlot(compact, 5, 0, 1, 2);
    EXPECT_EQ(checkBoard(compact), BoardFault::None);

    struct Fault {
        const char* what;
        void (*spoil)(Grid&);
        BoardFault fault;
    };
    const std::vector<Fault> table = {
        {"suit 4", [](Grid& b) { b[0][1] = eng::Vec2(4, 0); }, BoardFault::CellOutOfRange},
        {"number 13", [](Grid& b) { b[0][1] = eng::Vec2(0, 13); }, BoardFault::CellOutOfRange},
        {"-2 marks", [](Grid& b) { b[0][1] = eng::Vec2(-2, -2); }, BoardFault::CellOutOfRange},
        {"half empty", [](Grid& b) { b[0][1] = eng::Vec2(-1, 3); }, BoardFault::CellOutOfRange},
        {"fraction", [](Grid& b) { b[0][1] = eng::Vec2(0.5f, 0); }, BoardFault::CellOutOfRange},
        // A saved file's number beyond int: converting it would be undefined.
        {"beyond int", [](Grid& b) { b[0][1] = eng::Vec2(2147483648.0f, 0); }, BoardFault::CellOutOfRange},
        {"far beyond int", [](Grid& b) { b[0][1] = eng::Vec2(0, -1e30f); }, BoardFault::CellOutOfRange},
        {"home of another suit", [](Grid& b) { b[6][0] = eng::Vec2(1, 0); }, BoardFault::WrongHomeSuit},
        {"twice", [](Grid& b) { b[1][1] = b[0][1]; }, BoardFault::CardTwice},
        {"twice via home", [](Grid& b) { b[4][0] = eng::Vec2(0, 0); }, BoardFault::CardTwice},
        {"missing", [](Grid& b) { b[7][6] = eng::Vec2(-1, -1); }, BoardFault::CardMissing},
        {"gap", [](Grid& b) { std::swap(b[0][2], b[0][9]); }, BoardFault::GapInColumn},
        {"moved to reserve leaving a gap", [](Grid& b) { std::swap(b[0][0], b[0][3]); }, BoardFault::GapInColumn},
    };
    for (const Fault& f : table) {
        Grid bad;
        dealAll(bad);
        f.spoil(bad);
        EXPECT_EQ(checkBoard(bad), f.fault) << f.what;
        EXPECT_STRNE(boardFaultText(checkBoard(bad)), "valid") << f.what;
    }

    // A card moved from the end of a column into a reserve cell keeps the board valid.
    Grid moved;
    dealAll(moved);
    std::swap(moved[0][0], moved[0][7]);
    EXPECT_EQ(checkBoard(moved), BoardFault::None);
}
