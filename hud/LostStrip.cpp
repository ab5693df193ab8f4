/*
 * Builds a full-width strip in two parts: a message on the left, and on the right a button whose
 * press runs the caller's callback. create makes the layer and hands the callback to
 * initWithCallback, which lays everything out inside area(). When a needed part cannot be made,
 * set-up fails and create gives null. The strip does not remove itself on a press; the callback
 * brings that about.
 */
#include "hud/LostStrip.h"

#include <new>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "progress/SpokenWords.h"
#include "progress/hGameControl.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/TextFit.h"

namespace {

constexpr float kHeight = 52;
constexpr float kTextInset = 4;
constexpr float kMinFontSize = 10;
constexpr float kTextShare = 0.58f; // of the width, the rest is the button's
constexpr float kButtonInset = 6;

// A plain box with its text centred, as the button's normal and pressed looks.
eng::RefPtr<eng::LayerColor> buttonFace(eng::Size size, eng::Color4B fill, const char* words)
{
    auto face = eng::LayerColor::create(fill, size.width, size.height);
    if (!face)
        return nullptr;
    const eng::Vec2 at(size.width / 2, size.height / 2);
    const widgets::TextPlace place{widgets::boxAround(at, eng::Rect(0, 0, size.width, size.height), kTextInset),
                                   kMinFontSize, 2};
    // A label that cannot be made leaves a blank face, which still works as a button; only a
    // missing face counts as a failure.
    if (auto label = widgets::makeFittedLabel(words ? words : "", "Helvetica", 17, place)) {
        label->setColor(eng::Color3B(20, 60, 30));
        label->setPosition(at);
        face->addChild(label);
    }
    return face;
}

} // namespace

eng::Rect LostStrip::area()
{
    // In a window 800 high the strip starts at 400 - 340 + 40 + 4 = 104 and ends at 156; the 4 is
    // the gap above the warning strip.
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The warning strip lies at h / 2 - 340, 0.05 h high.
    return eng::Rect(0, win.height / 2 - 340 + 0.05f * win.height + 4, win.width, kHeight);
}

eng::RefPtr<LostStrip> LostStrip::create(std::function<void()> onUndo)
{
    auto layer = eng::RefPtr<LostStrip>::adopt(new (std::nothrow) LostStrip());
    if (!layer || !layer->initWithCallback(std::move(onUndo)))
        return nullptr;
    return layer;
}

bool LostStrip::initWithCallback(std::function<void()> onUndo)
{
    if (!eng::Layer::init())
        return false;
    onUndo_ = std::move(onUndo);
    const eng::Rect a = area();

    auto strip = eng::LayerColor::create(eng::Color4B(0, 0, 0, 120), a.size.width, a.size.height);
    if (!strip)
        return false;
    strip->setPosition(a.origin);
    addChild(strip);

    auto* control = hGameControl::shareInstance();
    const float textWidth = a.size.width * kTextShare;
    const eng::Rect textArea(a.origin.x, a.origin.y, textWidth, a.size.height);
    const eng::Vec2 textAt(a.origin.x + textWidth / 2, a.origin.y + a.size.height / 2);
    const char* words = control->getNationWord(Word_NoWinLeft);
    spoken::say(spoken::oneLine(words));
    const widgets::TextPlace place{widgets::boxAround(textAt, textArea, kTextInset), kMinFontSize, 2};
    if (auto label = widgets::makeFittedLabel(words ? words : "", "Helvetica", 20, place)) {
        label->setColor(eng::Color3B::WHITE);
        label->setPosition(textAt);
        addChild(label);
    }

    // The button fills what the text leaves, less an inset on every side: at a width of 480 the
    // text has 278.4, so the face is 189.6 by 40.
    const eng::Size face(a.size.width - textWidth - 2 * kButtonInset, a.size.height - 2 * kButtonInset);
    const char* buttonWords = control->getNationWord(Word_UndoToWinnable);
    auto normal = buttonFace(face, eng::Color4B(250, 250, 240, 235), buttonWords);
    auto pressed = buttonFace(face, eng::Color4B(190, 190, 180, 235), buttonWords);
    if (!normal || !pressed)
        return false;
    auto button = eng::MenuItem::create(normal.get(), pressed.get(), [this](eng::MenuItem*) {
        widgets::playPressSound();
        // The undo takes the strip away: it and its callback stay alive until this returns.
        eng::RefPtr<LostStrip> hold(this);
        const std::function<void()> undo = onUndo_;
        if (undo)
            undo();
    });
    if (!button)
        return false;
    button_ = button.get();
    const eng::Vec2 buttonAt(a.origin.x + textWidth + kButtonInset + face.width / 2, a.origin.y + a.size.height / 2);
    // False here makes create give null, so a strip whose button could not be placed does not
    // reach the caller.
    return widgets::addButtonMenu(this, button_, buttonAt) != nullptr;
}
