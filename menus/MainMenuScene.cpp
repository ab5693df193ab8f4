/*
 * Builds the main menu and decides where each press leads. Init starts the music, registers the
 * key listener and lays the background; the layout step then places pictures and buttons, adds the
 * side bar and checks for a daily bonus. Buttons report to one callback that switches on their id.
 * The back button and the back key share one set of rules that closes a single open thing per
 * press and, with nothing open, asks whether to leave. Those rules find popups by child tag, so a
 * popup must be added with its tag to be closed that way.
 */
#include "menus/MainMenuScene.h"

#include "app/bridge/hNetworkMessage.h"
#include "consent/PopupGDPRLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "menus/DailyBonus.h"
#include "menus/GameExitLayer.h"
#include "menus/GoogleSidebarLayer.h"
#include "menus/MoreGames.h"
#include "menus/OptionLayer.h"
#include "menus/TodayBonusLayer.h"
#include "progress/NationSprite.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"
#include "widgets/FocusWalk.h"
#include "widgets/Picture.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/ScreenInput.h"
#include "widgets/Screens.h"

eng::RefPtr<eng::Scene> MainMenuScene::scene() { return screens::sceneHolding(create().get()); }

eng::RefPtr<MainMenuScene> MainMenuScene::create() { return eng::makeRef<MainMenuScene>(); }

MainMenuScene::~MainMenuScene()
{
    // Stops the music however the menu goes away, including an init that failed after starting it.
    if (hSound* sound = hSound::sharedInstand())
        sound->Sound_StopBg();
}

bool MainMenuScene::init()
{
    if (!eng::Layer::init())
        return false;
    hNetworkMessage::SharedInstance()->analytics_ScreenName("MAINMENU");
    hSound::sharedInstand()->Sound_StartBg();

    // A fresh listener fails to register only when it could not be made: the menu is not built then.
    keyListener = widgets::listenForKeyReleases([this](eng::KeyCode key, eng::Event*) { onKeyRelease(key); });
    if (!keyListener.isActive())
        return false;

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    widgets::addPicture(this, eng::Sprite::create("menu/main_img_bg.png"), eng::Vec2(win.width / 2, win.height / 2), 0);
    MainMenu_UISet();
    widgets::walkFocus(this);
    return true;
}

eng::MenuItem* MainMenuScene::addButton(const char* file, int id, eng::Vec2 position, int z)
{
    // The button itself is silent because MenuCallback plays the press sound; a sound here too
    // would be heard twice.
    auto button = widgets::makePictureButton(file, id, widgets::PressSound::Silent,
                                             [this](eng::MenuItem* sender) { MenuCallback(sender); });
    widgets::addButtonMenu(this, button.get(), position, z);
    // A borrowed pointer: the menu holds the button. It is null when the button could not be made,
    // so callers test it before use.
    return button.get();
}

void MainMenuScene::MainMenu_UISet()
{
    hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kBanner, 0);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    // Read once so that the captions and localised buttons below agree on the language.
    const int language = hNetworkMessage::SharedInstance()->languageCode.load();
    const auto localised = [language](const char* base) { return nationSpriteFile(base, language); };

    widgets::addPicture(this, nationWithSprite("language/mainmenu_img_title"), eng::Vec2(w / 2, 0.63f * h), 0);
    if (auto bottom = eng::Sprite::create("menu/mainmenu_ui_bottom.png")) {
        const float pictureHeight = bottom->getContentSize().height;
        // The picture is squeezed to 0.8 of its height, so its centre is lowered to match and its
        // foot stays on the window's bottom: 100 high becomes 80, centred at 40. It lies at z 1,
        // under the bottom buttons at z 2.
        bottom->setScaleY(0.8f);
        widgets::addPicture(this, bottom, eng::Vec2(w / 2, 0.8f * pictureHeight / 2), 1);
    }
    addButton("menu/mainmenu_button_back.png", Button_Back, eng::Vec2(0.1f * w, h - 102), 0);
    addButton("menu/mainmenu_sidebar_option.png", Button_Options, eng::Vec2(0.9f * w, h - 102), 0);
    addButton("more/more_480x800.webp", Button_MoreSmall, eng::Vec2(0.1f * w, 37), 2);
    addButton("menu/mainmenu_sidebar_share.png", Button_Share, eng::Vec2(0.36f * w, 33), 2);

    // The social link takes turns between YouTube and Facebook, one visit each.
    hGameControl* control = hGameControl::shareInstance();
    // The flag lives in the shared game control and not in this layer, so it outlasts the menu and
    // the next one built shows the other link.
    if (control->linkToggle) {
        addButton("menu/mainmeu_btn_youtube_480x800.webp", Button_YouTube, eng::Vec2(0.64f * w, 33), 2);
        control->linkToggle = false;
    } else {
        addButton("menu/mainmenu_btn_facebook.png", Button_Facebook, eng::Vec2(0.64f * w, 33), 2);
        control->linkToggle = true;
    }
    // The tag is set on the menu that wraps the button, since that menu, not the button, is this
    // layer's child.
    if (eng::MenuItem* opener = addButton("menu/mainmenu_side_control.png", Button_SideBar, eng::Vec2(0.9f * w, 33), 2))
        opener->getParent()->setTag(Tag_SideBarOpener);

    // The two mode buttons stand 102 either side of the middle, each with its caption 77 below its
    // centre. In a 480 by 800 window that is x 138 and 342, with buttons at y 382.4 and captions
    // at 305.4.
    const eng::Vec2 classic(w / 2 - 102, 0.478f * h), stage(w / 2 + 102, 0.478f * h), caption(0, -77);
    addButton("language/mainmenu_button_classicbg.png", Button_Classic, classic, 0);
    widgets::addPicture(this, eng::Sprite::create(localised("language/mainmenu_button_classic")), classic + caption, 0);
    addButton("language/mainmenu_button_stagebg.png", Button_Stage, stage, 0);
    widgets::addPicture(this, eng::Sprite::create(localised("language/mainmenu_button_stage")), stage + caption, 0);
    // The string behind c_str() is a temporary that lives until this call returns, so the pointer
    // must not be kept beyond it.
    addButton(localisedPicture("menu/mainmenu_button_leader.png", language).c_str(), Button_Leaderboards,
              eng::Vec2(w / 2 - 102, 0.275f * h), 0);
    addButton(localisedPicture("menu/mainmenu_button_achieve.png", language).c_str(), Button_Achievements,
              eng::Vec2(w / 2 + 102, 0.275f * h), 0);
    addButton(localisedPicture("menu/menumenu_btn_moregame.png", language).c_str(), Button_MoreLarge,
              eng::Vec2(0.5f * w, 0.165f * h), 0);

    // The pointer stays null if the bar cannot be made, and the menu works without it; its users
    // test for that.
    if (auto bar = GoogleSidebarLayer::create()) {
        addChild(bar, kSideBarZ);
        sideBar = bar.get();
    }
    dailyBonusCheck();
}

void MainMenuScene::dailyBonusCheck()
{
    const int today = dailyBonusDayCode(eng::clockLocalTime());
    hGameControl* control = hGameControl::shareInstance();
    // Only equality is tested, so a day code that differs in either direction counts as a new day.
    if (today == control->lastPlayDay)
        return;
    // Left unset here, and read only when dailyBonusKindFor returns true.
    _bonusItemKind kind;
    if (dailyBonusKindFor(control->itemLineUpCount, control->itemMoveCount, &kind))
        if (auto popup = TodayBonusLayer::createWithBonusItem(kind))
            addChild(popup, kDailyBonusZ);
    // Runs whether or not a bonus was due or its popup could be made, so a day without a bonus is
    // recorded as well.
    control->etcGameData_Save(SaveKind_LastPlayDay, today);
}

void MainMenuScene::MenuCallback(eng::MenuItem* sender)
{
    widgets::playPressSound();
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    // A null sender becomes -1, which matches no button and is ignored.
    switch (sender ? sender->getUserData() : -1) {
    case Button_Achievements:
        host->analytics_Event("MAINMENU", "SELECT", "MAIN_ACHIEVEMENTS");
        host->JniMessage(hostmsg::kAchievements, 0);
        break;
    case Button_Leaderboards:
        host->analytics_Event("MAINMENU", "SELECT", "MAIN_LEADERBOARDS");
        host->JniMessage(hostmsg::kLeaderboards, 0);
        break;
    case Button_Classic:
        host->analytics_ScreenName("CLASSIC");
        screens::replaceWith(Screen::ClassicGame);
        // Silences the menu music at once instead of leaving it to this layer's destructor.
        hSound::sharedInstand()->Sound_StopBg();
        break;
    case Button_Stage:
        host->analytics_ScreenName("STAGE");
        screens::replaceWith(Screen::StageSelect);
        hSound::sharedInstand()->Sound_StopBg();
        break;
    case Button_SideBar:
        if (sideBar)
            sideBar->sidebar_SlideIn();
        break;
    case Button_MoreSmall:
    case Button_MoreLarge:
        openMoreGames();
        break;
    case Button_Share:
        host->JniMessage(hostmsg::kShare, 0);
        host->analytics_Event("MAINMENU", "SELECT", "SHARED");
        break;
    case Button_Facebook:
        host->JniMessage(hostmsg::kFacebookPage, 0);
        host->analytics_Event("MAINMENU", "SELECT", "FACEBOOK");
        break;
    case Button_Options:
        // The tag is what lets backKeyRules find and close the options later.
        if (auto options = OptionLayer::create())
            addChild(options, kPopupZ, Tag_OptionLayer);
        break;
    case Button_Back:
        backKeyRules();
        break;
    case Button_YouTube:
        host->JniMessage(hostmsg::kYouTubePage, 0);
        host->analytics_Event("MAINMENU", "SELECT", "YOUTUBE");
        break;
    default:
        break;
    }
}

void MainMenuScene::onKeyRelease(eng::KeyCode key)
{
    if (key == eng::KeyCode::Back)
        backKeyRules();
}

void MainMenuScene::backKeyRules()
{
    widgets::playPressSound();
    // The consent popup goes first, and unlike the two popups below it is removed without a
    // message to the host.
    if (getChildByTag(Tag_PopupGDPR)) {
        removeChildByTag(Tag_PopupGDPR);
        return;
    }
    // The exit question is preferred; without it the options tag is tried, and the next test finds
    // out whether that popup is there at all. With only the options open, one press removes them
    // and returns.
    const int shownPopup = getChildByTag(Tag_ExitLayer) ? Tag_ExitLayer : Tag_OptionLayer;
    if (getChildByTag(shownPopup)) {
        removeChildByTag(shownPopup);
        hNetworkMessage* host = hNetworkMessage::SharedInstance();
        host->JniMessage(hostmsg::kBanner, 0);
        host->JniMessage(hostmsg::kPopupClosed, 0);
        return;
    }
    // Reached only when none of the popups above was open, so a popup and the bar take two presses
    // to close.
    if (sideBar && sideBar->isOpen()) {
        sideBar->sidebar_SlideOut();
        return;
    }
    // Nothing was left to close, so the press asks the exit question. Another back press finds it
    // by its tag and removes it, which amounts to answering no.
    if (auto exit = GameExitLayer::create())
        addChild(exit, kPopupZ, Tag_ExitLayer);
}

void MainMenuScene::viewPopupGDPR()
{
    // When the popup cannot be made nothing is added, and backKeyRules carries on to its next
    // case.
    if (auto popup = PopupGDPRLayer::create())
        addChild(popup, kPopupZ, Tag_PopupGDPR);
}
