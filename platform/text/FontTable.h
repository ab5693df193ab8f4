#pragma once
// A table of a locator's answers, so that the browser page finds the very fonts the machine
// that built it found: the build records what fontconfig answers for the application's font
// names (RecordingFontLocator), copies those files into the page, and the page answers from
// the table (TableFontLocator). One line an answer, fields separated by tabs:
//   match <family> <language or -> <file> <index>      (family * = any other family)
//   installed <family> - <file> <index>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/FontLocator.h"

namespace text {

struct FontTableEntry {
    bool installedOnly = false; // matchInstalled, else match
    std::string family;         // "*": what any family not listed gets
    std::string lang;           // empty: none
    FontFace face;
};

std::string formatFontTable(const std::vector<FontTableEntry>& entries);
// Lines that do not parse are skipped with one log line each.
std::vector<FontTableEntry> parseFontTable(const std::string& text);

class TableFontLocator : public FontLocator {
public:
    explicit TableFontLocator(std::vector<FontTableEntry> entries) : entries_(std::move(entries)) {}
    bool match(const std::string& family, const char* lang, FontFace* out) override;
    bool matchInstalled(const std::string& family, FontFace* out) override;

private:
    const FontTableEntry* find(bool installedOnly, const std::string& family, const std::string& lang) const;
    std::vector<FontTableEntry> entries_;
};

// Asks another locator and keeps each answer found.
class RecordingFontLocator : public FontLocator {
public:
    explicit RecordingFontLocator(FontLocator& inner) : inner_(inner) {}
    bool match(const std::string& family, const char* lang, FontFace* out) override;
    bool matchInstalled(const std::string& family, FontFace* out) override;
    // What any family not asked about gets: the inner locator's answer for no family at all.
    void recordFallback();
    const std::vector<FontTableEntry>& entries() const { return entries_; }

private:
    void keep(FontTableEntry entry);
    FontLocator& inner_;
    std::vector<FontTableEntry> entries_;
};

} // namespace text
