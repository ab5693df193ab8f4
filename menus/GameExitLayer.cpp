/*
 * Puts the exit question over its parent layer: a dark cover, a panel, three picture buttons and a
 * question fitted into the room the buttons leave. The buttons share one callback, which picks its
 * answer by the id stored in the pressed item. The host hears that the popup is shown during init
 * and that it is closed when the layer is destroyed, whichever way it goes. The no and more-games
 * answers also report the closing themselves.
 */
#include "menus/GameExitLayer.h"

#include <algorithm>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "menus/MoreGames.h"
#include "progress/NationSprite.h"
#include "progress/SpokenWords.h"
#include "progress/hGameControl.h"
#include "widgets/FocusWalk.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/Screens.h"
#include "widgets/TextFit.h"

namespace {

constexpr float kPanelWidth = 450, kPanelHeight = 340;
constexpr float kTextInset = 20; // between the question and the panel's edge or the buttons
constexpr float kQuestionMinFontSize = 18;

// The question's place: inside the panel, above the row of buttons.
widgets::TextPlace questionPlace(eng::Vec2 at, eng::Vec2 panelAt, float buttonsTop)
{
    // The area is as wide as the panel and runs from the buttons' top to the panel's top. In a 480
    // by 800 window the panel's centre is (240, 201.7), so the area starts at x 15 and ends at y
    // 371.7.
    const float left = panelAt.x - kPanelWidth / 2;
    const float top = panelAt.y + kPanelHeight / 2;
    const eng::Rect area(left, buttonsTop, kPanelWidth, top - buttonsTop);
    return {widgets::boxAround(at, area, kTextInset), kQuestionMinFontSize, 3};
}

// Gives the y of a button's upper edge. A button 80 high at scale 0.9 centred on 105 ends at 141;
// a null button counts as its centre line, so a missing picture does not stop the layout.
float topOf(const eng::MenuItem* button, float centreY, float scale = 1)
{
    return centreY + (button ? button->getContentSize().height * scale / 2 : 0);
}

} // namespace

eng::RefPtr<GameExitLayer> GameExitLayer::create() { return eng::makeRef<GameExitLayer>(); }

GameExitLayer::~GameExitLayer()
{
    if (hNetworkMessage* host = hNetworkMessage::SharedInstance())
        host->JniMessage(hostmsg::kPopupClosed, 0);
}

bool GameExitLayer::init()
{
    if (!eng::Layer::init())
        return false;
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    // Sent before the steps that can fail; the destructor's message follows even when init gives
    // up further down.
    host->JniMessage(hostmsg::kPopupShown, 0);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    const int language = host->languageCode.load();

    if (!widgets::addDarkCover(this, 120))
        return false;
    const eng::Vec2 panelAt(w / 2, h / 3 - 65);
    if (auto panel = widgets::makePopupPanel(eng::Size(kPanelWidth, kPanelHeight))) {
        panel->setPosition(panelAt);
        addChild(panel);
    }

    auto onPress = [this](eng::MenuItem* sender) { ButtonCallback(sender); };
    const float buttonsY = 0.15f * h - 15;
    auto no = widgets::makePictureButton(nationSpriteFile("language/popup_button_smallno", language), Button_No,
                                         widgets::PressSound::Silent, onPress);
    widgets::addButtonMenu(this, no.get(), eng::Vec2(0.81f * w, buttonsY));

    auto more = widgets::makePictureButton(localisedPicture("more/ani/exitmoregame.png"), Button_MoreGames,
                                           widgets::PressSound::Silent, onPress);
    constexpr float kMoreScale = 0.9f;
    // The scale sits on the menu and not on the button, so topOf has to be given it separately
    // below.
    if (eng::Menu* menu = widgets::addButtonMenu(this, more.get(), eng::Vec2(0.45f * w, buttonsY)))
        menu->setScale(kMoreScale);
    // Made before the question because its height counts towards the buttons' top, but added only
    // after the label.
    auto yes = widgets::makePictureButton(nationSpriteFile("language/popup_button_smallyes", language), Button_Yes,
                                          widgets::PressSound::Silent, onPress);

    const float buttonsTop =
        std::max({topOf(no.get(), buttonsY), topOf(more.get(), buttonsY, kMoreScale), topOf(yes.get(), buttonsY)});
    const eng::Vec2 questionAt(w / 2, 0.32f * h - 15);
    const char* question = hGameControl::shareInstance()->getNationWord(Word_Exit);
    spoken::say(spoken::oneLine(question));
    if (auto label = widgets::makeFittedLabel(question ? question : "", "Helvetica", 33,
                                              questionPlace(questionAt, panelAt, buttonsTop))) {
        label->setColor(eng::Color3B::BLACK);
        label->setPosition(questionAt);
        addChild(label);
    }

    // The yes button is the one button the popup insists on: init fails without its menu, while
    // the results for the other two are not required.
    if (!widgets::addButtonMenu(this, yes.get(), eng::Vec2(0.19f * w, buttonsY)))
        return false;
    // Enter answers the question as the popup asks it: yes.
    widgets::walkFocus(this, yes.get());
    return true;
}

void GameExitLayer::ButtonCallback(eng::MenuItem* sender)
{
    widgets::playPressSound();
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    // A null sender becomes -1 and ends in the default branch, which closes the popup just as no
    // does.
    switch (sender ? sender->getUserData() : -1) {
    case Button_Yes:
        screens::endApplication();
        break;
    case Button_MoreGames:
        // The closing is reported before the more-games screen is announced, and that second
        // message goes out only when openMoreGames succeeds. The popup leaves in both cases.
        host->JniMessage(hostmsg::kPopupClosed, 0);
        if (openMoreGames())
            host->JniMessage(hostmsg::kMoreGamesScreen, 0);
        removeFromParent();
        break;
    default:
        // The removal may destroy this layer, so the message after it uses only the local host
        // pointer and no member.
        removeFromParent();
        host->JniMessage(hostmsg::kPopupClosed, 0);
        break;
    }
}
