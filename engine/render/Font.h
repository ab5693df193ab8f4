#pragma once
// Text for labels: the engine's front to the text engine the platform installs. Font names
// map to installed fonts there; a string is drawn with the first font of the chain that has
// all of its characters (Latin, Cyrillic, Korean, Japanese, Chinese, Thai, Devanagari,
// Vietnamese).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/TextEngine.h"

namespace eng {

class FontManager {
public:
    static FontManager* getInstance();
    ~FontManager();
    void setTextEngine(std::unique_ptr<TextEngine> engine);
    TextEngine* textEngine() const { return engine_.get(); }
    // The font of a style without one (the application's identity).
    void setDefaultFont(const std::string& font) { defaultFont_ = font; }
    const std::string& defaultFont() const { return defaultFont_; }
    // A font came after labels were measured (the browser page fetches fonts as texts need
    // them): labels measure and draw again, each when it is next drawn.
    void fontsArrived() { ++generation_; }
    unsigned generation() const { return generation_; }

    // What the text engine answers, with the default font filled in. Without an engine:
    // one log line, then no size, no pixels and no fonts.
    Size measure(const std::string& utf8, const TextStyle& style);
    RefPtr<Texture> render(const std::string& utf8, const TextStyle& style);
    std::vector<std::string> chainFor(const std::string& font);
    std::string fontFileFor(const std::string& utf8, const std::string& font, float size = 20);
    std::vector<std::string> layoutLines(const std::string& utf8, const TextStyle& style);

private:
    TextEngine* engineOrLog();
    TextStyle withFont(const TextStyle& style) const;
    const std::string& fontOrDefault(const std::string& font) const { return font.empty() ? defaultFont_ : font; }

    Installed<TextEngine> engine_;
    std::string defaultFont_;
    unsigned generation_ = 0;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& utf8);
std::string encodeUtf8(const std::vector<char32_t>& codePoints);

} // namespace eng
