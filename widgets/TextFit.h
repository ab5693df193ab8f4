#pragma once
// Texts placed in a fixed place (a popup's question, the warning strip, a result line) are laid
// out to fit it in every language: a second line inside the place, else a smaller font size
// down to a floor. The place keeps its position; only the label's size and line breaks change.
#include <string>

#include "engine/core/Math.h"
#include "engine/nodes/Label.h"

namespace widgets {

// A box for a text, centred where its label sits, and how far the text may give way.
struct TextPlace {
    eng::Size box;
    float minFontSize = 12;
    int maxLines = 2; // lines a re-wrapped text may take; a text keeps its own line breaks
};

// The largest box centred on `at` that stays `inset` inside `area` (empty when `at` lies outside).
eng::Size boxAround(eng::Vec2 at, const eng::Rect& area, float inset);

// The space the label's text takes as laid out now: its widest line and the height of its lines
// (a wrap width only says where lines break, not how wide they are).
eng::Size textExtent(const eng::Label& label);

// Whether the label's text, as laid out now, fits in `box`.
bool textFits(const eng::Label& label, eng::Size box);

// Lays the label out to fit its place, trying font sizes from its own downwards in half units:
// first the text as written, down to four fifths of its size; then, down to the floor, as
// written or wrapped at the box's width in no more than maxLines lines. When nothing fits, it
// keeps the floor, wrapped, logs one line and returns false. A box of no size changes nothing.
bool fitLabel(eng::Label* label, const TextPlace& place);

// A label of `text` fitted into `place`; null when it cannot be made.
eng::RefPtr<eng::Label> makeFittedLabel(const std::string& text, const std::string& font, float fontSize,
                                        const TextPlace& place, eng::TextHAlign align = eng::TextHAlign::Center);

// A label in a fixed place whose text changes (a counter): each new text is fitted again, from
// the label's own font size. It does not own the label (a child of the screen that keeps this).
class FittedText {
public:
    FittedText() = default;
    FittedText(eng::Label* label, const TextPlace& place);
    void setString(const std::string& text) const;
    eng::Label* label() const { return label_; }

private:
    eng::Label* label_ = nullptr;
    float fontSize_ = 0;
    TextPlace place_;
};

} // namespace widgets
