#pragma once
// Fonts that come after the start: the browser page fetches the fonts of the player's language
// with the page and any other when a text first needs it. The text engine asks whether a chain's
// font is here; for one that is not, which characters it will have (the page's coverage table),
// so that it picks exactly the font it would pick with every font here, asks for that one and
// draws with the best font it has meanwhile. The native builds have every font: no LateFonts.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace text {

class LateFonts {
public:
    virtual ~LateFonts() = default;
    virtual bool here(const std::string& file) = 0;
    // Whether a font that is not here has the character.
    virtual bool covers(const std::string& file, char32_t c) = 0;
    // Fetches it (once; later asks are ignored). On arrival the engine's labels are measured again.
    virtual void request(const std::string& file) = 0;
};

// The characters each font has, as ranges: one line a font, "<file>\t<first>-<last>,..." in hex
// (a single character without "-<last>").
class FontCoverage {
public:
    // Lines that do not parse are skipped with one log line each.
    static FontCoverage parse(const std::string& text);
    static std::string format(const std::map<std::string, std::vector<std::pair<char32_t, char32_t>>>& ranges);
    bool knows(const std::string& file) const { return ranges_.count(file) != 0; }
    bool covers(const std::string& file, char32_t c) const;

private:
    std::map<std::string, std::vector<std::pair<char32_t, char32_t>>> ranges_; // sorted, disjoint
};

} // namespace text
