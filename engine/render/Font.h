#pragma once
// Fonts: game font names map to installed fonts through fontconfig; a string is drawn with
// the first font of the chain that has all of its characters (Latin, Cyrillic, Korean,
// Japanese, Chinese, Thai, Devanagari, Vietnamese).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Texture;

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
    std::string font = "Helvetica"; // a family name or a font file path
    float size = 20;
    float width = 0;  // wrap width in design units; 0 = no wrapping
    float height = 0; // box height; 0 = fit the text
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
};

class FontManager {
public:
    static FontManager* getInstance();
    // The size of the laid-out text in design units ("\n" breaks lines).
    Size measure(const std::string& utf8, const TextStyle& style);
    // White text on transparent pixels, the size of measure(); tinted when drawn.
    RefPtr<Texture> render(const std::string& utf8, const TextStyle& style);
    // The font files tried for a name, in order.
    std::vector<std::string> chainFor(const std::string& name);
    // The font file a string is drawn with: the first of the chain that has all of its
    // characters, else the one that has the most. Empty when no font can be opened.
    std::string fontFileFor(const std::string& utf8, const std::string& name, float size = 20);
    // The lines the text is laid out in ("\n" breaks; a width wraps at word boundaries,
    // or between any two characters of Chinese, Japanese, Korean and Thai text).
    std::vector<std::string> layoutLines(const std::string& utf8, const TextStyle& style);
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& utf8);
std::string encodeUtf8(const std::vector<char32_t>& codePoints);

} // namespace eng
