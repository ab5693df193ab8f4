#pragma once
// A whole classic game as driver script lines: the solver's plan for a dealt board, each move
// sent as a drag with a wait long enough for the drop and the automatic home moves after it.
// The end-to-end tests and the game benchmarks play it through the real driver.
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

} // namespace planned
