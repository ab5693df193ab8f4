#pragma once
// A search for a winning line from a board, on the game's own rules: the moves a player may make
// (BoardRules' placement and capacity rules) and, after each one, the chain of automatic home
// moves the game makes, so every line it finds is one the game accepts move by move.
//
// The search is deterministic for a board and its limits (the deadline aside), bounded by a node
// budget and a deadline, and can be cancelled from another thread. "Lost" is said only after
// every position reachable from the board was tried; a spent budget is "unknown", never a guess.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/BoardRules.h"

namespace board {

// Home top each suit must reach; -1: no target for that suit. A classic game wants every king.
using SolveTargets = std::array<int, kSuits>;
inline SolveTargets allKingsTargets() { return {kNumbers - 1, kNumbers - 1, kNumbers - 1, kNumbers - 1}; }
bool targetsReached(const Grid& grid, const SolveTargets& targets);

enum class SolveMoveKind { OntoCard, IntoEmptyColumn, ToReserveCell, ToHomeCell };

// One player move: the run whose top card lies in (fromColumn, fromRow), `count` cards, goes so
// that its top card lands in (toColumn, toRow) of the grid.
struct SolveMove {
    SolveMoveKind kind = SolveMoveKind::OntoCard;
    int fromColumn = -1, fromRow = -1, count = 0;
    int toColumn = -1, toRow = -1;
    bool operator==(const SolveMove&) const = default;
    std::string text() const;
};

// Carries out a move as the game's grid change does, then the game's automatic home moves until
// none is left; returns how many cards went home by themselves.
int applySolveMove(Grid& grid, const SolveMove& move);
// The automatic home moves alone.
int applyAutoHomeMoves(Grid& grid);

// Every move a player may make from a board, in the solver's order. Equal choices are given once:
// one empty column stands for all of them, one free reserve cell for all of them, and a run that
// already fills its column is not moved into an empty one.
std::vector<SolveMove> playerMoves(const Grid& grid);

enum class SolveVerdict { Won, Lost, Unknown, Cancelled };
const char* solveVerdictText(SolveVerdict verdict);

struct SolveLimits {
    std::size_t nodeBudget = 600000;           // positions taken from the frontier, at most (about 20 MB)
    double seconds = 0;                        // a deadline from the start; 0: none
    const std::atomic<bool>* cancel = nullptr; // set from another thread to stop the search
};

struct SolveResult {
    SolveVerdict verdict = SolveVerdict::Unknown;
    std::vector<SolveMove> line; // with Won: the player's moves in order (empty: already won)
    std::size_t expanded = 0;    // positions whose moves were tried
    std::size_t stored = 0;      // positions kept
    std::size_t peakBytes = 0;   // what the search's own tables held at most
};

// Searches for a line from `start` to the targets. The board is taken as it lies: a freshly dealt
// board has had no automatic home move yet, the first ones follow the first move.
SolveResult solveBoard(const Grid& start, const SolveTargets& targets = allKingsTargets(),
                       const SolveLimits& limits = {});

// Nothing is left to decide: the reserve cells are empty, every column runs down in descending
// order of number, and sending the cards home one by one reaches the targets.
bool onlyHomeMovesLeft(const Grid& grid, const SolveTargets& targets = allKingsTargets());

} // namespace board
