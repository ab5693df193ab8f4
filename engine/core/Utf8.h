#pragma once
// Reading UTF-8 one character at a time, for the places that keep or replace what is not.
#include <cstddef>
#include <string_view>

namespace eng {

struct Utf8Char {
    std::size_t length = 0; // bytes, 1 to 4; 0: no well-formed character starts here
    char32_t codePoint = 0;
};

// The character that starts at text[i] (i < text.size()). Length 0 for a stray or missing
// continuation byte, an overlong form, a surrogate or a code point above U+10FFFF.
Utf8Char decodeUtf8At(std::string_view text, std::size_t i);

} // namespace eng
