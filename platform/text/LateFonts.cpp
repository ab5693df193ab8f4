/*
 * Keeps which characters each font file covers, as sorted ranges of code points, and tells whether
 * a file has a given character. parse() reads one line per file, the name, a tab and hexadecimal
 * ranges, and format() writes that same form. covers() relies on the sorting done while parsing.
 */
#include "platform/text/LateFonts.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"

namespace text {

namespace {

// Six digits are enough for the highest code point, 10FFFF; larger values are refused.
bool parseHex(const std::string& s, char32_t* out)
{
    if (s.empty() || s.size() > 6)
        return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(s.c_str(), &end, 16);
    if (!end || *end || v > 0x10FFFF)
        return false;
    *out = char32_t(v);
    return true;
}

// "41-5a,61" gives the pairs (41, 5a) and (61, 61). One bad item fails the whole list, and parse()
// then drops the line.
bool parseRanges(const std::string& list, std::vector<std::pair<char32_t, char32_t>>* out)
{
    std::istringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto dash = item.find('-');
        char32_t lo = 0, hi = 0;
        if (!parseHex(item.substr(0, dash), &lo))
            return false;
        hi = lo;
        if (dash != std::string::npos && !parseHex(item.substr(dash + 1), &hi))
            return false;
        if (hi < lo)
            return false;
        out->emplace_back(lo, hi);
    }
    std::sort(out->begin(), out->end());
    return !out->empty();
}

} // namespace

FontCoverage FontCoverage::parse(const std::string& text)
{
    FontCoverage coverage;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        const auto tab = line.find('\t');
        std::vector<std::pair<char32_t, char32_t>> ranges;
        if (tab == std::string::npos || tab == 0 || !parseRanges(line.substr(tab + 1), &ranges)) {
            eng::logWarn("font", "font coverage line %d does not parse; skipped", number);
            continue;
        }
        // When a file is listed twice, the later line replaces the earlier one.
        coverage.ranges_[line.substr(0, tab)] = std::move(ranges);
    }
    return coverage;
}

std::string FontCoverage::format(const std::map<std::string, std::vector<std::pair<char32_t, char32_t>>>& ranges)
{
    std::ostringstream out;
    out << std::hex;
    for (const auto& [file, list] : ranges) {
        out << file << '\t';
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The cast makes the stream print a number, which it does not do for a char32_t.
            out << (i ? "," : "") << std::uint32_t(list[i].first);
            if (list[i].second != list[i].first)
                out << '-' << std::uint32_t(list[i].second);
        }
        out << '\n';
    }
    return out.str();
}

bool FontCoverage::covers(const std::string& file, char32_t c) const
{
    const auto found = ranges_.find(file);
    if (found == ranges_.end())
        return false;
    const auto& list = found->second;
    // Lands just past the last range that starts at or before c, so the one before it is the only
    // candidate; ranges must therefore not overlap. With 41-5a and 61-7a, 62 is found in the
    // second, while 5b is checked against 41-5a and fails.
    auto it = std::upper_bound(list.begin(), list.end(), std::make_pair(c, char32_t(0x10FFFF)));
    return it != list.begin() && std::prev(it)->second >= c;
}

} // namespace text
