/*
 * Writes font answers as tab-separated text, reads them back, and answers font requests from them.
 * RecordingFontLocator passes requests to another locator and keeps what was found; its entries go
 * through formatFontTable and parseFontTable to TableFontLocator, which searches them without
 * asking the system. An entry is identified by kind, family and language together.
 */
#include "platform/text/FontTable.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"

namespace text {

namespace {

constexpr const char* kAnyFamily = "*";

// Empty fields are kept, so that positions stay fixed: "a", two tabs and "b" give "a", "" and "b".
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

} // namespace

// Nothing is escaped, so a family or file name must hold no tab or line break.
std::string formatFontTable(const std::vector<FontTableEntry>& entries)
{
    std::ostringstream out;
    for (const FontTableEntry& e : entries)
        out << (e.installedOnly ? "installed" : "match") << '\t' << e.family << '\t' << (e.lang.empty() ? "-" : e.lang)
            << '\t' << e.face.file << '\t' << e.face.index << '\n';
    return out.str();
}

std::vector<FontTableEntry> parseFontTable(const std::string& text)
{
    std::vector<FontTableEntry> entries;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = splitTabs(line);
        char* end = nullptr;
        // Without exactly five fields the index is -1 and the line is refused below. The end
        // pointer catches trailing characters, as in "2x".
        const long index = f.size() == 5 ? std::strtol(f[4].c_str(), &end, 10) : -1;
        if (f.size() != 5 || (f[0] != "match" && f[0] != "installed") || f[1].empty() || f[3].empty() || index < 0 ||
            !end || *end) {
            eng::logWarn("font", "font table line %d does not parse; skipped", number);
            continue;
        }
        entries.push_back({f[0] == "installed", f[1], f[2] == "-" ? std::string() : f[2], {f[3], int(index)}});
    }
    return entries;
}

// Names are compared exactly, case included, and the first fitting entry wins.
const FontTableEntry* TableFontLocator::find(bool installedOnly, const std::string& family,
                                             const std::string& lang) const
{
    for (const FontTableEntry& e : entries_)
        if (e.installedOnly == installedOnly && e.family == family && e.lang == lang)
            return &e;
    return nullptr;
}

bool TableFontLocator::match(const std::string& family, const char* lang, FontFace* out)
{
    const std::string language = lang ? lang : "";
    const FontTableEntry* e = find(false, family, language);
    // The any-family entry stands in only when no language was asked for. It says nothing about
    // coverage, so an unlisted pair of family and language gives false.
    if (!e && language.empty())
        e = find(false, kAnyFamily, "");
    if (!e)
        return false;
    *out = e->face;
    return true;
}

bool TableFontLocator::matchInstalled(const std::string& family, FontFace* out)
{
    const FontTableEntry* e = find(true, family, "");
    if (!e)
        return false;
    *out = e->face;
    return true;
}

void RecordingFontLocator::keep(FontTableEntry entry)
{
    // Compares the question and not the face, so a repeated request leaves the first answer in
    // place.
    auto same = [&](const FontTableEntry& e) {
        return e.installedOnly == entry.installedOnly && e.family == entry.family && e.lang == entry.lang;
    };
    if (std::none_of(entries_.begin(), entries_.end(), same))
        entries_.push_back(std::move(entry));
}

bool RecordingFontLocator::match(const std::string& family, const char* lang, FontFace* out)
{
    // Only answers that were found are recorded; a failed request leaves no entry.
    if (!inner_.match(family, lang, out))
        return false;
    keep({false, family, lang ? lang : "", *out});
    return true;
}

bool RecordingFontLocator::matchInstalled(const std::string& family, FontFace* out)
{
    if (!inner_.matchInstalled(family, out))
        return false;
    keep({true, family, "", *out});
    return true;
}

void RecordingFontLocator::recordFallback()
{
    FontFace face;
    // If the inner locator has no font at all, no any-family entry is made.
    if (inner_.match("", nullptr, &face))
        keep({false, kAnyFamily, "", face});
}

} // namespace text
