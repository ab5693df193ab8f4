#pragma once
// One stage of the stage data file: cards per column, the mission's target number per suit
// (-1 none) and the number already home per suit (-1 empty home cell). Stage n uses record n - 1.
#include <cstdint>
#include <string>
#include <vector>

struct StageRecord {
    std::int32_t columnCardCount[8] = {};
    std::int32_t targetNumber[4] = {-1, -1, -1, -1};
    std::int32_t homeTopNumber[4] = {-1, -1, -1, -1};
};

// Reads the stage data text: one stage a line, 16 values each followed by ','. A line with
// fewer than 16 values or a value out of range (column counts 0..19, targets and home tops
// -1..12) is skipped with one log line.
std::vector<StageRecord> parseStageData(const std::string& text);
