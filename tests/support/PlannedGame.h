#pragma once
// A whole classic game as driver script lines: the solver's plan for a dealt board, each move
// sent as a drag with a wait long enough for the drop and the automatic home moves after it.
// The end-to-end tests and the game benchmarks play it through the real driver.
#include <string>
#include <vector>

#include "scene/game_solver.h"

namespace planned {

// Slot centres on the 480 x 800 design area with 56 x 84 cards (as the game lays them out).
struct Point {
    float x, y;
};
inline Point slotCentre(int column, int row)
{
    if (row == 0)
        return {240.0f + 58.0f * (column - 3) - (column <= 3 ? 32.0f : 26.0f), 586.0f};
    return {240.0f + 60.0f * (column - 3) - 30.0f, 400.0f + 25.0f * (4 - row) + 26.0f};
}

inline std::string dragLine(const solver::Move& m)
{
    // Grab the card above its centre, where the cards below it do not cover it, and let its
    // centre come to rest on the target slot.
    const Point from = slotCentre(m.fromColumn, m.fromRow), to = slotCentre(m.toColumn, m.toRow);
    return "drag " + std::to_string(from.x) + " " + std::to_string(from.y + 30) + " " + std::to_string(to.x) + " " +
           std::to_string(to.y + 30);
}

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
        game.lines.push_back(dragLine(m));
        game.lines.push_back(settleLine(autoMoves));
        ++game.playerMoves;
        game.cardMoves += m.count + autoMoves;
    }
    game.solved = true;
    return game;
}

} // namespace planned
