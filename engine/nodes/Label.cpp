/*
 * Measures text as soon as the text or its style changes, but renders pixels only when the label
 * is drawn. The setters ignore values that change nothing, store the others and call relayout(),
 * which updates the content size and marks the texture dirty. The next draw() with text renders
 * again into the same texture object. Changed fonts are noticed in draw() by comparing the font
 * manager's generation with the one stored at the last measurement.
 */
#include "engine/nodes/Label.h"

#include <algorithm>

#include "engine/core/NodeRecordWriter.h"
#include "engine/render/DrawList.h"

namespace eng {

RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size, Size dimensions,
                                          TextHAlign h, TextVAlign v)
{
    return adoptInit(new (std::nothrow) Label(), &Label::initWithSystemFont, text, font, size, dimensions, h, v);
}

bool Label::initWithSystemFont(const std::string& text, const std::string& font, float size, Size dimensions,
                               TextHAlign h, TextVAlign v)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    style_.font = font; // empty: the application's default font
    // Zero, negative and NaN sizes all fail the comparison and become 12.
    style_.size = size > 0 ? size : 12;
    style_.width = dimensions.width > 0 ? dimensions.width : 0;
    style_.height = dimensions.height > 0 ? dimensions.height : 0;
    style_.hAlign = h;
    style_.vAlign = v;
    relayout();
    return true;
}

void Label::relayout()
{
    // Measuring only: the pixels are rendered when the label is next drawn.
    fontGeneration_ = FontManager::getInstance()->generation();
    setContentSize(FontManager::getInstance()->measure(text_, style_));
    dirty_ = true;
}

void Label::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

void Label::setSystemFontName(const std::string& font)
{
    // Unlike at init, an empty name is ignored, so this setter can't bring back the default font.
    if (font == style_.font || font.empty())
        return;
    style_.font = font;
    relayout();
}

void Label::setSystemFontSize(float size)
{
    // Written as !(size > 0) so that NaN is refused as well; the current size then stays.
    if (size == style_.size || !(size > 0))
        return;
    style_.size = size;
    relayout();
}

void Label::setDimensions(float width, float height)
{
    width = width > 0 ? width : 0; // also NaN
    height = height > 0 ? height : 0;
    if (width == style_.width && height == style_.height)
        return;
    style_.width = width;
    style_.height = height;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlign h)
{
    if (h == style_.hAlign)
        return;
    style_.hAlign = h;
    relayout();
}

void Label::setVerticalAlignment(TextVAlign v)
{
    if (v == style_.vAlign)
        return;
    style_.vAlign = v;
    relayout();
}

void Label::setTextColor(Color4B c)
{
    setColor(Color3B(c.r, c.g, c.b));
    setOpacity(c.a);
}

void Label::describe(NodeRecordWriter& out) const
{
    Node::describe(out);
    out.writeString("text", text_);
}

void Label::draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color)
{
    if (text_.empty())
        return;
    // Must come before the dirty check: relayout() sets dirty_, so the text is rendered with the
    // new fonts in this same draw.
    if (fontGeneration_ != FontManager::getInstance()->generation())
        relayout();
    if (dirty_ || !rendered_) {
        RefPtr<Texture> fresh = FontManager::getInstance()->render(text_, style_);
        // dirty_ is left as it was, so a failed render is tried again at the next draw.
        if (!fresh)
            return;
        // Keep the texture's identity so backends re-upload in place (version bump).
        if (rendered_)
            rendered_->replacePixels(fresh->width(), fresh->height(), fresh->pixels());
        else
            rendered_ = fresh;
        dirty_ = false;
    }
    // For a content height of 40 and a texture height of 30, the quad below starts at y = 10 and
    // ends at 40.
    const float w = float(rendered_->width()), h = float(rendered_->height());
    if (w <= 0 || h <= 0)
        return;
    // The texture is the measured box; its top edge sits at the top of the content.
    out.addQuad(rendered_.get(), Rect(0, 0, w, h), world, Rect(0, contentSize_.height - h, w, h),
                Color4B(color, opacity));
}

} // namespace eng
