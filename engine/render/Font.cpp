/*
 * Converts between UTF-8 and code points, and fronts the installed text engine. Each text request
 * fetches the engine through engineOrLog, fills in the default font when the name is empty, and
 * forwards the call; without an engine it returns an empty or null result instead of failing.
 */
#include "engine/render/Font.h"

#include "engine/core/Utf8.h"
#include "engine/render/Texture.h"

namespace eng {

std::vector<char32_t> decodeUtf8(const std::string& s)
{
    std::vector<char32_t> out;
    // The byte count is an upper bound, since each pass consumes at least one byte and adds one
    // code point.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char c = decodeUtf8At(s, i);
        out.push_back(c.length ? c.codePoint : 0xFFFD);
        // A zero length marks bytes that did not decode; stepping over one of them keeps the loop
        // moving and lets decoding resume at the next byte.
        i += c.length ? c.length : 1;
    }
    return out;
}

std::string encodeUtf8(const std::vector<char32_t>& cps)
{
    std::string out;
    for (char32_t c : cps) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // The lead byte carries the top bits and each following byte six more: U+00E9 becomes
            // 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

FontManager* FontManager::getInstance()
{
    static FontManager manager;
    return &manager;
}

FontManager::~FontManager() = default;

void FontManager::setTextEngine(std::unique_ptr<TextEngine> engine) { engine_.set(std::move(engine)); }

TextEngine* FontManager::engineOrLog()
{
    return engine_.getOrLog("font", "no text engine installed: text is neither measured nor drawn");
}

TextStyle FontManager::withFont(const TextStyle& style) const
{
    // Works on a copy, so the caller's style keeps its empty font and picks up a default that is
    // changed later.
    TextStyle s = style;
    s.font = fontOrDefault(style.font);
    return s;
}

Size FontManager::measure(const std::string& utf8, const TextStyle& style)
{
    TextEngine* e = engineOrLog();
    return e ? e->measure(utf8, withFont(style)) : Size();
}

RefPtr<Texture> FontManager::render(const std::string& utf8, const TextStyle& style)
{
    TextEngine* e = engineOrLog();
    // A null texture is the result without an engine, so callers must test for it.
    return e ? e->render(utf8, withFont(style)) : nullptr;
}

std::vector<std::string> FontManager::chainFor(const std::string& font)
{
    TextEngine* e = engineOrLog();
    return e ? e->chainFor(fontOrDefault(font)) : std::vector<std::string>();
}

std::string FontManager::fontFileFor(const std::string& utf8, const std::string& font, float size)
{
    TextEngine* e = engineOrLog();
    return e ? e->fontFileFor(utf8, fontOrDefault(font), size) : std::string();
}

std::vector<std::string> FontManager::layoutLines(const std::string& utf8, const TextStyle& style)
{
    TextEngine* e = engineOrLog();
    return e ? e->layoutLines(utf8, withFont(style)) : std::vector<std::string>();
}

} // namespace eng
