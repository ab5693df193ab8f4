/*
 * Fits a label's text into a box by changing its font size and wrap width. fitLabel() runs through
 * candidate sizes, and fitsAt() applies each one to the label itself and measures it, so the first
 * success leaves the label ready to show. FittedText repeats this for a changing text, starting
 * each time from the size the label had at first.
 */
#include "widgets/TextFit.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace widgets {

namespace {

constexpr float kSizeStep = 0.5f;
constexpr float kSlightShrink = 0.8f;

std::size_t writtenLines(const std::string& text) { return std::count(text.begin(), text.end(), '\n') + 1u; }

std::size_t laidOutLines(const eng::Label& label)
{
    return eng::FontManager::getInstance()->layoutLines(label.getString(), label.style()).size();
}

// Leaves the tried size and width on the label even when they do not fit. A wrap width of 0 means
// no wrapping, and then only the box decides.
bool fitsAt(eng::Label* label, float size, float wrapWidth, const TextPlace& place)
{
    label->setSystemFontSize(size);
    label->setDimensions(wrapWidth, 0);
    if (!textFits(*label, place.box))
        return false;
    if (wrapWidth <= 0)
        return true;
    // Wrapping may not add lines beyond maxLines, but a text written with three lines keeps its
    // three when maxLines is 2.
    const std::size_t allowed = std::max<std::size_t>(writtenLines(label->getString()), std::max(place.maxLines, 1));
    return laidOutLines(*label) <= allowed;
}

} // namespace

eng::Size boxAround(eng::Vec2 at, const eng::Rect& area, float inset)
{
    // The nearer edge sets the size: at x = 100 in an area from 0 to 400 with inset 10, the width
    // is 2 * 90 = 180.
    const float halfW = std::min(at.x - area.minX(), area.maxX() - at.x) - inset;
    const float halfH = std::min(at.y - area.minY(), area.maxY() - at.y) - inset;
    return eng::Size(std::max(0.0f, 2 * halfW), std::max(0.0f, 2 * halfH));
}

eng::Size textExtent(const eng::Label& label)
{
    eng::FontManager* fonts = eng::FontManager::getInstance();
    eng::TextStyle oneLine = label.style();
    oneLine.width = 0;
    oneLine.height = 0;
    float widest = 0;
    // Lines are broken with the label's own style but measured without its width, which gives the
    // true width of the text rather than the wrap width.
    for (const std::string& line : fonts->layoutLines(label.getString(), label.style()))
        widest = std::max(widest, fonts->measure(line, oneLine).width);
    eng::TextStyle lines = label.style();
    lines.height = 0;
    return eng::Size(widest, fonts->measure(label.getString(), lines).height);
}

bool textFits(const eng::Label& label, eng::Size box)
{
    const eng::Size used = textExtent(label);
    return used.width <= box.width && used.height <= box.height;
}

bool fitLabel(eng::Label* label, const TextPlace& place)
{
    // A place of no size (its picture did not load) says nothing: the label stays as it is.
    if (!label || place.box.width <= 0 || place.box.height <= 0)
        return false;
    const float preferred = label->getSystemFontSize();
    // The floor is never above the label's own size, so fitting cannot enlarge a text.
    const float floor = std::min(preferred, std::max(place.minFontSize, 1.0f));
    // A slight shrink keeps the lines as they were written (the translators chose the breaks);
    // only beyond it may the text be wrapped anew.
    const float slightly = std::max(floor, kSlightShrink * preferred);
    // The small tolerance keeps rounding from skipping the last size. From 20 with a floor of 12,
    // this pass tries 20 down to 16.
    for (float size = preferred; size >= slightly - 1e-3f; size -= kSizeStep)
        if (fitsAt(label, size, 0, place))
            return true;
    // Starts again from the full size, because a larger wrapped text is preferred to a smaller
    // unwrapped one; at each size the text as written is tried first.
    for (float size = preferred; size >= floor - 1e-3f; size -= kSizeStep)
        if (fitsAt(label, size, 0, place) || fitsAt(label, size, place.box.width, place))
            return true;
    label->setSystemFontSize(floor);
    label->setDimensions(place.box.width, 0);
    eng::logWarn("text", "\"%s\" does not fit %gx%g even at size %g", label->getString().c_str(), place.box.width,
                 place.box.height, floor);
    return false;
}

eng::RefPtr<eng::Label> makeFittedLabel(const std::string& text, const std::string& font, float fontSize,
                                        const TextPlace& place, eng::TextHAlign align)
{
    auto label = eng::Label::createWithSystemFont(text, font, fontSize, eng::Size(0, 0), align, eng::TextVAlign::Top);
    // The result is not checked: a text that does not fit is still returned, at its floor size.
    if (label)
        fitLabel(label.get(), place);
    return label;
}

FittedText::FittedText(eng::Label* label, const TextPlace& place)
    : label_(label), fontSize_(label ? label->getSystemFontSize() : 0), place_(place)
{
    // The font size has to be stored before this call, which may shrink the label.
    fitLabel(label_, place_);
}

void FittedText::setString(const std::string& text) const
{
    if (!label_ || text == label_->getString())
        return;
    label_->setString(text);
    // Restores the first size and drops the wrapping, so a text shrunk for a long value can grow
    // back for a shorter one.
    label_->setSystemFontSize(fontSize_);
    label_->setDimensions(0, 0);
    fitLabel(label_, place_);
}

} // namespace widgets
