#pragma once
// Measures, lays out and renders text with real fonts. The platform installs one at start
// (FontManager::setTextEngine); the desktop and headless backends share one.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Texture;

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
    std::string font; // a family name or a font file path; empty = the application's default font
    float size = 20;
    float width = 0;  // wrap width in design units; 0 = no wrapping
    float height = 0; // box height; 0 = fit the text
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
};

class TextEngine {
public:
    virtual ~TextEngine() = default;
    // The size of the laid-out text in design units ("\n" breaks lines).
    virtual Size measure(const std::string& utf8, const TextStyle& style) = 0;
    // The lines the text is laid out in ("\n" breaks; a width wraps at word boundaries, or
    // between any two characters of Chinese, Japanese, Korean and Thai text).
    virtual std::vector<std::string> layoutLines(const std::string& utf8, const TextStyle& style) = 0;
    // White text on transparent pixels, the size of measure(); tinted when drawn.
    virtual RefPtr<Texture> render(const std::string& utf8, const TextStyle& style) = 0;
    // The fonts tried for a font name, in order (font files where fonts are files).
    virtual std::vector<std::string> chainFor(const std::string& font) = 0;
    // The font a string is drawn with: the first of the chain that has all of its
    // characters, else the one that has the most. Empty when no font can be opened.
    virtual std::string fontFileFor(const std::string& utf8, const std::string& font, float size) = 0;
};

} // namespace eng
