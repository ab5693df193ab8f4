#include <string>

#include "engine/core/Log.h"
#include "engine/services/Value.h"
#include "progress/StageRecord.h"

namespace {

constexpr int kValuesPerStage = 16;

// Takes the text up to (not including) the first `sep` and removes it and the separator.
std::string takeUntil(std::string& text, char sep)
{
    std::size_t at = text.find(sep);
    std::string head = text.substr(0, at);
    text.erase(0, at == std::string::npos ? text.size() : at + 1);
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

bool isBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

} // namespace

std::vector<StageRecord> parseStageData(const std::string& bytes)
{
    std::vector<StageRecord> table;
    std::size_t lastStageLine = 0; // lines up to here are stages; blank lines after it are not
    std::string text = bytes;
    while (text.size() >= 4) {
        std::string line = takeUntil(text, '\n');
        std::vector<int> values;
        const bool blank = isBlank(line);
        while (line.size() >= 2)
            values.push_back(eng::atoiSaturating(takeUntil(line, ',')));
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
