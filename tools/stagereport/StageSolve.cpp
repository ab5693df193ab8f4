/*
 * Turns a stage line into repeatable deals and solver targets, and folds the outcomes of the
 * solved deals into one summary. The caller deals with dealOf, solves against targetsOf, stores a
 * DealOutcome per deal and hands the full list to summarise. The generator and deck are local to
 * each dealOf call, so every call starts from its seeds alone.
 */
#include "tools/stagereport/StageSolve.h"

#include <algorithm>
#include <random>

#include "game/board/BoardDeal.h"

namespace stagereport {

void dealOf(const StageLine& stage, int n, int k, board::Grid& grid)
{
    std::seed_seq seeds{static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(k)};
    std::mt19937 generator(seeds);
    board::Deck deck;
    board::clearGrid(grid);
    board::dealStage(grid, deck, stage.columnCardCount, stage.homeTopNumber,
                     [&] { return static_cast<std::uint32_t>(generator()); });
}

board::SolveTargets targetsOf(const StageLine& stage)
{
    board::SolveTargets targets;
    for (int s = 0; s < board::kSuits; ++s)
        targets[s] = stage.targetNumber[s];
    return targets;
}

namespace {

// Takes its own copy, because sorting reorders it.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // An even count averages the two middle values: 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

StageSummary summarise(int stage, bool playable, const std::vector<DealOutcome>& outcomes)
{
    StageSummary s;
    s.stage = stage;
    s.playable = playable;
    s.deals = static_cast<int>(outcomes.size());
    std::vector<double> lines, ms, positions;
    for (const DealOutcome& o : outcomes) {
        ms.push_back(o.ms);
        positions.push_back(static_cast<double>(o.positions));
        if (o.verdict == board::SolveVerdict::Won) {
            ++s.won;
            lines.push_back(o.lineMoves);
        } else if (o.verdict == board::SolveVerdict::Lost) {
            ++s.lost;
        } else {
            ++s.unknown;
        }
    }
    // Undecided deals stay in the divisor: 3 won, 1 lost and 1 unknown give 0.6.
    s.winnableShare = s.deals ? static_cast<double>(s.won) / s.deals : 0;
    s.medianLineMoves = median(lines);
    s.medianSolveMs = median(ms);
    s.medianPositions = median(positions);
    return s;
}

} // namespace stagereport
