#pragma once
// A small solver for test games: best-first search over boards, with legality taken only
// from the game's own rule functions (game/board/BoardRules.h), so the plan it finds is one the
// game must accept move by move. Each successor includes the chain of automatic home moves
// the game makes after a move, so the predicted board after every step is the board the
// scene must show once it has settled. Bounded by a node limit; deterministic (ties go to
// the board found first). Header-only so that the scene and the end-to-end tests share it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/board/BoardRules.h"

namespace solver {

// A board kept by value (the grid type itself is a C array).
struct Board {
    board::Grid grid;
    Board() { board::clearGrid(grid); }
    explicit Board(const board::Grid& g)
    {
        for (int c = 0; c < board::kColumns; ++c)
            for (int r = 0; r < board::kRows; ++r)
                grid[c][r] = g[c][r];
    }
};

enum class MoveKind { OntoCard, IntoEmptyColumn, ToReserveCell, ToHomeCell };

// One player move: the run whose top card lies in (fromColumn, fromRow), `count` cards, goes
// so that its top card lands in (toColumn, toRow).
struct Move {
    MoveKind kind = MoveKind::OntoCard;
    int fromColumn = -1, fromRow = -1, count = 0;
    int toColumn = -1, toRow = -1;
    std::string text() const
    {
        static const char* const kinds[] = {"onto card", "into empty column", "to reserve cell", "to home cell"};
        return "(" + std::to_string(fromColumn) + "," + std::to_string(fromRow) + ") x" + std::to_string(count) + " " +
               kinds[static_cast<int>(kind)] + " (" + std::to_string(toColumn) + "," + std::to_string(toRow) + ")";
    }
};

// Home top each suit must reach; -1 means no target for that suit. A classic game wants
// every king home.
using Targets = std::array<int, board::kSuits>;
inline Targets allKings() { return {12, 12, 12, 12}; }

inline bool targetsMet(const board::Grid& g, const Targets& targets)
{
    for (int s = 0; s < board::kSuits; ++s)
        if (targets[s] >= 0 && board::homeTop(g, s) < targets[s])
            return false;
    return true;
}

// The automatic home moves the game makes after a move, one card a check, until none is left.
inline int applyAutoHome(board::Grid& g)
{
    int moved = 0;
    for (board::CardAt c = board::nextAutoHomeMove(g); c.hasCard(); c = board::nextAutoHomeMove(g), ++moved) {
        board::setSlot(g, board::kFirstHomeColumn + c.suit, 0, c.suit, c.number);
        board::clearSlot(g, c.column, c.row);
    }
    return moved;
}

// Carries out a move (as the scene's grid change does) and then the automatic home moves;
// returns how many cards went home by themselves.
inline int applyMove(board::Grid& g, const Move& m)
{
    std::vector<board::CardAt> run;
    for (int i = 0; i < m.count; ++i)
        run.push_back(board::cardAt(g, m.fromColumn, m.fromRow + i));
    for (int i = 0; i < m.count; ++i) {
        board::clearSlot(g, run[i].column, run[i].row);
        board::setSlot(g, m.toColumn, m.toRow + i, run[i].suit, run[i].number);
    }
    return applyAutoHome(g);
}

// Every legal player move from a board, in a fixed order.
inline std::vector<Move> legalMoves(const board::Grid& g)
{
    std::vector<Move> out;
    auto targetsFor = [&](int column, int row, int count, bool fromReserve) {
        const board::CardAt top = board::cardAt(g, column, row);
        bool emptyTried = false;
        for (int d = 0; d < board::kColumns; ++d) {
            if (d == column && !fromReserve)
                continue;
            const board::CardAt last = board::lastCardOfColumn(g, d);
            if (last.hasCard()) {
                if (board::mayPlaceBelowLastCard(g, d, top.suit, top.number, count))
                    out.push_back({MoveKind::OntoCard, column, row, count, d, last.row + 1});
            } else if (!emptyTried && !(row == 1 && !fromReserve) && board::mayPlaceInEmptyColumn(g, d, count)) {
                emptyTried = true; // empty columns are alike; one is enough
                out.push_back({MoveKind::IntoEmptyColumn, column, row, count, d, 1});
            }
        }
        if (count != 1)
            return;
        const int home = board::kFirstHomeColumn + top.suit;
        if (board::mayPlaceOnHomeCell(g, home, top.suit, top.number, 1))
            out.push_back({MoveKind::ToHomeCell, column, row, 1, home, 0});
        const int cell = board::firstFreeReserveCell(g);
        if (!fromReserve && cell >= 0 && board::mayPlaceInReserveCell(g, cell, 1))
            out.push_back({MoveKind::ToReserveCell, column, row, 1, cell, 0});
    };
    for (int c = 0; c < board::kReserveCells; ++c)
        if (!board::isSlotEmpty(g, c, 0))
            targetsFor(c, 0, 1, true);
    for (int c = 0; c < board::kColumns; ++c) {
        const int last = board::lastRowOfColumn(g, c);
        for (int r = last; r >= 1; --r) {
            const int n = board::runLengthFrom(g, c, r);
            if (n == 0)
                break;
            targetsFor(c, r, n, false);
        }
    }
    return out;
}

// Hash of the board up to the order of columns and of reserve cells.
inline std::uint64_t canonicalHash(const board::Grid& g)
{
    std::vector<std::string> columns;
    std::string reserve;
    for (int c = 0; c < board::kColumns; ++c) {
        std::string col;
        for (int r = 1; r <= board::kLastRow && !board::isSlotEmpty(g, c, r); ++r)
            col += static_cast<char>('A' + board::cardAt(g, c, r).suit * 13 + board::cardAt(g, c, r).number);
        columns.push_back(col);
    }
    for (int c = 0; c < board::kReserveCells; ++c) {
        const board::CardAt k = board::cardAt(g, c, 0);
        reserve += static_cast<char>(k.hasCard() ? 'A' + k.suit * 13 + k.number : '.');
    }
    std::sort(columns.begin(), columns.end());
    std::sort(reserve.begin(), reserve.end());
    std::string key = reserve;
    for (int s = 0; s < board::kSuits; ++s)
        key += static_cast<char>('a' + board::homeTop(g, s) + 1);
    for (const std::string& col : columns)
        key += "|" + col;
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char ch : key)
        h = (h ^ ch) * 1099511628211ull;
    return h;
}

// Lower is closer to the goal: cards not yet home, cards lying on a lower card (they must
// move again), and used reserve cells; empty columns help.
inline int score(const board::Grid& g)
{
    int home = 0;
    for (int s = 0; s < board::kSuits; ++s)
        home += board::homeTop(g, s) + 1;
    int blocking = 0;
    for (int c = 0; c < board::kColumns; ++c) {
        int lowest = board::kNumbers;
        for (int r = 1; r <= board::kLastRow && !board::isSlotEmpty(g, c, r); ++r) {
            const int n = board::cardAt(g, c, r).number;
            if (n > lowest)
                ++blocking;
            lowest = std::min(lowest, n);
        }
    }
    const int used = board::kReserveCells - board::freeReserveCellCount(g);
    return 4 * (board::kCards - home) + 3 * blocking + 2 * used - 2 * board::emptyColumnCount(g);
}

// A board packed into one byte a slot (suit x 13 + number, -1 empty) for the search's store.
struct Packed {
    std::array<std::int8_t, board::kColumns * board::kRows> cell;
    explicit Packed(const board::Grid& g)
    {
        for (int c = 0; c < board::kColumns; ++c)
            for (int r = 0; r < board::kRows; ++r) {
                const board::CardAt k = board::cardAt(g, c, r);
                cell[c * board::kRows + r] = static_cast<std::int8_t>(k.hasCard() ? k.suit * 13 + k.number : -1);
            }
    }
    Board unpack() const
    {
        Board b;
        for (int c = 0; c < board::kColumns; ++c)
            for (int r = 0; r < board::kRows; ++r) {
                const int v = cell[c * board::kRows + r];
                if (v >= 0)
                    board::setSlot(b.grid, c, r, v / 13, v % 13);
            }
        return b;
    }
};

struct Plan {
    bool solved = false;
    int expanded = 0;          // boards whose moves were tried
    std::vector<Move> moves;   // the player's moves in order
    std::vector<Board> boards; // the board after each move and its automatic home moves
};

// Searches for a way from `start` to the targets, trying at most `nodeLimit` boards.
inline Plan solve(const board::Grid& start, const Targets& targets = allKings(), int nodeLimit = 20000)
{
    struct Node {
        Packed board;
        int parent;
        Move move;
    };
    std::vector<Node> nodes;
    std::unordered_set<std::uint64_t> seen;
    using Entry = std::pair<int, int>; // (score, node index): ties go to the older node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;

    Plan plan;
    // The end of a deal sends nothing home; the first automatic moves follow the first move.
    const Board first(start);
    nodes.push_back({Packed(first.grid), -1, {}});
    seen.insert(canonicalHash(first.grid));
    open.push({score(first.grid), 0});
    int goal = -1;
    while (!open.empty() && plan.expanded < nodeLimit && goal < 0) {
        const int at = open.top().second;
        open.pop();
        ++plan.expanded;
        const Board here = nodes[at].board.unpack();
        if (targetsMet(here.grid, targets)) {
            goal = at;
            break;
        }
        for (const Move& m : legalMoves(here.grid)) {
            Board next(here.grid);
            applyMove(next.grid, m);
            if (!seen.insert(canonicalHash(next.grid)).second)
                continue;
            nodes.push_back({Packed(next.grid), at, m});
            const int index = static_cast<int>(nodes.size()) - 1;
            if (targetsMet(next.grid, targets)) {
                goal = index;
                break;
            }
            open.push({score(next.grid), index});
        }
    }
    if (goal < 0)
        return plan;
    plan.solved = true;
    for (int i = goal; nodes[i].parent >= 0; i = nodes[i].parent) {
        plan.moves.push_back(nodes[i].move);
        plan.boards.push_back(nodes[i].board.unpack());
    }
    std::reverse(plan.moves.begin(), plan.moves.end());
    std::reverse(plan.boards.begin(), plan.boards.end());
    return plan;
}

} // namespace solver
