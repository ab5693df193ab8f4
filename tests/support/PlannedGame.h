#pragma once
// A whole classic game as driver script lines: the solver's plan for a dealt board, each move
// sent as a drag (or as the keys that make it) with a wait long enough for the drop and the
// automatic home moves after it. The end-to-end tests and the game benchmarks play it through
// the real driver.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e/DumpBoard.h"
#include "scene/game_solver.h"

namespace planned {

// A drop lands in 0.05 s; each automatic move follows 0.21 s after the one before.
inline std::string settleLine(int autoMoves) { return "wait " + std::to_string(0.5 + 0.25 * autoMoves); }

struct Game {
    bool solved = false;
    std::vector<std::string> lines; // two a move: the drag, then the wait
    int playerMoves = 0;
    int cardMoves = 0; // the player's cards and the automatic home moves: one save each
};

// The script that wins the game dealt as `dealt` (the board at rest after the deal).
inline Game scriptFor(const board::Grid& dealt, int nodeLimit = 5000)
{
    Game game;
    const solver::Plan plan = solver::solve(dealt, solver::allKings(), nodeLimit);
    if (!plan.solved)
        return game;
    solver::Board board(dealt);
    for (const solver::Move& m : plan.moves) {
        const int autoMoves = solver::applyMove(board.grid, m);
        game.lines.push_back(e2e::dragLine(m));
        game.lines.push_back(settleLine(autoMoves));
        ++game.playerMoves;
        game.cardMoves += m.count + autoMoves;
    }
    game.solved = true;
    return game;
}

// The top row of the run a press of Enter picks up in a column: the longest run ending in the
// last card that the free space lets move (0 for an empty column).
inline int keyPickUpRow(const board::Grid& grid, int column)
{
    const int last = board::lastRowOfColumn(grid, column);
    if (last == 0)
        return 0;
    const long room = std::max(1L, board::maxMoveCardNumber(grid, false));
    int top = last;
    while (top > 1 && last - top + 2 <= room && board::runLengthFrom(grid, column, top - 1) == last - top + 2)
        --top;
    return top;
}

// The keys of one planned move on the board `before`: the digit of the source column (and Up
// for a reserve cell), Enter, one more Enter for each card the pick-up takes above the run,
// then the target's digit (and Up for a cell) and Enter. Empty when the pick-up cannot start
// the run (the plan wants more cards than a press takes).
inline std::vector<std::string> keyLines(const board::Grid& before, const solver::Move& m)
{
    std::vector<std::string> keys;
    auto focusOn = [&keys](int column, bool topRow) {
        keys.push_back("key " + std::to_string(column + 1));
        if (topRow)
            keys.push_back("key up");
    };
    int presses = 1;
    if (m.fromRow == 0) {
        focusOn(m.fromColumn, true);
    } else {
        const int top = keyPickUpRow(before, m.fromColumn);
        if (top == 0 || m.fromRow < top)
            return {};
        focusOn(m.fromColumn, false);
        presses += m.fromRow - top;
    }
    for (int i = 0; i < presses; ++i)
        keys.push_back("key enter");
    focusOn(m.toColumn, m.toRow == 0);
    keys.push_back("key enter");
    return keys;
}

// The script that reaches `targets` from `dealt` by keys only.
inline Game keyScriptFor(const board::Grid& dealt, const solver::Targets& targets, int nodeLimit = 5000)
{
    Game game;
    const solver::Plan plan = solver::solve(dealt, targets, nodeLimit);
    if (!plan.solved)
        return game;
    solver::Board board(dealt);
    for (const solver::Move& m : plan.moves) {
        const std::vector<std::string> keys = keyLines(board.grid, m);
        if (keys.empty())
            return Game{};
        const int autoMoves = solver::applyMove(board.grid, m);
        game.lines.insert(game.lines.end(), keys.begin(), keys.end());
        game.lines.push_back(settleLine(autoMoves));
        ++game.playerMoves;
        game.cardMoves += m.count + autoMoves;
    }
    game.solved = true;
    return game;
}

} // namespace planned
