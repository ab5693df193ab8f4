/*
 * Builds a bar from two parts: a curtain menu covering the window and, above it, a panel that
 * rests one window width to the right. The curtain's visibility is the only record of whether the
 * bar is open; the slides set it, and the focus walk and isOpen read it. A scheduled check
 * compares the host's sign-in state with the sign button now on the panel and swaps the button
 * when they disagree. Presses end in one callback, which passes them to the host or shuts the bar.
 */
#include "menus/GoogleSidebarLayer.h"

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "progress/NationSprite.h"
#include "widgets/FocusWalk.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"

namespace {

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

} // namespace

eng::RefPtr<GoogleSidebarLayer> GoogleSidebarLayer::create() { return eng::makeRef<GoogleSidebarLayer>(); }

bool GoogleSidebarLayer::init()
{
    if (!eng::Layer::init())
        return false;
    const float w = winSize().width, h = winSize().height;
    auto onPress = [this](eng::MenuItem* sender) { ButtonCallback(sender); };

    // The curtain: taps beside the open bar close it.
    auto curtain = eng::Menu::create();
    if (!curtain)
        return false;
    // The two dark shades lie over each other: each lets about 53 percent through, so together
    // they leave about 28. The third is clear. All three carry the curtain's id, so it does not
    // matter which of them takes the tap.
    const eng::Color4B shades[] = {{0, 0, 0, 120}, {0, 0, 0, 120}, {0, 0, 0, 0}};
    for (const eng::Color4B& shade : shades) {
        auto layer = eng::LayerColor::create(shade);
        auto item = layer ? eng::MenuItem::create(layer.get(), nullptr, onPress) : nullptr;
        if (!item)
            return false;
        item->setUserData(Button_Curtain);
        item->setPosition(w / 2, h / 2);
        curtain->addChild(item);
    }
    // Hidden means shut, which agrees with the panel's starting place outside the window.
    curtain->setVisible(false);
    addChild(curtain);
    curtainMenu = curtain.get();

    auto panel = eng::Layer::create();
    if (!panel)
        return false;
    addChild(panel, 1);
    sidePanel = panel.get();

    // The panel's picture swallows its taps; it has no id of its own.
    if (auto background = eng::Sprite::create(localisedPicture("menu/mainmenu_sidebar_bg.png"))) {
        // Half the picture's width is taken off so that its right edge meets the panel's: 300 wide
        // in a 480 window is centred at 330.
        const float pictureWidth = background->getContentSize().width;
        auto item = eng::MenuItem::create(background.get(), nullptr, onPress);
        widgets::addButtonMenu(sidePanel, item.get(), eng::Vec2(w - pictureWidth / 2, h / 2 + 37));
    }

    auto achieve = widgets::makePictureButton(nationSpriteFile("language/mainmenu_slide_achieve"), Button_Achievements,
                                              widgets::PressSound::Silent, onPress);
    auto leader = widgets::makePictureButton(nationSpriteFile("language/mainmenu_slide_leader"), Button_Leaderboards,
                                             widgets::PressSound::Silent, onPress);
    // Both buttons are required, since the sign-in check later switches them on and off through
    // the stored pointers.
    if (!achieve || !leader)
        return false;
    achieveItem = achieve.get();
    leaderItem = leader.get();
    auto services = eng::Menu::create({achieveItem, leaderItem});
    services->alignItemsVerticallyWithPadding(0.2f * w);
    services->setPosition(0.65f * w, 0.7f * h);
    sidePanel->addChild(services);

    // Buttons are made live, so only the signed-out state needs a change here. Later changes are
    // left to signChecker.
    const bool signedIn = hNetworkMessage::SharedInstance()->signedIn.load();
    if (!signedIn)
        enableServiceButtons(false);
    addSignButton(signedIn, 0.2f * h);

    // The contents are laid out for a panel at x 0. Moved by w they lie beyond the right edge: a
    // button at 0.65 w appears at 1.65 w.
    sidePanel->setPosition(w, 0);
    // While open, the keys walk the bar's own buttons (not its background or the curtain);
    // while shut, they go on to the menu behind.
    widgets::walkFocus(this, nullptr, [this] {
        std::vector<widgets::FocusTarget> targets;
        // An empty list leaves the walk nothing to stop at while the bar is shut.
        if (!isOpen())
            return targets;
        for (widgets::FocusTarget& t : widgets::pressableButtonsUnder(sidePanel)) {
            const int id = t.node->getUserData();
            // Relies on the four button ids running from 1 to 4 without a gap, with the curtain's
            // id outside. A new button needs an id inside this range to be reached by the keys.
            if (id >= Button_Achievements && id <= Button_SignOut)
                targets.push_back(std::move(t));
        }
        return targets;
    });
    schedule([this](float dt) { signChecker(dt); }, kSignCheckKey, 0);
    return true;
}

void GoogleSidebarLayer::addSignButton(bool signedIn, float y)
{
    auto onPress = [this](eng::MenuItem* sender) { ButtonCallback(sender); };
    auto button = signedIn ? widgets::makePictureButton(localisedPicture("menu/mainmenu_side_signout.png"),
                                                        Button_SignOut, widgets::PressSound::Silent, onPress)
                           : widgets::makePictureButton(localisedPicture("menu/mainmenu_side_signin.png"),
                                                        Button_SignIn, widgets::PressSound::Silent, onPress);
    // The tag goes on the menu around the button, because signChecker looks among the panel's
    // direct children. Removing that menu takes the button with it.
    if (eng::Menu* menu = widgets::addButtonMenu(sidePanel, button.get(), eng::Vec2(0.65f * winSize().width, y)))
        menu->setTag(signedIn ? Tag_SignOut : Tag_SignIn);
}

void GoogleSidebarLayer::enableServiceButtons(bool on)
{
    for (eng::MenuItem* item : {achieveItem, leaderItem})
        widgets::setButtonLive(item, on);
}

// The null test lets this be asked before init has made the curtain.
bool GoogleSidebarLayer::isOpen() const { return curtainMenu && curtainMenu->isVisible(); }

void GoogleSidebarLayer::sidebar_SlideIn()
{
    // Shown before the slide begins, so the bar counts as open from its first moment.
    curtainMenu->setVisible(true);
    sidePanel->stopAllActions(); // a slide still running ends where the new one starts
    sidePanel->runAction(eng::EaseExponentialIn::create(eng::MoveTo::create(kSlideSeconds, eng::Vec2(0, 0))));
}

void GoogleSidebarLayer::sidebar_SlideOut()
{
    // The bar counts as shut at once, although the panel still needs kSlideSeconds to leave.
    curtainMenu->setVisible(false);
    sidePanel->stopAllActions();
    // The target is an absolute place, so a bar stopped halfway in still ends fully outside.
    sidePanel->runAction(
        eng::EaseExponentialIn::create(eng::MoveTo::create(kSlideSeconds, eng::Vec2(winSize().width, 0))));
}

void GoogleSidebarLayer::signChecker(float)
{
    // Read once, so both branches below judge the same value even if the host changes it
    // meanwhile.
    const bool signedIn = hNetworkMessage::SharedInstance()->signedIn.load();
    const bool showsSignIn = sidePanel->getChildByTag(Tag_SignIn) != nullptr;
    const bool showsSignOut = sidePanel->getChildByTag(Tag_SignOut) != nullptr;
    // After a change the sign button sits a little higher than when the bar was built.
    const float changedY = 0.25f * winSize().height;
    // A swap needs exactly the wrong button to be present. After it the tag agrees with the state,
    // so the following calls do nothing until the host's state changes again.
    if (signedIn && showsSignIn && !showsSignOut) {
        enableServiceButtons(true);
        sidePanel->removeChildByTag(Tag_SignIn);
        addSignButton(true, changedY);
    } else if (!signedIn && showsSignOut && !showsSignIn) {
        enableServiceButtons(false);
        sidePanel->removeChildByTag(Tag_SignOut);
        addSignButton(false, changedY);
    }
}

void GoogleSidebarLayer::ButtonCallback(eng::MenuItem* sender)
{
    widgets::playPressSound();
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    switch (sender ? sender->getUserData() : -1) {
    case Button_Achievements:
        host->analytics_Event("SIDEBAR", "SELECT", "SIDE_ACHIEVEMENTS");
        host->JniMessage(hostmsg::kAchievements, 0);
        break;
    case Button_Leaderboards:
        host->analytics_Event("SIDEBAR", "SELECT", "SIDE_LEADERBOARDS");
        host->JniMessage(hostmsg::kLeaderboards, 0);
        break;
    case Button_SignIn:
        // Signing in or out only sends a request. The button and the two service buttons change
        // later, when signChecker sees the host's flag change.
        host->JniMessage(hostmsg::kSignIn, 0);
        break;
    case Button_SignOut:
        host->JniMessage(hostmsg::kSignOut, 0);
        break;
    case Button_Curtain:
        sidebar_SlideOut();
        break;
    // Presses on the panel's picture end here: they make the press sound and go no further.
    default:
        break;
    }
}
