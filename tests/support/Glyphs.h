#pragma once
// Whether a font file has every character of a text (blanks and line breaks aside): a string
// drawn with it shows no missing-glyph boxes.
#include <SDL2/SDL_ttf.h>

#include <string>

#include "engine/render/Font.h"

namespace vtest {

inline bool fontHasEveryCharacter(const std::string& file, const std::string& text)
{
    if (!TTF_WasInit() && TTF_Init() != 0)
        return false;
    TTF_Font* font = TTF_OpenFont(file.c_str(), 20);
    if (!font)
        return false;
    bool all = true;
    for (char32_t c : eng::decodeUtf8(text))
        if (c != '\n' && c != ' ' && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
            all = false;
    TTF_CloseFont(font);
    return all;
}

} // namespace vtest
