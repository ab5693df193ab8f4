/*
 * Builds the popup for choosing the card deck and the motion speed. Each button carries an id made
 * of a base and an index, which ButtonCallback turns back into the deck or motion, stores at once
 * and marks as chosen. The marking is done by showDeck, which moves a frame, and showMotion, which
 * switches the speed keys. Both use the item pointers that init collects, so they can run only
 * after the buttons exist.
 */
#include "menus/DisplayLayer.h"

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "progress/DisplayWords.h"
#include "widgets/FocusWalk.h"
#include "widgets/KeyTriggers.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/TextFit.h"

namespace {

constexpr const char* kKey = "menu/display_key.png";
constexpr const char* kFrame = "menu/display_frame.png";
const eng::Color3B kTextBrown(90, 60, 30);
constexpr float kPreviewGap = 110;

// The preview shows the ten of diamonds: its index and its colour tell the decks apart.
constexpr int kPreviewSuit = 2, kPreviewNumber = 9;

// Makes a one-line brown text shrunk to fit the width given; null when no label could be made,
// which init takes as leaving that heading out.
eng::RefPtr<eng::Label> makeWords(const std::string& text, float size, float width)
{
    widgets::TextPlace place;
    place.box = eng::Size(width, size + 8);
    place.maxLines = 1;
    auto label = widgets::makeFittedLabel(text, "Helvetica", size, place);
    if (label)
        label->setColor(kTextBrown);
    return label;
}

// A speed key: the blank key with its word, pressed-looking and disabled while chosen.
eng::RefPtr<eng::MenuItem> makeSpeedKey(display::Word word, int id, eng::MenuCallback cb)
{
    auto item = widgets::makePictureButton(kKey, id, widgets::PressSound::Silent, std::move(cb));
    // A second sprite of the same picture, since the tint for the disabled look must not colour
    // the normal one.
    auto disabled = eng::Sprite::create(kKey);
    if (!item || !disabled)
        return nullptr;
    disabled->setColor(widgets::kPressedGrey);
    item->setDisabledImage(disabled.get());
    const eng::Size size = item->getContentSize();
    widgets::TextPlace place;
    place.box = eng::Size(size.width - 14, size.height - 16);
    place.maxLines = 1;
    // The word hangs on the item rather than on one of its pictures, so it shows over the normal
    // and the disabled key alike.
    if (auto label = widgets::makeFittedLabel(display::word(word), "Helvetica", 22, place)) {
        label->setPosition(size.width / 2, size.height / 2 + 1);
        item->addChild(label.get(), 1);
    }
    return item;
}

} // namespace

eng::RefPtr<DisplayLayer> DisplayLayer::create() { return eng::makeRef<DisplayLayer>(); }

// Headings are optional, but a missing preview, frame or speed key fails the set-up: showDeck and
// showMotion use those pointers without checking them.
bool DisplayLayer::init()
{
    if (!eng::Layer::init())
        return false;
    const float pw = kPanelWidth, ph = kPanelHeight;
    eng::Scale9Sprite* panel = widgets::addCoveredPanel(this, eng::Size(pw, ph), 120, -90);
    if (!panel)
        return false;
    auto onPress = [this](eng::MenuItem* sender) { ButtonCallback(sender); };
    eng::MenuItem* close = widgets::addCloseButton(panel, Button_Close, widgets::PressSound::Silent, onPress);

    if (auto title = makeWords(display::word(display::Word::Title), 28, pw - 60)) {
        title->setPosition(pw / 2, ph - 34);
        panel->addChild(title.get(), 1);
    }
    if (auto cards = makeWords(display::word(display::Word::Cards), 22, pw - 40)) {
        cards->setPosition(pw / 2, ph - 74);
        panel->addChild(cards.get(), 1);
    }
    const float previewY = ph - 148;
    // Deck 1 sits in the middle of the panel, with deck 0 a gap of 110 to its left and deck 2 as
    // far to its right.
    for (int d = 0; d < display::kDecks; ++d) {
        const auto deck = static_cast<display::Deck>(d);
        auto picture = eng::Sprite::create(display::cardPicture(deck, kPreviewSuit, kPreviewNumber));
        auto item = picture ? eng::MenuItem::create(picture.get(), nullptr, onPress) : nullptr;
        if (!item)
            return false;
        item->setUserData(Button_Deck0 + d);
        widgets::addButtonMenu(panel, item.get(), eng::Vec2(pw / 2 + (d - 1) * kPreviewGap, previewY), 1);
        // Plain pointers, as for the speed keys and the frame; the panel's tree keeps the nodes
        // alive.
        deckItems[d] = item.get();
    }
    auto frame = eng::Sprite::create(kFrame);
    if (!frame)
        return false;
    panel->addChild(frame.get(), 2);
    deckFrame_ = frame.get();
    // A first position only; showDeck below moves the frame to the stored choice.
    deckFrame_->setPosition(pw / 2, previewY);

    if (auto motion = makeWords(display::word(display::Word::Motion), 22, pw - 40)) {
        motion->setPosition(pw / 2, ph - 232);
        panel->addChild(motion.get(), 1);
    }
    // Must stay in the order of display::Motion, because the index becomes the button id and is
    // cast back to a motion in ButtonCallback.
    const display::Word words[display::kMotions] = {display::Word::Normal, display::Word::Fast, display::Word::Instant};
    for (int m = 0; m < display::kMotions; ++m) {
        auto key = makeSpeedKey(words[m], Button_Motion0 + m, onPress);
        if (!key)
            return false;
        widgets::addButtonMenu(panel, key.get(), eng::Vec2(pw / 2 + (m - 1) * 128, ph - 290), 1);
        motionItems[m] = key.get();
    }
    // Marks the stored settings, once both item arrays are filled and the frame exists.
    showDeck(display::deck());
    showMotion(display::motion());
    widgets::walkFocus(this, close);
    return true;
}

void DisplayLayer::showDeck(display::Deck d)
{
    const int chosen = static_cast<int>(d);
    // Each preview sits in a menu of its own, and it is the menu that was placed on the panel. Its
    // position is therefore in the same coordinates as the frame's, which the item's own would not
    // be.
    const eng::Vec2 at = deckItems[chosen]->getParent()->getPosition();
    deckFrame_->setPosition(at);
}

// Leaves exactly one key disabled, the chosen one, so it cannot be pressed again until another
// speed is picked.
void DisplayLayer::showMotion(display::Motion m)
{
    const int chosen = static_cast<int>(m);
    for (int k = 0; k < display::kMotions; ++k) {
        motionItems[k]->setEnabled(k != chosen);
        if (k == chosen)
            motionItems[k]->selected();
        else
            motionItems[k]->unselected();
    }
}

void DisplayLayer::ButtonCallback(eng::MenuItem* sender)
{
    widgets::playPressSound();
    // A missing sender gives -1, which is in neither range and so closes the popup like the close
    // button.
    const int id = sender ? sender->getUserData() : -1;
    if (id >= Button_Deck0 && id < Button_Deck0 + display::kDecks) {
        const auto deck = static_cast<display::Deck>(id - Button_Deck0);
        // Stored with the tap itself; there is no separate confirmation, and closing the popup
        // undoes nothing.
        display::setDeck(deck);
        showDeck(deck);
        return;
    }
    if (id >= Button_Motion0 && id < Button_Motion0 + display::kMotions) {
        const auto motion = static_cast<display::Motion>(id - Button_Motion0);
        display::setMotion(motion);
        showMotion(motion);
        return;
    }
    // Reached by ids outside both ranges. It stays the last statement, as the layer may be gone
    // once it is removed.
    removeFromParent();
}
