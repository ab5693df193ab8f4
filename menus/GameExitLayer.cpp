/*
 * Builds a popup from a dark cover, a panel, a question text and three picture buttons, and routes
 * the taps of all three through ButtonCallback by the id stored in the item. The host is told of
 * the popup's life: init sends message 80, and the destructor sends 81 however the layer is
 * removed. Enter is wired to the yes button, so it takes the same path as a tap.
 */
#include "menus/GameExitLayer.h"

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "menus/MoreGames.h"
#include "progress/NationSprite.h"
#include "progress/hGameControl.h"
#include "widgets/KeyTriggers.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/Screens.h"

eng::RefPtr<GameExitLayer> GameExitLayer::create() { return eng::makeRef<GameExitLayer>(); }

GameExitLayer::~GameExitLayer()
{
    // Sending it from here also covers the main menu's back key, which removes the popup without
    // passing through ButtonCallback.
    if (hNetworkMessage* host = hNetworkMessage::SharedInstance())
        host->JniMessage(81, 0);
}

bool GameExitLayer::init()
{
    if (!eng::Layer::init())
        return false;
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    host->JniMessage(80, 0);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    const int language = host->languageCode.load();

    if (!widgets::addDarkCover(this, 120))
        return false;
    if (auto panel = widgets::makePopupPanel(eng::Size(450, 340))) {
        panel->setPosition(w / 2, h / 3 - 65);
        addChild(panel);
    }

    auto onPress = [this](eng::MenuItem* sender) { ButtonCallback(sender); };
    const float buttonsY = 0.15f * h - 15;
    // Silent, because ButtonCallback plays the press sound itself.
    auto no = widgets::makePictureButton(nationSpriteFile("language/popup_button_smallno", language), Button_No,
                                         widgets::PressSound::Silent, onPress);
    widgets::addButtonMenu(this, no.get(), eng::Vec2(0.81f * w, buttonsY));

    auto more =
        widgets::makePictureButton("more/ani/exitmoregame.png", Button_MoreGames, widgets::PressSound::Silent, onPress);
    if (eng::Menu* menu = widgets::addButtonMenu(this, more.get(), eng::Vec2(0.45f * w, buttonsY)))
        menu->setScale(0.9f);

    const char* question = hGameControl::shareInstance()->getNationWord(Word_Exit);
    if (auto label = eng::Label::createWithSystemFont(question ? question : "", "Helvetica", 33, eng::Size(0, 0),
                                                      eng::TextHAlign::Center, eng::TextVAlign::Center)) {
        label->setColor(eng::Color3B::BLACK);
        label->setPosition(w / 2, 0.32f * h - 15);
        addChild(label);
    }

    auto yes = widgets::makePictureButton(nationSpriteFile("language/popup_button_smallyes", language), Button_Yes,
                                          widgets::PressSound::Silent, onPress);
    // A missing no or more-games button is tolerated, but a missing yes button makes init fail, as
    // the key binding below needs it.
    if (!widgets::addButtonMenu(this, yes.get(), eng::Vec2(0.19f * w, buttonsY)))
        return false;
    // Enter answers the question as the popup asks it: yes.
    widgets::pressOnKey(this, eng::KeyCode::Enter, yes.get());
    return true;
}

void GameExitLayer::ButtonCallback(eng::MenuItem* sender)
{
    widgets::playPressSound();
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    // A null sender becomes -1 and, like Button_No, falls to the default case: the popup closes.
    switch (sender ? sender->getUserData() : -1) {
    case Button_Yes:
        screens::endApplication();
        break;
    case Button_MoreGames:
        host->JniMessage(81, 0);
        if (openMoreGames())
            host->JniMessage(120, 0);
        // Comes last because it can destroy this layer.
        removeFromParent();
        break;
    default:
        // host is a local copy, so the message after the removal needs no member of a layer that
        // may be gone.
        removeFromParent();
        host->JniMessage(81, 0);
        break;
    }
}
