#pragma once
// Crafted stage tables for the stage tests: records from their sixteen values, and a table put
// in place of the asset's.
#include <vector>

#include "game_support.h"
#include "progress/StageRecord.h"

namespace gtest_stage {

// counts: cards per column; targets and homes: per suit, -1 none.
inline StageRecord makeStage(std::vector<int> counts, std::vector<int> targets, std::vector<int> homes)
{
    StageRecord r;
    for (int c = 0; c < 8; ++c)
        r.columnCardCount[c] = counts.at(static_cast<std::size_t>(c));
    for (int s = 0; s < 4; ++s) {
        r.targetNumber[s] = targets.at(static_cast<std::size_t>(s));
        r.homeTopNumber[s] = homes.at(static_cast<std::size_t>(s));
    }
    return r;
}

// A full deal (52 cards into the columns) with these targets.
inline StageRecord fullStage(std::vector<int> targets)
{
    return makeStage({7, 7, 7, 7, 6, 6, 6, 6}, std::move(targets), {-1, -1, -1, -1});
}

inline StageRecord unplayableStage()
{
    StageRecord r;
    r.playable = false;
    return r;
}

inline void useStages(const std::vector<StageRecord>& table)
{
    auto* control = hGameControl::shareInstance();
    control->stageTable = table;
    control->stageCount = static_cast<int>(table.size());
}

// `n` stages of a full deal without targets.
inline std::vector<StageRecord> plainStages(int n) { return std::vector<StageRecord>(n, fullStage({-1, -1, -1, -1})); }

} // namespace gtest_stage
