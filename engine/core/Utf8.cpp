/*
 * Decodes one UTF-8 character by taking its length from the lead byte, then gathering six bits
 * from each continuation byte.
 */
#include "engine/core/Utf8.h"

namespace eng {

Utf8Char decodeUtf8At(std::string_view text, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = at(i);
    std::size_t n;
    char32_t cp;
    if (b < 0x80)
        return {1, b};
    // C0 and C1 could only begin overlong forms, so two-byte characters need no later check.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        cp = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        cp = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        cp = b & 0x07u;
    } else {
        return {};
    }
    if (i + n > text.size())
        return {};
    for (std::size_t k = 1; k < n; ++k) {
        if ((at(i + k) & 0xC0u) != 0x80u)
            return {};
        // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (at(i + k) & 0x3Fu);
    }
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool outside = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    if (overlong || outside)
        return {};
    return {n, cp};
}

} // namespace eng
