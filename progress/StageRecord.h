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
    // False for a line no deal can carry out: it keeps its place, so every later line keeps
    // its stage number (stage results are stored by number), but the stage cannot be opened.
    bool playable = true;
};

// Reads the stage data text: one stage a line, 16 values each followed by ','. Every line is
// a stage, blank lines at the end of the text aside. A line with fewer than 16 values or a
// value no deal can carry out (column counts 0..19, targets and home tops -1..12) is kept as
// an unplayable stage; one log line names them all. Counts that deal more or fewer cards than
// the deck holds are played as written. A text that is not UTF-8 (a UTF-16 file, a zero byte)
// gives no stage, with one log line; a UTF-8 byte-order mark is skipped.
std::vector<StageRecord> parseStageData(const std::string& text);
