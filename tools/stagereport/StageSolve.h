#pragma once
// Deals of a stage and what the solver says of them, for the stage report.
#include <cstdint>
#include <vector>

#include "game/board/BoardSolver.h"
#include "tools/stagereport/StageLines.h"

namespace stagereport {

// Deal k of stage n: the stage deal on an MT19937 seeded with the sequence (n, k), so a deal
// is the same on every machine and in every run.
void dealOf(const StageLine& stage, int n, int k, board::Grid& grid);

// The game's mission: each suit with a target has that card (or a higher one) home.
board::SolveTargets targetsOf(const StageLine& stage);

struct DealOutcome {
    board::SolveVerdict verdict = board::SolveVerdict::Unknown;
    int lineMoves = 0; // with Won
    double ms = 0;
    std::size_t positions = 0; // expanded: the effort, the same on every machine
};

struct StageSummary {
    int stage = 0;
    bool playable = true;
    int deals = 0, won = 0, lost = 0, unknown = 0;
    double winnableShare = 0;   // won / deals
    double medianLineMoves = 0; // over the won deals; 0 when none
    double medianSolveMs = 0;   // over every deal
    double medianPositions = 0; // over every deal
};

StageSummary summarise(int stage, bool playable, const std::vector<DealOutcome>& outcomes);

} // namespace stagereport
