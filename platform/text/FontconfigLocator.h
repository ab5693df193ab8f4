#pragma once
// Font files from fontconfig, started on first use (or by prepareFontconfig) and finished at
// exit. Answers are remembered for the run: fontconfig's set of fonts does not change meanwhile.
#include <string>
#include <utility>
#include <vector>

#include "platform/text/FontLocator.h"

namespace text {

class FontconfigLocator : public FontLocator {
public:
    bool match(const std::string& family, const char* lang, FontFace* out) override;
    bool matchInstalled(const std::string& family, FontFace* out) override;
};

// Starts fontconfig on a thread of its own and asks it for these (family, language) fonts, so
// that a program that opens a window meanwhile finds them ready; the first use waits for it.
void prepareFontconfig(std::vector<std::pair<std::string, std::string>> fonts);

} // namespace text
