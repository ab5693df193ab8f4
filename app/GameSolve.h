#pragma once
// The solver's answer for the game on screen, for the driver's `solve` command: the host reaches
// the game only through here. Plain values, so that the host needs none of the game's headers.
#include <string>
#include <vector>

struct GameSolveMove {
    std::string kind; // "onto", "empty" (an empty column), "reserve" or "home"
    int fromColumn = -1, fromRow = -1, count = 0;
    int toColumn = -1, toRow = -1;
};

struct GameSolveReport {
    // "won" (with the line), "lost", "unknown", or "none" when no game board is on screen.
    std::string verdict = "none";
    std::vector<GameSolveMove> moves;
};

// Solves the running game scene's board now, on the calling (engine) thread, with the solver's
// default budget.
GameSolveReport solveRunningGame();
