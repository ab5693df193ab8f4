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

// Whether a deal can carry the values out: every count fits the 19 rows of a column and
// every target and home top is a card number or -1. Counts that do not add up to the deck
// are no fault: the deal fills the columns while cards last.
bool isPlayableStage(const std::vector<int>& v)
{
    if (v.size() < kValuesPerStage)
        return false;
    for (int c = 0; c < 8; ++c)
        if (!inRange(v[c], 0, 19))
            return false;
    for (int i = 8; i < 16; ++i)
        if (!inRange(v[i], -1, 12))
            return false;
    return true;
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

} // namespace

std::vector<StageRecord> parseStageData(const std::string& bytes)
{
    std::vector<StageRecord> table;
    std::size_t lastStageLine = 0; // lines up to here are stages; blank lines after it are not
    std::string_view text = bytes;
    while (text.size() >= 4) {
        std::string_view line = takeUntil(text, '\n');
        std::vector<int> values;
        const bool blank = isBlank(line);
        while (line.size() >= 2)
            values.push_back(eng::atoiSaturating(std::string(takeUntil(line, ','))));
        StageRecord record;
        if (isPlayableStage(values)) {
            for (int c = 0; c < 8; ++c)
                record.columnCardCount[c] = values[c];
            for (int s = 0; s < 4; ++s) {
                record.targetNumber[s] = values[8 + s];
                record.homeTopNumber[s] = values[12 + s];
            }
        } else {
            record.playable = false;
        }
        table.push_back(record);
        if (!blank)
            lastStageLine = table.size();
    }
    table.resize(lastStageLine);
    // Logged once the trailing blank lines are known not to be stages.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!table[i].playable)
            eng::logWarn("stage", "stage data line %zu is no playable stage; stage %zu stays closed", i + 1, i + 1);
    return table;
}
