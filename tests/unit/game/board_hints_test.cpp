#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "BoardTestHelpers.h"
#include "game/board/BoardDeal.h"
#include "game/board/BoardHints.h"
#include "game/board/BoardLineUp.h"
#include "support/TestNames.h"

using namespace board;

namespace {

struct Card {
    int suit, number;
};

// A board by its columns (top card first) and reserve cells.
struct Layout {
    std::vector<std::vector<Card>> columns = std::vector<std::vector<Card>>(kColumns);
    std::vector<Card> reserve = std::vector<Card>(kReserveCells, Card{-1, -1});
    void toGrid(Grid& grid) const
    {
        clearGrid(grid);
        for (int c = 0; c < kColumns; ++c)
            for (std::size_t i = 0; i < columns[c].size(); ++i)
                setSlot(grid, c, static_cast<int>(i) + 1, columns[c][i].suit, columns[c][i].number);
        for (int c = 0; c < kReserveCells; ++c)
            if (reserve[c].suit >= 0)
                setSlot(grid, c, 0, reserve[c].suit, reserve[c].number);
    }
};

// "c2x1>c0": from column 2, one card, onto the last card of column 0; "r1x1>c3" from reserve
// cell 1.
std::string describe(const Hint& h)
{
    const CardAt& top = h.cards.back();
    const std::string from = top.row == 0 ? "r" + std::to_string(top.column) : "c" + std::to_string(top.column);
    return from + "x" + std::to_string(h.cards.size()) + ">c" + std::to_string(h.below.back().column);
}

std::vector<std::string> describeAll(const std::vector<Hint>& hints)
{
    std::vector<std::string> out;
    for (const Hint& h : hints)
        out.push_back(describe(h));
    return out;
}

// Suits 0 and 3 are one colour, 1 and 2 the other. Aces and kings as last cards take part in
// no hint here (no twos, nothing above a king), so they fill columns and cells.
Layout runOfThree(bool fillerAbove, int reserveCards, bool oneEmptyColumn)
{
    Layout b;
    b.columns[0] = {{0, 0}};
    b.columns[1] = {{2, 9}}; // red ten
    b.columns[2] = {{1, 0}};
    b.columns[3] = {{2, 0}};
    b.columns[4] = {{0, 8}, {1, 7}, {3, 6}}; // black nine, red eight, black seven
    if (fillerAbove)
        b.columns[4].insert(b.columns[4].begin(), Card{2, 12});
    b.columns[5] = {{3, 0}};
    b.columns[6] = {{0, 12}};
    if (!oneEmptyColumn)
        b.columns[7] = {{1, 12}};
    const Card cells[3] = {{3, 12}, {0, 10}, {3, 1}};
    for (int c = 0; c < reserveCards; ++c)
        b.reserve[c] = cells[c];
    return b;
}

Layout oneOfEachKind()
{
    Layout b;
    b.columns[0] = {{3, 10}, {1, 9}, {0, 8}}; // J, 10, 9: a run that is the whole column
    b.columns[1] = {{1, 0}};
    b.columns[2] = {{1, 11}}; // red queen
    b.columns[3] = {{2, 9}};  // red ten
    b.columns[4] = {{0, 11}}; // black queen
    b.columns[5] = {{0, 10}}; // black jack
    b.columns[6] = {{1, 12}}; // red king
    b.columns[7] = {{3, 0}};
    b.reserve[0] = {3, 12};
    b.reserve[2] = {2, 10}; // red jack
    return b;
}

Layout redNineAndTwoBlackTens()
{
    Layout b;
    b.columns[0] = {{0, 9}};
    b.columns[2] = {{1, 8}};
    b.columns[5] = {{3, 9}};
    return b;
}

Layout onlyHomeReserveAndEmptyMoves()
{
    Layout b;
    b.columns[0] = {{0, 0}}; // an ace that could go home
    b.columns[1] = {{1, 5}}; // could go to a reserve cell or an empty column
    b.reserve[3] = {2, 12};
    return b;
}

struct HintCase {
    std::string name;
    Layout layout;
    std::vector<std::string> hints;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class HintOrder : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintOrder, HintsComeInTheOrderOfFindingWithinTheSizeLimit)
{
    Grid g;
    GetParam().layout.toGrid(g);
    EXPECT_EQ(describeAll(findHints(g)), GetParam().hints);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, HintOrder,
    ::testing::Values(HintCase{"RedNineOntoBlackTensInColumnOrder", redNineAndTwoBlackTens(), {"c2x1>c0", "c2x1>c5"}},
                      HintCase{"OnlyHomeReserveAndEmptyColumnMovesGiveNone", onlyHomeReserveAndEmptyMoves(), {}},
                      // Singles, then runs shorter first, column by column; the reserve cells last.
                      HintCase{"ColumnsSinglesThenRunsThenReserveCells",
                               oneOfEachKind(),
                               {"c0x1>c3", "c0x2>c5", "c0x3>c2", "c3x1>c5", "c4x1>c6", "c5x1>c2", "r2x1>c4"}},
                      // Capacity onto a card: F + 1 with no empty column.
                      HintCase{"RunOfThreeWithThreeCardsAllowed", runOfThree(true, 2, false), {"c4x3>c1"}},
                      HintCase{"RunOfThreeWithTwoCardsAllowed", runOfThree(true, 3, false), {}},
                      // F = 1, E = 1: four cards onto a card, two into an empty column.
                      HintCase{"RunOfThreeBelowAnotherCardWithFourAllowed", runOfThree(true, 3, true), {"c4x3>c1"}},
                      HintCase{
                          "RunOfThreeThatIsTheWholeColumnCountsAsIntoAnEmptyColumn", runOfThree(false, 3, true), {}}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return vtest::identifier(info.param.name); });

TEST(BoardHints, ARunHintListsTheCardsBottomFirstAndEachLandingSlot)
{
    Grid g;
    oneOfEachKind().toGrid(g);
    const std::vector<Hint> hints = findHints(g);
    ASSERT_EQ(describe(hints.at(2)), "c0x3>c2");
    const Hint& h = hints[2];
    EXPECT_EQ(h.cards, (std::vector<CardAt>{{0, 8, 0, 3}, {1, 9, 0, 2}, {3, 10, 0, 1}}));
    // Card m lies below row (target row + L - 1 - m): the top card right below the red queen.
    EXPECT_EQ(h.below, (std::vector<CardAt>{{1, 11, 2, 3}, {1, 11, 2, 2}, {1, 11, 2, 1}}));
}

// Columns of 18 and 19 cards: a hint onto their last cards may land its bottom card in row 19
// at most, as the move rules allow.
TEST(BoardHints, NoHintLandsACardBelowRow19)
{
    Grid g;
    clearGrid(g);
    std::vector<Card> fillers;
    for (int s = 0; s < kSuits; ++s)
        for (int n = 0; n < kNumbers; ++n)
            if (!(n >= 7 && n <= 9) && n != 12) // no 8, 9, 10 or king: no fillers fit the test cards
                fillers.push_back({s, n});
    // Fillers in suit order: one suit's cards go up by one, so no two of them form a run.
    std::size_t next = 0;
    for (int r = 1; r <= 18; ++r, ++next)
        setSlot(g, 0, r, fillers[next].suit, fillers[next].number);
    setSlot(g, 0, 19, 3, 9); // black ten in row 19
    for (int r = 1; r <= 17; ++r, ++next)
        setSlot(g, 3, r, fillers[next].suit, fillers[next].number);
    setSlot(g, 3, 18, 0, 9); // black ten in row 18
    setSlot(g, 5, 1, 2, 12);
    setSlot(g, 5, 2, 1, 8); // red nine
    setSlot(g, 5, 3, 3, 7); // black eight: a run of two with the nine
    setSlot(g, 6, 1, 2, 8); // red nine
    ASSERT_EQ(lastRowOfColumn(g, 0), 19);
    ASSERT_EQ(lastRowOfColumn(g, 3), 18);
    // By colour and number alone, the run fits column 3 and the single nine fits column 0.
    ASSERT_TRUE(cardOtherDecision(1, 8, 0, 9));
    ASSERT_TRUE(cardOtherDecision(2, 8, 3, 9));

    const std::vector<Hint> hints = findHints(g);
    for (const Hint& h : hints)
        for (const CardAt& b : h.below)
            EXPECT_LE(b.row + 1, kLastRow) << describe(h);
    EXPECT_EQ(describeAll(hints), (std::vector<std::string>{"c5x1>c6", "c6x1>c3"}))
        << "the nine of column 6 may land in row 19; nothing goes below column 0's row 19 card, "
           "and the run of column 5 would reach row 20 below column 3";
}

// The legal moves onto a last card, found with the move rules alone: runs at the bottom of a
// column (a run that is the whole column only within the capacity of a move into an empty
// column) and reserve cards, in the order hints are shown.
std::vector<std::string> legalMovesOntoLastCards(const Grid& g)
{
    std::vector<std::string> out;
    for (int k = 0; k < kColumns; ++k) {
        const int bottom = lastRowOfColumn(g, k);
        for (int length = 1; length <= bottom; ++length) {
            const int topRow = bottom - length + 1;
            if (runLengthFrom(g, k, topRow) != length)
                break;
            if (topRow == 1 && length > 1 && length > maxMoveCardNumber(g, true))
                continue;
            const CardAt top = cardAt(g, k, topRow);
            for (int j = 0; j < kColumns; ++j)
                if (j != k && mayPlaceBelowLastCard(g, j, top.suit, top.number, length))
                    out.push_back("c" + std::to_string(k) + "x" + std::to_string(length) + ">c" + std::to_string(j));
        }
    }
    for (int c = 0; c < kReserveCells; ++c) {
        const CardAt x = cardAt(g, c, 0);
        for (int j = 0; x.hasCard() && j < kColumns; ++j)
            if (mayPlaceBelowLastCard(g, j, x.suit, x.number, 1))
                out.push_back("r" + std::to_string(c) + "x1>c" + std::to_string(j));
    }
    return out;
}

// One random legal move of any kind (onto a last card, into an empty column, to a reserve
// cell); false when there is none.
bool playRandomMove(Grid& g, std::mt19937& rng)
{
    struct Move {
        int column, row, length, toColumn, toRow;
    };
    std::vector<Move> moves;
    for (int k = 0; k < kColumns; ++k) {
        const int bottom = lastRowOfColumn(g, k);
        for (int row = bottom; row >= 1 && runLengthFrom(g, k, row) > 0; --row) {
            const int length = bottom - row + 1;
            const CardAt top = cardAt(g, k, row);
            for (int j = 0; j < kColumns; ++j) {
                if (j == k)
                    continue;
                if (mayPlaceBelowLastCard(g, j, top.suit, top.number, length))
                    moves.push_back({k, row, length, j, lastRowOfColumn(g, j) + 1});
                else if (mayPlaceInEmptyColumn(g, j, length))
                    moves.push_back({k, row, length, j, 1});
            }
            const int cell = firstFreeReserveCell(g);
            if (length == 1 && cell >= 0)
                moves.push_back({k, row, 1, cell, 0});
        }
    }
    for (int c = 0; c < kReserveCells; ++c) {
        const CardAt x = cardAt(g, c, 0);
        for (int j = 0; x.hasCard() && j < kColumns; ++j)
            if (mayPlaceBelowLastCard(g, j, x.suit, x.number, 1))
                moves.push_back({c, 0, 1, j, lastRowOfColumn(g, j) + 1});
            else if (isColumnEmpty(g, j))
                moves.push_back({c, 0, 1, j, 1});
    }
    if (moves.empty())
        return false;
    const Move m = moves[rng() % moves.size()];
    for (int i = 0; i < m.length; ++i) {
        const CardAt card = cardAt(g, m.column, m.row + i);
        setSlot(g, m.toColumn, m.toRow + i, card.suit, card.number);
        clearSlot(g, m.column, m.row + i);
    }
    return true;
}

TEST(BoardHints, OnBoardsOfRandomPlayTheHintsAreExactlyTheLegalMovesOntoLastCards)
{
    int boards = 0, hintsSeen = 0, runHintsSeen = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        Grid g;
        clearGrid(g);
        Deck deck;
        dealClassic(g, deck, [&rng] { return static_cast<std::uint32_t>(rng()); });
        for (int step = 0; step < 250 && playRandomMove(g, rng); ++step) {
            const std::vector<Hint> hints = findHints(g);
            ASSERT_EQ(describeAll(hints), legalMovesOntoLastCards(g)) << "seed " << seed << " step " << step;
            for (const Hint& h : hints) {
                const CardAt& top = h.cards.back();
                const CardAt target = lastCardOfColumn(g, h.below.back().column);
                const int length = static_cast<int>(h.cards.size());
                for (int m = 0; m < length; ++m) {
                    EXPECT_EQ(h.cards[m], cardAt(g, top.column, top.row + length - 1 - m));
                    EXPECT_EQ(h.below[m],
                              (CardAt{target.suit, target.number, target.column, target.row + length - 1 - m}));
                }
                runHintsSeen += length > 1;
            }
            hintsSeen += static_cast<int>(hints.size());
            ++boards;
        }
    }
    // The random play has to reach the cases that matter.
    EXPECT_GT(boards, 2000);
    EXPECT_GT(runHintsSeen, 100);
    EXPECT_GT(hintsSeen, 3000);
}

TEST(BoardLineUp, AColumnIsOrderedByNumberHighestFirstEqualNumbersKeepingTheirOrder)
{
    Grid g;
    // 3, 9, K, 9, 5 of mixed suits, from the top.
    makeBoard(g, {{2, 1, 1, 2}, {2, 2, 0, 8}, {2, 3, 3, 12}, {2, 4, 2, 8}, {2, 5, 0, 4}, {5, 1, 1, 12}});
    EXPECT_EQ(lineUpOrder(g, 2),
              (std::vector<CardAt>{{3, 12, 2, 3}, {0, 8, 2, 2}, {2, 8, 2, 4}, {0, 4, 2, 5}, {1, 2, 2, 1}}));
    EXPECT_EQ(lineUpOrder(g, 5), (std::vector<CardAt>{{1, 12, 5, 1}}));
    EXPECT_TRUE(lineUpOrder(g, 0).empty());
    EXPECT_TRUE(lineUpOrder(g, 8).empty()) << "no column 8";
}

} // namespace
