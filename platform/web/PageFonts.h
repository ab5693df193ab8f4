#pragma once
// The page's fonts as they come: those of the player's language are in the page's files from
// the start (index.html fetches them with the game), any other is fetched by the browser side
// when a text first needs it (the coverage table says which characters each has) and kept in
// the page's build cache, so that a second load and an offline one find it.
#include <set>
#include <string>

#include "platform/text/LateFonts.h"

namespace web {

class PageFonts : public text::LateFonts {
public:
    explicit PageFonts(text::FontCoverage coverage) : coverage_(std::move(coverage)) {}
    bool here(const std::string& file) override;
    bool covers(const std::string& file, char32_t c) override { return coverage_.covers(file, c); }
    void request(const std::string& file) override;

private:
    text::FontCoverage coverage_;
    std::set<std::string> arrived_, requested_;
};

} // namespace web
