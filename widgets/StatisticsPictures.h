#pragma once
// The two pictures of the statistics screen, built of colour rectangles so that they scale with
// the screen: the times of the last won games as bars (the best one gold with a star above), and
// the stars of each stage page as a strip of cells filled to the share of stars earned there.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace widgets {

// Tags of the rectangles inside the pictures, for tests and the driver's dump.
inline constexpr int kTimeBarTag = 901;
inline constexpr int kBestBarTag = 902;
inline constexpr int kPageCellTag = 903; // the filled part of a page's cell
// Stages a page of the stage select shows.
inline constexpr int kStagesPerPage = 16;

// A node of `size` (anchored at its lower-left corner) holding one bar per time, oldest left;
// the tallest bar is the longest time. Null with no times.
eng::RefPtr<eng::Node> makeTimeBars(const std::vector<int>& seconds, eng::Size size);
// The index of the best (shortest; the newest of equal ones) time; -1 with none.
int bestTimeIndex(const std::vector<int>& seconds);

// A node of `size` holding one cell per stage page of `stageCount` stages; `stars[k]` are the
// best stars of stage k + 1 (0..3; others count as 0).
eng::RefPtr<eng::Node> makeStageStrip(const std::vector<int>& stars, int stageCount, eng::Size size);
// The share 0..1 of the stars page `page` (from 0) holds.
float pageStarShare(const std::vector<int>& stars, int stageCount, int page);

} // namespace widgets
