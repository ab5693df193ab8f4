#pragma once
// Text labels: a system-font label measured and drawn with the real font, and a number
// label drawn from a character-atlas picture.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace eng {

// Anchor (0.5, 0.5). Content size: the measured text, or the given dimensions (a width wraps
// the text, a height fixes the box and the vertical alignment places the text in it).
class Label : public Node {
public:
    // font: a family name or a font file (asset name or path); empty = the default font
    static RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& font, float size,
                                              Size dimensions = Size(0, 0), TextHAlign h = TextHAlign::Left,
                                              TextVAlign v = TextVAlign::Top);
    bool initWithSystemFont(const std::string& text, const std::string& font, float size, Size dimensions, TextHAlign h,
                            TextVAlign v);
    const char* typeName() const override { return "Label"; }
    void describe(NodeRecordWriter& out) const override;
    void draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color) override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& font);
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return style_.size; }
    void setDimensions(float width, float height);
    void setHorizontalAlignment(TextHAlign h);
    void setVerticalAlignment(TextVAlign v);
    void setTextColor(Color4B c); // same as setColor + setOpacity
    const TextStyle& style() const { return style_; }

protected:
    void relayout(); // re-measures; the texture is re-rendered lazily at draw time
    std::string text_;
    TextStyle style_;
    RefPtr<Texture> rendered_;
    bool dirty_ = true;
    unsigned fontGeneration_ = 0; // the fonts it was measured with
};

// Digits (or any glyphs) from one row of equal cells starting at `firstChar`. Anchor (0, 0)
// like the classic number labels; content size = shown characters x cell size. Characters
// without a cell in the picture are skipped and take no room.
class LabelAtlas : public Node {
public:
    static RefPtr<LabelAtlas> create(const std::string& text, const std::string& file, int cellWidth, int cellHeight,
                                     char firstChar);
    bool initWithString(const std::string& text, const std::string& file, int cellWidth, int cellHeight,
                        char firstChar);
    const char* typeName() const override { return "LabelAtlas"; }
    void describe(NodeRecordWriter& out) const override;
    void draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color) override;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

protected:
    std::string text_, file_;
    RefPtr<Texture> texture_;
    int cellW_ = 0, cellH_ = 0;
    char first_ = '0';
};

} // namespace eng
