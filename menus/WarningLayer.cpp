/*
 * Shows a short text on a dark strip low on the screen and takes itself away after a fixed time. A
 * table message is turned into a word and a font size by textFor, while a caller's own text comes
 * in directly; both ways meet in initWithText, which builds the strip and starts the timed
 * sequence. A font size of 0 means a strip without text or speech.
 */
#include "menus/WarningLayer.h"

#include <new>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "progress/SpokenWords.h"
#include "progress/hGameControl.h"
#include "widgets/TextFit.h"

namespace {

constexpr float kTextInset = 2; // the strip is only 40 units high
constexpr float kWarningMinFontSize = 10;

struct WarningText {
    _nationWord word;
    float fontSize;
};

// A message outside the table shows the empty strip.
bool textFor(_warningmsg msg, WarningText* out)
{
    // Without a default case, a number outside the enum falls through to the false below, leaving
    // *out unset.
    switch (msg) {
    case Warning_NotHint:
        *out = {Word_NotHint, 21};
        return true;
    case Warning_DontMove:
        *out = {Word_DontMove, 23};
        return true;
    case Warning_NotSpaceCell:
        *out = {Word_NotSpaceCell, 18};
        return true;
    }
    return false;
}

} // namespace

eng::RefPtr<WarningLayer> WarningLayer::createWithWarningMsg(_warningmsg msg)
{
    return eng::adoptInit(new (std::nothrow) WarningLayer(), &WarningLayer::initWithWarningMsg, msg);
}

bool WarningLayer::initWithWarningMsg(_warningmsg msg)
{
    WarningText text;
    if (!textFor(msg, &text))
        return initWithText("", 0); // a message outside the table shows the empty strip
    // A null word becomes an empty string, since a std::string must not be built from null.
    const char* words = hGameControl::shareInstance()->getNationWord(text.word);
    return initWithText(words ? words : "", text.fontSize);
}

eng::RefPtr<WarningLayer> WarningLayer::createWithText(const std::string& text, float fontSize)
{
    auto layer = eng::RefPtr<WarningLayer>::adopt(new (std::nothrow) WarningLayer());
    if (!layer || !layer->initWithText(text, fontSize))
        return nullptr;
    return layer;
}

bool WarningLayer::initWithText(const std::string& words, float fontSize)
{
    if (!eng::Layer::init())
        return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    auto strip = eng::LayerColor::create(eng::Color4B(0, 0, 0, 120), w, 0.05f * h);
    if (!strip)
        return false;
    // With h = 800 the strip is 40 units high and spans y 60 to 100; the text centre, h / 2 - 320,
    // is 80, the middle of the strip.
    const eng::Rect stripArea(0, h / 2 - 340, w, 0.05f * h);
    strip->setPosition(stripArea.origin);
    addChild(strip);

    if (fontSize > 0) {
        spoken::say(spoken::oneLine(words.c_str()));
        const eng::Vec2 at(w / 2, h / 2 - 320);
        // The text box is derived from the strip less its inset, so the fitted label stays within
        // the strip.
        const widgets::TextPlace place{widgets::boxAround(at, stripArea, kTextInset), kWarningMinFontSize, 2};
        if (auto label = widgets::makeFittedLabel(words, "Helvetica", fontSize, place)) {
            label->setColor(eng::Color3B::WHITE);
            label->setPosition(at);
            addChild(label);
        }
    }

    // The 1.0 s delay and the 0.5 s fade add up to kLifetime, so a change here must be matched in
    // the header. Removal comes last in the sequence, after the fade has finished.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.0f), eng::FadeOut::create(0.5f), eng::CallFunc::create([this] { removeLayer(); })}));
    return true;
}

void WarningLayer::removeLayer() { removeFromParent(); }
