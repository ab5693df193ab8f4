#pragma once
// The stage data text read for the stage report, on the game's own rules (progress' reader,
// which needs the engine's services): one stage a line, 16 values each followed by ','; a line
// with fewer values or a value no deal can carry out keeps its number but is not playable;
// blank lines at the end are no stages; a text that is not UTF-8 gives no stage. Silent: the
// report names the unplayable lines itself.
#include <cstdint>
#include <string>
#include <vector>

namespace stagereport {

struct StageLine {
    std::int32_t columnCardCount[8] = {};
    std::int32_t targetNumber[4] = {-1, -1, -1, -1};
    std::int32_t homeTopNumber[4] = {-1, -1, -1, -1};
    bool playable = true;
};

// Entry k: stage k + 1.
std::vector<StageLine> readStageLines(const std::string& text);

} // namespace stagereport
