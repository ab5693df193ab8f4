#pragma once
// Font files from fontconfig, started on first use and finished at exit.
#include "platform/text/FontLocator.h"

namespace text {

class FontconfigLocator : public FontLocator {
public:
    bool match(const std::string& family, const char* lang, FontFace* out) override;
    bool matchInstalled(const std::string& family, FontFace* out) override;
};

} // namespace text
