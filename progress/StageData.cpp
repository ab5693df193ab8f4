#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/services/Value.h"
#include "progress/StageRecord.h"

namespace {

constexpr int kValuesPerStage = 16;

// Takes the text up to (not including) the first `sep` and drops it and the separator from
// the front of `text`: a view moves forward, so reading the file is linear in its size.
std::string_view takeUntil(std::string_view& text, char sep)
{
    const std::size_t at = text.find(sep);
    const std::string_view head = text.substr(0, at);
    text.remove_prefix(at == std::string_view::npos ? text.size() : at + 1);
    return head;
}

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Whether the values make a stage the deal can carry out: counts and numbers in range and
// exactly the cards that are not home dealt into the columns.
bool isPlayableStage(const std::vector<int>& v)
{
    int dealt = 0, home = 0;
    for (int c = 0; c < 8; ++c) {
        if (!inRange(v[c], 0, 19))
            return false;
        dealt += v[c];
    }
    for (int i = 8; i < 16; ++i)
        if (!inRange(v[i], -1, 12))
            return false;
    for (int s = 0; s < 4; ++s)
        home += v[12 + s] + 1;
    return dealt + home == 52;
}

} // namespace

std::vector<StageRecord> parseStageData(const std::string& bytes)
{
    std::vector<StageRecord> table;
    std::string_view text = bytes;
    int lineNumber = 0;
    while (text.size() >= 4) {
        std::string_view line = takeUntil(text, '\n');
        ++lineNumber;
        std::vector<int> values;
        while (line.size() >= 2)
            values.push_back(eng::atoiSaturating(std::string(takeUntil(line, ','))));
        if (values.size() < kValuesPerStage || !isPlayableStage(values)) {
            eng::logWarn("stage", "stage data line %d skipped: %zu values, not a playable stage", lineNumber,
                         values.size());
            continue;
        }
        StageRecord record;
        for (int c = 0; c < 8; ++c)
            record.columnCardCount[c] = values[c];
        for (int s = 0; s < 4; ++s) {
            record.targetNumber[s] = values[8 + s];
            record.homeTopNumber[s] = values[12 + s];
        }
        table.push_back(record);
    }
    return table;
}
