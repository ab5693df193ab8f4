/*
 * Builds the number pad and turns taps and keys into one typed number. ButtonCallback and onKey
 * both end in pressDigit, pressDelete, pressOk and close, so the two ways of typing follow the
 * same rules. The digits collect as text in entry_, and showEntry copies them to the display after
 * a change. The text becomes a deal number in pressOk, which leaves it for the classic game in the
 * game control and switches screens, or calls warn.
 */
#include "menus/DealPadLayer.h"

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "progress/hGameControl.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/Screens.h"
#include "widgets/TextFit.h"

namespace {

constexpr const char* kKey = "menu/dealpad_key.png";
constexpr const char* kOk = "menu/dealpad_ok.png";
constexpr const char* kDelete = "menu/dealpad_delete.png";
constexpr const char* kDisplay = "menu/dealpad_display.png";
constexpr int kWarningTag = 1;

const char* dealWord() { return hGameControl::shareInstance()->getNationWord(Word_Deal); }

// A key: its picture with its text written over it.
eng::RefPtr<eng::MenuItem> makeKey(const char* picture, const std::string& text, int id, eng::MenuCallback onPress)
{
    // Silent because ButtonCallback plays the press sound itself; otherwise a tap would sound
    // twice.
    auto item = widgets::makePictureButton(picture, id, widgets::PressSound::Silent, std::move(onPress));
    if (!item || text.empty())
        return item;
    if (auto label = eng::Label::createWithSystemFont(text, "Helvetica", 30)) {
        const eng::Size size = item->getContentSize();
        label->setPosition(size.width / 2, size.height / 2 + 2);
        item->addChild(label.get(), 1);
    }
    return item;
}

} // namespace

eng::RefPtr<DealPadLayer> DealPadLayer::create() { return eng::makeRef<DealPadLayer>(); }

// The title and the display picture may be missing; without the panel, the two labels, a key or
// the listener the pad fails to set up.
bool DealPadLayer::init()
{
    if (!eng::Layer::init())
        return false;
    const float pw = kPanelWidth, ph = kPanelHeight;
    eng::Scale9Sprite* panel = widgets::addCoveredPanel(this, eng::Size(pw, ph));
    if (!panel)
        return false;
    auto onPress = [this](eng::MenuItem* sender) { ButtonCallback(sender); };
    widgets::addCloseButton(panel, Button_Close, widgets::PressSound::Silent, onPress);

    widgets::TextPlace titlePlace;
    titlePlace.box = eng::Size(pw - 40, 36);
    titlePlace.maxLines = 1;
    if (auto title = widgets::makeFittedLabel(std::string(dealWord()) + " #", "Helvetica", 28, titlePlace)) {
        title->setColor(eng::Color3B(90, 60, 30));
        title->setPosition(pw / 2, ph - 36);
        panel->addChild(title.get(), 1);
    }
    if (auto display = eng::Sprite::create(kDisplay)) {
        display->setPosition(pw / 2, ph - 90);
        panel->addChild(display.get(), 1);
    }
    auto entry = eng::Label::createWithSystemFont("", "Helvetica", 32);
    if (!entry)
        return false;
    entry->setPosition(pw / 2, ph - 90);
    panel->addChild(entry.get(), 2);
    // A plain pointer: the panel holds the label, as it does the warning below.
    entryLabel_ = entry.get();

    widgets::TextPlace warnPlace;
    warnPlace.box = eng::Size(pw - 20, 26);
    warnPlace.maxLines = 1;
    auto warning =
        widgets::makeFittedLabel(std::string(dealWord()) + " #: 1 \u2013 4294967295", "Helvetica", 20, warnPlace);
    if (!warning)
        return false;
    warning->setColor(eng::Color3B(200, 40, 30));
    warning->setPosition(pw / 2, ph - 136);
    warning->setVisible(false);
    panel->addChild(warning.get(), 2, kWarningTag);
    warningLabel_ = warning.get();

    // 1 2 3 / 4 5 6 / 7 8 9 / delete 0 OK, as a phone's pad.
    std::vector<eng::RefPtr<eng::MenuItem>> keys;
    // The order of the pushes decides the places, since the loop below derives column and row from
    // the index.
    for (int d = 1; d <= 9; ++d)
        keys.push_back(makeKey(kKey, std::to_string(d), Button_Digit0 + d, onPress));
    keys.push_back(makeKey(kDelete, "", Button_Delete, onPress));
    keys.push_back(makeKey(kKey, "0", Button_Digit0, onPress));
    keys.push_back(makeKey(kOk, "OK", Button_Ok, onPress));
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (!keys[k])
            return false;
        // Column k % 3 and row k / 3, the latter a whole-number division made before the cast.
        // Delete, k = 9, gets column 0 and row 3: x = 180 - 106 = 74, y = 460 - 192 - 210 = 58.
        const float x = pw / 2 + (static_cast<float>(k % 3) - 1) * 106;
        const float y = ph - 192 - static_cast<float>(k / 3) * 70;
        widgets::addButtonMenu(panel, keys[k].get(), eng::Vec2(x, y), 1);
    }

    auto listener = eng::KeyListener::create();
    if (!listener)
        return false;
    // Every key stops here: the screen below must not act on the pad's keys.
    listener->onKeyPress = [](eng::KeyCode, eng::Event* event) { event->stopPropagation(); };
    // The pad acts on the release; the press is merely stopped.
    listener->onKeyRelease = [this](eng::KeyCode key, eng::Event* event) { onKey(key, event); };
    eng::Director::getInstance()->getInputDispatcher()->addNodeListener(listener.get(), this);
    return true;
}

void DealPadLayer::onKey(eng::KeyCode key, eng::Event* event)
{
    event->stopPropagation();
    // Counts on the key codes of the ten digits following each other from Digit0.
    const int k = static_cast<int>(key), zero = static_cast<int>(eng::KeyCode::Digit0);
    if (k >= zero && k <= zero + 9) {
        pressDigit(k - zero);
        return;
    }
    if (key == eng::KeyCode::Enter) {
        pressOk();
        return;
    }
    if (key == eng::KeyCode::Back) {
        // With 12 entered, the first two presses of Back empty the entry and the third closes the
        // pad.
        if (entry_.empty())
            close();
        else
            pressDelete();
    }
}

void DealPadLayer::ButtonCallback(eng::MenuItem* sender)
{
    widgets::playPressSound();
    // Without a sender the id is -1, which matches no button, so only the sound is played.
    const int id = sender ? sender->getUserData() : -1;
    if (id >= Button_Digit0 && id <= Button_Digit0 + 9)
        pressDigit(id - Button_Digit0);
    else if (id == Button_Delete)
        pressDelete();
    else if (id == Button_Ok)
        pressOk();
    else if (id == Button_Close)
        close();
}

void DealPadLayer::pressDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    if (entry_.empty() && digit == 0)
        return; // no leading zero: the entry shows the number as it is
    // An eleventh digit is refused and the entry kept. Ten digits can still exceed the largest
    // deal number, which pressOk finds out.
    if (entry_.size() >= kMostDigits) {
        warn();
        return;
    }
    entry_ += static_cast<char>('0' + digit);
    showEntry();
}

void DealPadLayer::pressDelete()
{
    if (!entry_.empty())
        entry_.pop_back();
    showEntry();
}

bool DealPadLayer::pressOk()
{
    // The entry is left as it is after a refusal, so the player can correct it.
    const board::DealNumber number = board::parseDealNumber(entry_.c_str());
    if (number == board::kNoDealNumber) {
        warn();
        return false;
    }
    eng::logInfo("options", "deal #%u asked for", number);
    // Set before the screen change, so the number is in place when the classic game opens.
    hGameControl::shareInstance()->askedDealNumber = number;
    screens::replaceWith(Screen::ClassicGame);
    return true;
}

void DealPadLayer::close()
{
    // Removal may drop the last other reference to the pad; this one keeps it alive until the
    // method returns.
    eng::RefPtr<DealPadLayer> keep(this);
    removeFromParent();
}

// A warning still showing is hidden early once the entry is a valid number; an empty or invalid
// entry leaves it to its timer.
void DealPadLayer::showEntry()
{
    if (entryLabel_)
        entryLabel_->setString(entry_);
    if (warningLabel_ && !entry_.empty() && board::parseDealNumber(entry_.c_str()) != board::kNoDealNumber) {
        warningLabel_->stopAllActions();
        warningLabel_->setVisible(false);
    }
}

// Restarts the time on each call: warnings at 0 and 1 second hide at 2.5, because the first call's
// pending hide is stopped.
void DealPadLayer::warn()
{
    if (!warningLabel_)
        return;
    warningLabel_->stopAllActions();
    warningLabel_->setVisible(true);
    warningLabel_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kWarningSeconds), eng::CallFuncN::create([](eng::Node* n) { n->setVisible(false); })}));
}

bool DealPadLayer::isWarningShown() const { return warningLabel_ && warningLabel_->isVisible(); }
