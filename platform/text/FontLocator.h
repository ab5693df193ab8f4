#pragma once
// Where the text engine finds the font files for a family name: fontconfig on the machine
// (FontconfigLocator), a table made from fontconfig's answers in the browser page.
#include <string>

namespace text {

struct FontFace {
    std::string file;
    int index = 0; // the face in a collection (.ttc)
    bool operator==(const FontFace&) const = default;
};

class FontLocator {
public:
    virtual ~FontLocator() = default;
    // The font drawn for a family: the family itself or its substitute (always some font when
    // any is installed). With a language, the best such font that covers that language.
    virtual bool match(const std::string& family, const char* lang, FontFace* out) = 0;
    // Only a font of exactly that family.
    virtual bool matchInstalled(const std::string& family, FontFace* out) = 0;
};

} // namespace text
