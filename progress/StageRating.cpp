/*
 * Rates a player's time, undos and moves against the stage limits hGameControl gives, as a
 * percentage left or as earned stars.
 */
#include "progress/StageRating.h"

#include "progress/hGameControl.h"

namespace stagerating {

int limitOf(Criterion criterion, int stage)
{
    switch (criterion) {
    case Time:
        return hGameControl::StageClear_TimeCount(stage);
    case Undos:
        return hGameControl::StageClear_UndoNumber(stage);
    case Moves:
        return hGameControl::StageClear_MoveCount(stage);
    }
    return 0;
}

int hudPercentLeft(int limit, int value)
{
    // Also keeps a limit of 0 out of the division below.
    if (limit <= 0)
        return 0;
    // float, not double: at 297 s of 300 the product rounds to exactly 1.
    const float p = static_cast<float>(limit - value) / static_cast<float>(limit) * 100.0f;
    return static_cast<int>(p);
}

ResultStars resultStars(int stage, int time, int undos, int moves)
{
    ResultStars out;
    const int values[kCriteria] = {time, undos, moves};
    // The values stand in Criterion order, so c indexes both. A limit of 300 gives mission 299:
    // 298 earns the star, 299 does not.
    for (int c = 0; c < kCriteria; ++c) {
        out.mission[c] = limitOf(static_cast<Criterion>(c), stage) - 1;
        out.earned[c] = values[c] < out.mission[c];
        out.count += out.earned[c] ? 1 : 0;
    }
    return out;
}

} // namespace stagerating
