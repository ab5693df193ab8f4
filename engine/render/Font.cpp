#include "engine/render/Font.h"

#include "engine/render/Texture.h"

namespace eng {

std::vector<char32_t> decodeUtf8(const std::string& s)
{
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = i + std::size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((b & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (b & 0x3F);
        }
        static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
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
