/*
 * Builds the options popup and carries out its buttons. Each button has a ButtonId as its user
 * data and the same callback, so ButtonCallback picks the action by that number alone. The home
 * side and the sound are shown again at once and saved through hGameControl; the remaining buttons
 * open something else or close the popup. The host is told when the popup appears and when it
 * goes.
 */
#include "menus/OptionLayer.h"

#include "app/bridge/hNetworkMessage.h"
#include "consent/GdprManager.h"
#include "engine/core/Log.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "menus/DailyDealStart.h"
#include "menus/DealPadLayer.h"
#include "menus/DisplayLayer.h"
#include "menus/MainMenuScene.h"
#include "progress/NationSprite.h"
#include "progress/SpokenWords.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"
#include "widgets/FocusWalk.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/StatisticsLayer.h"

namespace {

constexpr const char* kSoundOn = "language/popup_button_soundon";
constexpr const char* kSoundOff = "language/popup_button_soundoff";

// A home-side button: while it is the current choice it is disabled and looks pressed.
eng::RefPtr<eng::MenuItem> makeSideButton(const char* file, int id, eng::MenuCallback cb)
{
    // Null when either picture cannot be made, and init then gives up, because showHomeSide uses
    // both side buttons without checking them.
    auto item = widgets::makePictureButton(file, id, widgets::PressSound::Silent, std::move(cb));
    auto disabled = eng::Sprite::create(file);
    if (!item || !disabled)
        return nullptr;
    disabled->setColor(widgets::kPressedGrey);
    item->setDisabledImage(disabled.get());
    return item;
}

// The sound button's pictures: both untinted, so a press does not darken it.
void setSoundImages(eng::MenuItem* item, const char* base)
{
    // Two sprites of the same file, because the normal and the pressed slot each take a node of
    // their own.
    auto normal = eng::Sprite::create(nationSpriteFile(base));
    auto pressed = eng::Sprite::create(nationSpriteFile(base));
    item->setNormalImage(normal.get());
    item->setSelectedImage(pressed.get());
}

} // namespace

eng::RefPtr<OptionLayer> OptionLayer::create() { return eng::makeRef<OptionLayer>(); }

// Also covers a popup destroyed along with its parent, when the close button was never pressed.
OptionLayer::~OptionLayer()
{
    if (hNetworkMessage* host = hNetworkMessage::SharedInstance())
        host->JniMessage(hostmsg::kPopupClosed, 0);
}

bool OptionLayer::init()
{
    if (!eng::Layer::init())
        return false;
    // Sent before the panel is built; if a later step of init fails, the destructor still sends
    // kPopupClosed to match it.
    hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kPopupShown, 0);
    spoken::say(spoken::popupName(SpokenPopup::Options, 0, spoken::currentLanguage()));
    const float pw = kPanelWidth, ph = kPanelHeight;

    eng::Scale9Sprite* panel = widgets::addCoveredPanel(this, eng::Size(pw, ph), 120, -170);
    if (!panel)
        return false;
    // Every button here is made Silent, because ButtonCallback plays the click itself. The lambda
    // holds a plain this, so it must not be handed to anything that outlives the layer.
    auto onPress = [this](eng::MenuItem* sender) { ButtonCallback(sender); };
    eng::MenuItem* close = widgets::addCloseButton(panel, Button_Close, widgets::PressSound::Silent, onPress);

    auto left = makeSideButton(localisedPicture("menu/meinmenu_button_homeleft.png").c_str(), Button_HomeLeft, onPress);
    auto right =
        makeSideButton(localisedPicture("menu/meinmenu_button_homeright.png").c_str(), Button_HomeRight, onPress);
    if (!left || !right)
        return false;
    // Plain pointers: the menu under the panel keeps the items alive. They must be set before
    // showHomeSide runs below.
    homeLeftItem = left.get();
    homeRightItem = right.get();
    auto sides = eng::Menu::create({homeLeftItem, homeRightItem});
    // The gap is 0.08 * 400 = 32, and the pair is centred at (200, 288) on the 400 by 360 panel.
    sides->alignItemsHorizontallyWithPadding(0.08f * pw);
    sides->setPosition(0.5f * pw, 0.8f * ph);
    panel->addChild(sides);
    // Only 1 puts the home cells on the left, in the game as here; any other stored value is right.
    showHomeSide(hGameControl::shareInstance()->homeCellPosition == 1 ? 1 : 0);

    auto info = widgets::makePictureButton(localisedPicture("menu/popup_button_info.png"), Button_Info,
                                           widgets::PressSound::Silent, onPress);
    widgets::addButtonMenu(panel, info.get(), eng::Vec2(0.5f * pw, 0.56f * ph));

    // Created without pictures or an identifier: showSound supplies both, so soundItem has to be
    // set before that call.
    auto sound = eng::MenuItem::create(nullptr, nullptr, onPress);
    if (!sound)
        return false;
    soundItem = sound.get();
    showSound(hSound::sharedInstand()->soundOn);
    widgets::addButtonMenu(panel, soundItem, eng::Vec2(0.5f * pw, 0.36f * ph));

    // The consent popup can be opened again only while consent is in effect.
    const GdprManager* consent = GdprManager::getInstance();
    // gdprItem stays null when consent is not in effect or the button could not be made.
    if (consent && consent->gdprActive) {
        auto gdpr = widgets::makePictureButton(localisedPicture("mainmenu/option_btn_gdpr.webp"), Button_Gdpr,
                                               widgets::PressSound::Silent, onPress);
        if (gdpr && widgets::addButtonMenu(panel, gdpr.get(), eng::Vec2(0.5f * pw, 0.16f * ph)))
            gdprItem = gdpr.get();
    }

    // The deal-number pad's button: a corner of the panel that the other buttons leave free.
    auto pad =
        widgets::makePictureButton("menu/dealpad_entry.png", Button_DealPad, widgets::PressSound::Silent, onPress);
    // This button and the three below are optional: if one cannot be made, the popup still opens
    // and its member stays null. The pad sits at (44, 43.2) on the panel.
    if (pad && widgets::addButtonMenu(panel, pad.get(), eng::Vec2(0.11f * pw, 0.12f * ph)))
        dealPadItem = pad.get();
    // The display popup's button: the lower-right corner, which the other buttons leave free.
    auto display =
        widgets::makePictureButton("menu/display_entry.png", Button_Display, widgets::PressSound::Silent, onPress);
    if (display && widgets::addButtonMenu(panel, display.get(), eng::Vec2(0.89f * pw, 0.12f * ph)))
        displayItem = display.get();
    // Above it, in the same free column: the deal of the day beside the information button and
    // the statistics beside the sound button.
    auto daily =
        widgets::makePictureButton("menu/daily_entry.png", Button_DailyDeal, widgets::PressSound::Silent, onPress);
    if (daily && widgets::addButtonMenu(panel, daily.get(), eng::Vec2(0.11f * pw, 0.56f * ph)))
        dailyDealItem = daily.get();
    auto statistics =
        widgets::makePictureButton("menu/stats_entry.png", Button_Statistics, widgets::PressSound::Silent, onPress);
    if (statistics && widgets::addButtonMenu(panel, statistics.get(), eng::Vec2(0.11f * pw, 0.36f * ph)))
        statisticsItem = statistics.get();

    widgets::walkFocus(this, close);
    return true;
}

// Shows the choice without saving it; ButtonCallback does the saving. The disabled button cannot
// be tapped again, so a tap can only change sides. The side is not the button's identifier: left
// is side 1 but Button_HomeLeft is 0, and right is side 0 but Button_HomeRight is 1.
void OptionLayer::showHomeSide(int side)
{
    // Side 0 keeps the home cells right: the right button is the pressed, disabled one.
    eng::MenuItem* chosen = side == 0 ? homeRightItem : homeLeftItem;
    eng::MenuItem* other = side == 0 ? homeLeftItem : homeRightItem;
    other->setEnabled(true);
    other->unselected();
    chosen->setEnabled(false);
    chosen->selected();
}

// Changes the identifier together with the pictures, so the next tap on the same item reaches the
// opposite case in ButtonCallback. With sound on, the item carries Button_SoundOn; a tap calls
// showSound(false), and the item then carries Button_SoundOff. Nothing is saved here.
void OptionLayer::showSound(bool on)
{
    setSoundImages(soundItem, on ? kSoundOn : kSoundOff);
    soundItem->setUserData(on ? Button_SoundOn : Button_SoundOff);
}

// A null sender becomes -1, which has no case of its own and so closes the popup just as the close
// button does.
void OptionLayer::ButtonCallback(eng::MenuItem* sender)
{
    widgets::playPressSound();
    hGameControl* control = hGameControl::shareInstance();
    switch (sender ? sender->getUserData() : -1) {
    case Button_HomeLeft:
        showHomeSide(1);
        // The value in memory is set as well as saved, because init reads homeCellPosition when
        // the popup is next opened.
        control->homeCellPosition = 1;
        control->etcGameData_Save(SaveKind_HomecellPositon, 1);
        break;
    case Button_HomeRight:
        showHomeSide(0);
        control->homeCellPosition = 0;
        control->etcGameData_Save(SaveKind_HomecellPositon, 0);
        break;
    case Button_Info:
        // The current language code goes along as the message's number.
        hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kInformationPage,
                                                      hNetworkMessage::SharedInstance()->languageCode.load());
        break;
    case Button_SoundOn:
        showSound(false);
        control->etcGameData_Save(SaveKind_Sound, 0);
        break;
    case Button_SoundOff:
        showSound(true);
        control->etcGameData_Save(SaveKind_Sound, 1);
        break;
    // Needs its own case: without it this identifier would fall through to default and close the
    // popup.
    case Button_None:
        break;
    case Button_Gdpr:
        setGDPR();
        widgets::playPressSound();
        break;
    case Button_DealPad:
        // The tag lookup keeps a second pad from being stacked on an open one; the display popup
        // below is guarded in the same way by its own tag.
        if (!getChildByTag(kDealPadTag))
            if (auto pad = DealPadLayer::create())
                addChild(pad, 10, kDealPadTag);
        break;
    case Button_Display:
        if (!getChildByTag(kDisplayTag))
            if (auto popup = DisplayLayer::create())
                addChild(popup, 10, kDisplayTag);
        break;
    case Button_Statistics:
        StatisticsLayer::openOver(this);
        break;
    case Button_DailyDeal:
        startDealOfTheDay();
        break;
    default:
        // Reached by Button_Close and by any identifier without a case. removeFromParent comes
        // last because it may drop the final reference to this layer, so no member may be used
        // after it.
        hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kPopupClosed, 0);
        removeFromParent();
        break;
    }
}

// The cast gives null when the popup has no parent or hangs under another kind of node; then only
// a warning is logged.
void OptionLayer::setGDPR()
{
    if (auto* menu = dynamic_cast<MainMenuScene*>(getParent()))
        menu->viewPopupGDPR();
    else
        eng::logWarn("options", "the options popup is not on the main menu; no consent popup");
}
