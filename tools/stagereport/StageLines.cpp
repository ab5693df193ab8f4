/*
 * Turns the stage data text into a table with an entry for each line read. readStageLines() first
 * checks the encoding, then cuts off lines and fields with takeUntil(), converts them with
 * readInt() and lets playableValues() decide whether the line can be dealt. The work is done on
 * views into the caller's string, but the entries hold plain numbers and do not depend on it
 * afterwards.
 */
#include "tools/stagereport/StageLines.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "engine/core/Utf8.h"

namespace stagereport {

namespace {

constexpr int kValuesPerStage = 16;

std::string_view takeUntil(std::string_view& text, char sep)
{
    // Without a separator the whole rest is returned and text becomes empty, which is what ends
    // the loops that call this.
    const std::size_t at = text.find(sep);
    const std::string_view head = text.substr(0, at);
    text.remove_prefix(at == std::string_view::npos ? text.size() : at + 1);
    return head;
}

// Leading blanks, a sign, digits; the rest ignored; held to the int range (as the game reads).
int readInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The negative limit is one larger, 2147483648, which needs more than an int. Clamping after
    // each digit also keeps value * 10 small, so no run of digits can overflow.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), limit);
    return static_cast<int>(negative ? -value : value);
}

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool playableValues(const std::vector<int>& v)
{
    // Must come first, as the loops index up to 15. Values beyond the sixteenth are accepted and
    // ignored.
    if (v.size() < kValuesPerStage)
        return false;
    for (int c = 0; c < 8; ++c)
        if (!inRange(v[c], 0, 19))
            return false;
    for (int i = 8; i < kValuesPerStage; ++i)
        if (!inRange(v[i], -1, 12))
            return false;
    return true;
}

bool isText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0)
            return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = eng::decodeUtf8At(text, i).length;
        // A length of 0 would leave i where it is, and the loop would never end.
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

} // namespace

std::vector<StageLine> readStageLines(const std::string& bytes)
{
    std::vector<StageLine> table;
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (!isText(text))
        return table;
    std::size_t lastStageLine = 0;
    // A tail shorter than four bytes holds no stage (the game's reader stops there too).
    while (text.size() >= 4) {
        std::string_view line = takeUntil(text, '\n');
        const bool blank = isBlank(line);
        std::vector<int> values;
        // A single leftover character is not read: "4,5" gives only 4, while "4,5," gives both.
        // This also passes over the '\r' of a Windows line end after the last comma.
        while (line.size() >= 2)
            values.push_back(readInt(takeUntil(line, ',')));
        StageLine stage;
        if (playableValues(values)) {
            for (int c = 0; c < 8; ++c)
                stage.columnCardCount[c] = values[c];
            for (int s = 0; s < 4; ++s) {
                stage.targetNumber[s] = values[8 + s];
                stage.homeTopNumber[s] = values[12 + s];
            }
        } else {
            stage.playable = false;
        }
        table.push_back(stage);
        if (!blank)
            lastStageLine = table.size();
    }
    // Only blank lines after the last non-blank one are cut off; one in the middle stays as an
    // unplayable entry, so later stages keep their numbers.
    table.resize(lastStageLine);
    return table;
}

} // namespace stagereport
