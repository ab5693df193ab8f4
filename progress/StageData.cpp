#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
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

// Where the text stops being UTF-8 text (a zero byte, or a byte no well-formed character
// starts with); npos when it is all text. A UTF-16 file fails at once: its ASCII letters
// come with zero bytes, its byte-order mark is no UTF-8.
std::size_t firstNonText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0)
            return i;
        if (c < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = eng::decodeUtf8At(text, i).length;
        if (length == 0)
            return i;
        i += length;
    }
    return std::string_view::npos;
}

// One line for all the unplayable stages: a damaged file of a million lines says it once.
void logUnplayable(const std::vector<StageRecord>& table)
{
    constexpr std::size_t kNamed = 8;
    std::size_t count = 0;
    std::string lines;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].playable)
            continue;
        if (++count <= kNamed)
            lines += (count == 1 ? "" : ", ") + std::to_string(i + 1);
    }
    if (count == 0)
        return;
    if (count > kNamed)
        lines += ", ...";
    eng::logWarn("stage", "%zu stage data line%s no playable stage (line%s %s): %s closed", count,
                 count == 1 ? " is" : "s are", count == 1 ? "" : "s", lines.c_str(),
                 count == 1 ? "that stage stays" : "those stages stay");
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

} // namespace

std::vector<StageRecord> parseStageData(const std::string& bytes)
{
    std::vector<StageRecord> table;
    std::size_t lastStageLine = 0; // lines up to here are stages; blank lines after it are not
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3); // a UTF-8 byte-order mark is no part of the first value
    // Bytes in another encoding would still read as stages, of wrong values: none is read.
    if (const std::size_t at = firstNonText(text); at != std::string_view::npos) {
        eng::logWarn("stage", "the stage data is not UTF-8 text (byte 0x%02x at offset %zu): no stage is read",
                     static_cast<unsigned>(static_cast<unsigned char>(text[at])),
                     at + static_cast<std::size_t>(bytes.size() - text.size()));
        return table;
    }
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
    logUnplayable(table);
    return table;
}
