#pragma once
// Font files from fontconfig, started on first use and finished at exit.
#include "platform/sdl/render/FontLocator.h"

namespace sdl {

class FontconfigLocator : public FontLocator {
public:
    bool match(const std::string& family, const char* lang, FontFace* out) override;
    bool matchInstalled(const std::string& family, FontFace* out) override;
};

} // namespace sdl
