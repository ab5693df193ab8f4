// The star rules of a stage: the HUD's running display against the stars a won stage earns.
// They share the limits but not the thresholds, so near a limit they disagree.
#include <gtest/gtest.h>

#include <vector>

#include "progress/StageRating.h"

using stagerating::Criterion;

namespace {

struct StarCase {
    const char* what;
    int stage;
    Criterion criterion;
    int value;
    int hudPercent;  // what the HUD's bar shows; 0 or less: the HUD has taken a star
    bool resultStar; // the row's star on the stage result
};

} // namespace

TEST(StageRating, HudAndResultThresholdsTable)
{
    const std::vector<StarCase> table = {
        // Stage 20: 300 s, 16 undos, 108 moves; the mission column shows 04:59, 15 and 107.
        {"time 297 of 300", 20, stagerating::Time, 297, 1, true},
        {"time 298 of 300: HUD star gone, result star earned", 20, stagerating::Time, 298, 0, true},
        {"time 299 of 300", 20, stagerating::Time, 299, 0, false},
        {"undos 14 of 16", 20, stagerating::Undos, 14, 12, true},
        {"undos 15 of 16: HUD keeps it, result does not", 20, stagerating::Undos, 15, 6, false},
        {"undos 16 of 16", 20, stagerating::Undos, 16, 0, false},
        {"moves 106 of 108", 20, stagerating::Moves, 106, 1, true},
        {"moves 107 of 108", 20, stagerating::Moves, 107, 0, false},
        // Where the HUD's time star goes for each time band.
        {"time 237 of 240", 1, stagerating::Time, 237, 1, true},
        {"time 238 of 240", 1, stagerating::Time, 238, 0, true},
        {"time 178 of 180", 400, stagerating::Time, 178, 1, true},
        {"time 179 of 180", 400, stagerating::Time, 179, 0, false},
        {"time 356 of 360", 9, stagerating::Time, 356, 1, true},
        {"time 357 of 360", 9, stagerating::Time, 357, 0, true},
        // Undo and move stars of the HUD go when the count reaches the limit (or 1 below it).
        {"undos 1 of 2", 481, stagerating::Undos, 1, 50, false},
        {"undos 2 of 2", 481, stagerating::Undos, 2, 0, false},
        {"undos 0 of 2", 481, stagerating::Undos, 0, 100, true},
        {"moves 64 of 65", 1, stagerating::Moves, 64, 1, false},
        {"moves 65 of 65", 1, stagerating::Moves, 65, 0, false},
        {"moves 140 of 142", 100, stagerating::Moves, 140, 1, true},
        {"moves 141 of 142", 100, stagerating::Moves, 141, 0, false},
        {"moves 0", 100, stagerating::Moves, 0, 100, true},
        {"time beyond the limit", 20, stagerating::Time, 5999, -1899, false},
    };
    for (const StarCase& c : table) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(stagerating::hudPercentLeft(stagerating::limitOf(c.criterion, c.stage), c.value), c.hudPercent);
        int values[3] = {0, 0, 0};
        values[c.criterion] = c.value;
        const auto stars = stagerating::resultStars(c.stage, values[0], values[1], values[2]);
        EXPECT_EQ(stars.earned[c.criterion], c.resultStar);
    }
}

TEST(StageRating, TheResultCountsOneStarACriterionAndShowsTheLimitLessOne)
{
    struct Case {
        int time, undos, moves, stars;
    };
    for (const Case& c : std::vector<Case>{{298, 14, 106, 3},
                                           {299, 14, 106, 2},
                                           {298, 15, 106, 2},
                                           {298, 14, 107, 2},
                                           {299, 15, 107, 0},
                                           {0, 0, 0, 3}}) {
        const auto r = stagerating::resultStars(20, c.time, c.undos, c.moves);
        EXPECT_EQ(r.count, c.stars) << c.time << " s, " << c.undos << " undos, " << c.moves << " moves";
        EXPECT_EQ(r.mission[0], 299);
        EXPECT_EQ(r.mission[1], 15);
        EXPECT_EQ(r.mission[2], 107);
    }
}
