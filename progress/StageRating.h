#pragma once
// The star rules of a stage, measured against its limits (StageClear_*): the running display
// of the stage HUD and the stars a won stage earns use different thresholds, so near a limit
// they can disagree (a 300 s stage cleared at 298 s earns the time star the HUD took away).
namespace stagerating {

enum Criterion { Time = 0, Undos = 1, Moves = 2 };
inline constexpr int kCriteria = 3;

// The stage's limit of a criterion: seconds, undos or moves.
int limitOf(Criterion criterion, int stage);

// HUD: the whole percentage of the limit still left, (limit - value) / limit * 100 in single
// precision, truncated toward zero. 100 shows the star, 0 or less takes it away.
int hudPercentLeft(int limit, int value);

// Result: the mission shown for each criterion (its limit - 1) and whether the player's value
// is strictly below it; count is the stars earned, 0..3.
struct ResultStars {
    int mission[kCriteria] = {};
    bool earned[kCriteria] = {};
    int count = 0;
};
ResultStars resultStars(int stage, int time, int undos, int moves);

} // namespace stagerating
