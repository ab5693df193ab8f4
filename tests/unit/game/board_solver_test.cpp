// The solver against the rule functions it must agree with: its moves are exactly the legal
// moves (up to the equal choices it gives once), its lines are accepted move by move by the
// rules, and its "lost" holds against a plain exhaustive search on small boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BoardTestHelpers.h"
#include "game/board/BoardDeal.h"
#include "game/board/BoardSolver.h"

namespace {

using board::Grid;
using board::SolveMove;
using board::SolveMoveKind;
using board::SolveVerdict;

void dealSeed(Grid& grid, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    board::Deck deck;
    board::clearGrid(grid);
    board::dealClassic(grid, deck, [&] { return static_cast<std::uint32_t>(generator()); });
}

void copyGrid(Grid& to, const Grid& from)
{
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            to[c][r] = from[c][r];
}

// A move told apart only by what the rules tell apart: empty columns are alike, free reserve
// cells are alike.
using MoveClass = std::tuple<int, int, int, int, int>; // from column, from row, count, kind, target

MoveClass classOf(const SolveMove& m)
{
    const bool alike = m.kind == SolveMoveKind::IntoEmptyColumn || m.kind == SolveMoveKind::ToReserveCell;
    return {m.fromColumn, m.fromRow, m.count, static_cast<int>(m.kind), alike ? -1 : m.toColumn};
}

// Every legal move, found with the rule functions alone, slot by slot.
std::set<MoveClass> legalByTheRules(const Grid& g)
{
    std::set<MoveClass> out;
    auto tryFrom = [&](int column, int row, int count) {
        const board::CardAt top = board::cardAt(g, column, row);
        const bool fromCell = row == 0;
        for (int d = 0; d < board::kColumns; ++d) {
            if (d == column && !fromCell)
                continue;
            const board::CardAt last = board::lastCardOfColumn(g, d);
            if (last.hasCard()) {
                if (board::mayPlaceBelowLastCard(g, d, top.suit, top.number, count))
                    out.insert(classOf({SolveMoveKind::OntoCard, column, row, count, d, last.row + 1}));
            } else if (board::mayPlaceInEmptyColumn(g, d, count) && !(row == 1 && !fromCell)) {
                out.insert(classOf({SolveMoveKind::IntoEmptyColumn, column, row, count, d, 1}));
            }
        }
        const int home = board::kFirstHomeColumn + top.suit;
        if (board::mayPlaceOnHomeCell(g, home, top.suit, top.number, count))
            out.insert(classOf({SolveMoveKind::ToHomeCell, column, row, 1, home, 0}));
        for (int cell = 0; cell < board::kReserveCells && !fromCell; ++cell)
            if (board::mayPlaceInReserveCell(g, cell, count))
                out.insert(classOf({SolveMoveKind::ToReserveCell, column, row, 1, cell, 0}));
    };
    for (int c = 0; c < board::kReserveCells; ++c)
        if (!board::isSlotEmpty(g, c, 0))
            tryFrom(c, 0, 1);
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = board::lastRowOfColumn(g, c); r >= 1; --r) {
            const int n = board::runLengthFrom(g, c, r);
            if (n == 0)
                break;
            tryFrom(c, r, n);
        }
    return out;
}

// Carries out a line on the grid, each move checked by the rules first; false at the first
// move the rules refuse.
bool playLine(Grid& g, const std::vector<SolveMove>& line, std::string& why)
{
    for (const SolveMove& m : line) {
        const std::set<MoveClass> legal = legalByTheRules(g);
        if (!legal.count(classOf(m))) {
            why = "refused: " + m.text();
            return false;
        }
        if (m.kind == SolveMoveKind::ToReserveCell && !board::isSlotEmpty(g, m.toColumn, 0)) {
            why = "reserve cell taken: " + m.text();
            return false;
        }
        board::applySolveMove(g, m);
    }
    return true;
}

// A plain exhaustive search over exact boards with the rule functions: the reference for "lost".
bool winnableByExhaustiveSearch(const Grid& start, const board::SolveTargets& targets, std::size_t limit,
                                bool& finished)
{
    // Exact boards, up to the order of columns and of reserve cells (the rules tell neither
    // apart); the stored board itself keeps its slots.
    auto keyOf = [](const Grid& g) {
        std::vector<std::string> columns;
        std::string cells, homes;
        for (int c = 0; c < board::kColumns; ++c) {
            std::string column;
            for (int r = 1; r < board::kRows && !board::isSlotEmpty(g, c, r); ++r)
                column += static_cast<char>(1 + board::cardAt(g, c, r).suit * 13 + board::cardAt(g, c, r).number);
            columns.push_back(column);
        }
        for (int c = 0; c < board::kReserveCells; ++c) {
            const board::CardAt a = board::cardAt(g, c, 0);
            cells += static_cast<char>(a.hasCard() ? 1 + a.suit * 13 + a.number : 0);
        }
        for (int s = 0; s < board::kSuits; ++s)
            homes += static_cast<char>(2 + board::homeTop(g, s));
        std::sort(columns.begin(), columns.end());
        std::sort(cells.begin(), cells.end());
        std::string k = homes + cells;
        for (const std::string& column : columns)
            k += "|" + column;
        return k;
    };
    auto exactOf = [](const Grid& g) {
        std::string k;
        for (int c = 0; c < board::kColumns; ++c)
            for (int r = 0; r < board::kRows; ++r) {
                const board::CardAt a = board::cardAt(g, c, r);
                k += static_cast<char>(a.hasCard() ? 1 + a.suit * 13 + a.number : 0);
            }
        return k;
    };
    std::set<std::string> seen{keyOf(start)};
    std::vector<std::string> open{exactOf(start)};
    auto gridOf = [](const std::string& k, Grid& g) {
        board::clearGrid(g);
        for (int c = 0; c < board::kColumns; ++c)
            for (int r = 0; r < board::kRows; ++r) {
                const int v = static_cast<unsigned char>(k[static_cast<std::size_t>(c * board::kRows + r)]);
                if (v)
                    board::setSlot(g, c, r, (v - 1) / 13, (v - 1) % 13);
            }
    };
    finished = false;
    while (!open.empty()) {
        if (seen.size() > limit)
            return false;
        Grid g;
        gridOf(open.back(), g);
        open.pop_back();
        if (board::targetsReached(g, targets)) {
            finished = true;
            return true;
        }
        for (const MoveClass& mc : legalByTheRules(g)) {
            auto [fc, fr, count, kind, target] = mc;
            SolveMove m{static_cast<SolveMoveKind>(kind), fc, fr, count, target, 0};
            if (m.kind == SolveMoveKind::ToReserveCell)
                m.toColumn = board::firstFreeReserveCell(g);
            if (m.kind == SolveMoveKind::IntoEmptyColumn)
                for (int d = 0; d < board::kColumns; ++d)
                    if (board::isColumnEmpty(g, d) && d != fc) {
                        m.toColumn = d;
                        break;
                    }
            if (m.kind == SolveMoveKind::OntoCard || m.kind == SolveMoveKind::IntoEmptyColumn)
                m.toRow = board::lastRowOfColumn(g, m.toColumn) + 1;
            Grid next;
            copyGrid(next, g);
            board::applySolveMove(next, m);
            if (seen.insert(keyOf(next)).second)
                open.push_back(exactOf(next));
        }
    }
    finished = true;
    return false;
}

// A small, tight random board: home tops drawn at random, the cards above them spread over
// some reserve cells and every column (one each first, so no column starts empty).
// With `oneColour`, only black cards are out: none can lie on another, so only the reserve
// cells and empty columns make room, and many such boards are lost.
void smallBoard(Grid& g, std::mt19937& random, int cardsOut, bool oneColour)
{
    board::clearGrid(g);
    std::vector<std::pair<int, int>> out;
    int tops[board::kSuits];
    for (int s = 0; s < board::kSuits; ++s)
        tops[s] = 12;
    for (int i = 0; i < cardsOut; ++i) {
        int s = oneColour ? (random() % 2 ? 3 : 0) : static_cast<int>(random() % board::kSuits);
        while (tops[s] < 0)
            s = oneColour ? 3 - s : (s + 1) % board::kSuits;
        out.emplace_back(s, tops[s]--);
    }
    for (int s = 0; s < board::kSuits; ++s)
        if (tops[s] >= 0)
            board::setSlot(g, board::kFirstHomeColumn + s, 0, s, tops[s]);
    std::shuffle(out.begin(), out.end(), random);
    int cell = 0, placed = 0;
    const int cells = board::kReserveCells - static_cast<int>(random() % 3);
    for (const auto& [suit, number] : out) {
        if (cell < cells) {
            board::setSlot(g, cell++, 0, suit, number);
            continue;
        }
        const int c = placed < board::kColumns ? placed : static_cast<int>(random() % board::kColumns);
        board::setSlot(g, c, board::lastRowOfColumn(g, c) + 1, suit, number);
        ++placed;
    }
    if (!oneColour)
        return;
    // Low cards deepest: every column buries the cards it most needs.
    for (int c = 0; c < board::kColumns; ++c) {
        std::vector<std::pair<int, int>> column;
        for (int r = 1; r <= board::lastRowOfColumn(g, c); ++r)
            column.emplace_back(board::cardAt(g, c, r).number, board::cardAt(g, c, r).suit);
        std::sort(column.begin(), column.end());
        for (std::size_t i = 0; i < column.size(); ++i)
            board::setSlot(g, c, static_cast<int>(i) + 1, column[i].second, column[i].first);
    }
}

} // namespace

TEST(BoardSolver, ItsMovesAreExactlyTheLegalMovesAlongRandomGames)
{
    std::mt19937 random(11);
    int boards = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Grid g;
        dealSeed(g, seed);
        for (int step = 0; step < 80; ++step) {
            const std::vector<SolveMove> moves = board::playerMoves(g);
            std::set<MoveClass> mine;
            for (const SolveMove& m : moves)
                mine.insert(classOf(m));
            ASSERT_EQ(mine.size(), moves.size()) << "a move given twice, deal " << seed << " step " << step;
            ASSERT_EQ(mine, legalByTheRules(g)) << "deal " << seed << " step " << step;
            ++boards;
            if (moves.empty())
                break;
            board::applySolveMove(g, moves[random() % moves.size()]);
            ASSERT_EQ(board::checkBoard(g), board::BoardFault::None);
        }
    }
    EXPECT_GT(boards, 2000);
}

TEST(BoardSolver, EveryLineItFindsIsAcceptedMoveByMoveAndWins)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Grid g;
        dealSeed(g, seed);
        const board::SolveResult r = board::solveBoard(g);
        ASSERT_EQ(r.verdict, SolveVerdict::Won) << "deal " << seed;
        std::string why;
        ASSERT_TRUE(playLine(g, r.line, why)) << "deal " << seed << ": " << why;
        EXPECT_TRUE(board::allKingsHome(g)) << "deal " << seed;
    }
}

// Deals the searches of the first rounds leave open (each spent the default budget before the
// later rounds broke ties to the last position found): their long lines must still play.
TEST(BoardSolver, HardDealsAreWonByTheLaterRoundsWithLinesThatPlay)
{
    for (std::uint32_t seed : {74404u, 94883u, 66031u}) {
        Grid g;
        dealSeed(g, seed);
        const board::SolveResult r = board::solveBoard(g);
        ASSERT_EQ(r.verdict, SolveVerdict::Won) << "deal " << seed;
        std::string why;
        ASSERT_TRUE(playLine(g, r.line, why)) << "deal " << seed << ": " << why;
        EXPECT_TRUE(board::allKingsHome(g)) << "deal " << seed;
    }
}

// No search holds more than 64 MB: a deal that spends the whole default budget, and one whose
// last search once held 112 MB.
TEST(BoardSolver, ASearchStaysWithinItsMemory)
{
    for (std::uint32_t seed : {17695u, 66031u}) {
        Grid g;
        dealSeed(g, seed);
        const board::SolveResult r = board::solveBoard(g);
        EXPECT_GT(r.peakBytes, 0u) << "deal " << seed;
        EXPECT_LE(r.peakBytes, std::size_t{64} << 20) << "deal " << seed;
        if (seed == 17695) {
            EXPECT_EQ(r.verdict, SolveVerdict::Unknown);
            EXPECT_EQ(r.expanded, board::SolveLimits{}.nodeBudget);
        }
    }
}

TEST(BoardSolver, AStageBoardIsWonWhenItsTargetsAreHome)
{
    // A stage deal: two suits start with their aces home, targets on two suits.
    std::mt19937 generator(5);
    Grid g;
    board::clearGrid(g);
    board::Deck deck;
    const std::int32_t counts[board::kColumns] = {7, 7, 7, 7, 6, 6, 5, 5};
    const std::int32_t tops[board::kSuits] = {0, 0, -1, -1};
    board::dealStage(g, deck, counts, tops, [&] { return static_cast<std::uint32_t>(generator()); });
    const board::SolveTargets targets = {6, -1, 3, -1};
    const board::SolveResult r = board::solveBoard(g, targets);
    ASSERT_EQ(r.verdict, SolveVerdict::Won);
    std::string why;
    ASSERT_TRUE(playLine(g, r.line, why)) << why;
    EXPECT_TRUE(board::targetsReached(g, targets));
    EXPECT_LT(board::homeTop(g, 1), 12) << "the line stops once the targets are home";
}

// The small boards of smallBoard's sequence (seed 3) that the plain search settles within 30,000
// boards, found once by running it over the first 361: the lost ones and the won ones.
const std::set<int> kLostSmallBoards = {
    17, 25, 34, 54, 173, 186, 223, 230, 265, 279, 327, 342, 354,
};
const std::set<int> kWonSmallBoards = {
    1,   2,   3,   5,   6,   7,   9,   10,  11,  12,  13,  14,  15,  16,  18,  19,  20,  21,  22,  23,  24,  26,  27,
    28,  29,  30,  31,  33,  35,  37,  38,  39,  40,  41,  42,  43,  44,  46,  48,  49,  50,  51,  55,  56,  57,  58,
    59,  60,  61,  62,  63,  65,  66,  67,  68,  70,  71,  72,  73,  74,  76,  77,  78,  79,  80,  81,  82,  83,  85,
    86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  98,  99,  100, 101, 102, 103, 105, 106, 107, 108, 109, 110,
    113, 114, 115, 116, 117, 118, 119, 121, 122, 123, 125, 126, 127, 129, 130, 131, 133, 134, 135, 137, 139, 140, 141,
    142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 157, 158, 159, 161, 162, 163, 164, 165, 166,
    167, 168, 169, 170, 171, 172, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 187, 189, 190, 191, 194, 195, 197,
    198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 213, 214, 217, 218, 219, 221, 222, 225, 226,
    227, 228, 229, 231, 232, 233, 234, 235, 236, 237, 238, 239, 242, 243, 244, 245, 246, 247, 249, 250, 252, 253, 254,
    255, 259, 261, 262, 263, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 277, 278, 280, 281, 282, 283, 284, 285,
    286, 287, 288, 289, 290, 291, 292, 293, 294, 295, 296, 297, 299, 300, 301, 302, 303, 304, 305, 306, 307, 308, 309,
    310, 311, 313, 315, 317, 318, 319, 321, 322, 323, 324, 325, 326, 328, 329, 330, 331, 333, 334, 335, 336, 337, 339,
    340, 341, 343, 345, 346, 347, 348, 349, 350, 351, 355,
};

// The plain search takes long to find a win, and unoptimised (the sanitizer builds) twenty
// times longer: there every lost board and every sixth won one is compared.
#ifdef NDEBUG
constexpr int kWonBoardStride = 1;
#else
constexpr int kWonBoardStride = 6;
#endif

TEST(BoardSolver, LostIsSaidExactlyWhenAnExhaustiveSearchFindsNoWin)
{
    std::mt19937 random(3);
    int lost = 0, won = 0, wonListed = 0;
    for (int i = 0; i <= 360; ++i) {
        Grid g;
        smallBoard(g, random, i % 4 ? 12 + i % 7 : 16 + i % 9, i % 4 != 0);
        const bool listedLost = kLostSmallBoards.count(i) > 0;
        if (!listedLost && (!kWonSmallBoards.count(i) || wonListed++ % kWonBoardStride != 0))
            continue;
        bool finished = false;
        const bool winnable = winnableByExhaustiveSearch(g, board::allKingsTargets(), 30000, finished);
        ASSERT_TRUE(finished) << "board " << i;
        ASSERT_EQ(winnable, !listedLost) << "board " << i;
        const board::SolveResult r = board::solveBoard(g);
        ASSERT_EQ(r.verdict, winnable ? SolveVerdict::Won : SolveVerdict::Lost) << "board " << i;
        if (winnable) {
            std::string why;
            EXPECT_TRUE(playLine(g, r.line, why)) << "board " << i << ": " << why;
        }
        (winnable ? won : lost) += 1;
    }
    EXPECT_EQ(lost, static_cast<int>(kLostSmallBoards.size()));
    EXPECT_EQ(won, (static_cast<int>(kWonSmallBoards.size()) + kWonBoardStride - 1) / kWonBoardStride);
}

TEST(BoardSolver, BudgetCancelAndAnAlreadyWonBoard)
{
    Grid g;
    dealSeed(g, 1);
    board::SolveLimits tiny;
    tiny.nodeBudget = 1;
    EXPECT_EQ(board::solveBoard(g, board::allKingsTargets(), tiny).verdict, SolveVerdict::Unknown);

    std::atomic<bool> cancel{true};
    board::SolveLimits cancelled;
    cancelled.cancel = &cancel;
    EXPECT_EQ(board::solveBoard(g, board::allKingsTargets(), cancelled).verdict, SolveVerdict::Cancelled);

    Grid done;
    board::clearGrid(done);
    for (int s = 0; s < board::kSuits; ++s)
        board::setSlot(done, board::kFirstHomeColumn + s, 0, s, 12);
    const board::SolveResult r = board::solveBoard(done);
    EXPECT_EQ(r.verdict, SolveVerdict::Won);
    EXPECT_TRUE(r.line.empty());
}

TEST(BoardSolver, TheSameBoardGivesTheSameLine)
{
    Grid g;
    dealSeed(g, 77);
    const board::SolveResult a = board::solveBoard(g), b = board::solveBoard(g);
    ASSERT_EQ(a.verdict, SolveVerdict::Won);
    EXPECT_EQ(a.line, b.line);
}

TEST(BoardSolver, OnlyHomeMovesLeft)
{
    struct Case {
        const char* name;
        std::initializer_list<Placed> cards;
        std::array<int, 4> homeTops;
        bool expected;
    };
    // Home tops set for the suits; the cards above them lie as listed.
    const Case cases[] = {
        {"descending columns", {{0, 1, 0, 12}, {0, 2, 1, 11}, {1, 1, 1, 12}, {1, 2, 0, 11}}, {10, 10, 12, 12}, true},
        {"a column out of order",
         {{0, 1, 0, 11}, {0, 2, 1, 12}, {1, 1, 1, 11}, {1, 2, 0, 12}},
         {10, 10, 12, 12},
         false},
        {"a card in a reserve cell", {{0, 0, 0, 12}, {0, 1, 1, 12}}, {11, 11, 12, 12}, false},
        {"nothing out", {}, {12, 12, 12, 12}, true},
    };
    for (const Case& c : cases) {
        Grid g;
        makeBoard(g, c.cards);
        for (int s = 0; s < board::kSuits; ++s)
            board::setSlot(g, board::kFirstHomeColumn + s, 0, s, c.homeTops[static_cast<std::size_t>(s)]);
        EXPECT_EQ(board::onlyHomeMovesLeft(g), c.expected) << c.name;
    }
    // A stage deal that left a card out: the cards above it cannot go home.
    Grid g;
    makeBoard(g, {{0, 1, 0, 12}, {0, 2, 0, 10}});
    board::setSlot(g, board::kFirstHomeColumn, 0, 0, 9);
    EXPECT_FALSE(board::onlyHomeMovesLeft(g, {12, -1, -1, -1}));
    EXPECT_TRUE(board::onlyHomeMovesLeft(g, {10, -1, -1, -1}));
}
