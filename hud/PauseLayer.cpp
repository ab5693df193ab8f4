/*
 * Sets up the pause overlay's column of buttons and carries out what each press asks of the game
 * scene, the saved settings or the host app. Presses arrive in ButtonCallback, which tells them
 * apart by the number in the item's user data. Retry, new game and continue act at once and remove
 * the layer; stage select and menu go through leaveAfterDelay, and their change of screen is made
 * in delayEventAction.
 */
#include "hud/PauseLayer.h"

#include <new>
#include <vector>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "hud/GameUI.h"
#include "hud/HudNodes.h"
#include "progress/NationSprite.h"
#include "progress/SpokenWords.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"
#include "widgets/FocusWalk.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/Screens.h"

namespace {

const char* soundPicture(bool on) { return on ? "language/popup_button_soundon" : "language/popup_button_soundoff"; }

// The vertical factor of the layout: 1 - 300 / the frame height, stored at start-up. A run
// that did not store it (a screen opened on its own) uses the design height's.
float verticalFactor()
{
    // Zero or less counts as not stored; the design height of 800 then gives 1 - 0.375 = 0.625.
    const float stored = hGameControl::shareInstance()->pauseLayoutScale;
    return stored > 0 ? stored : 1.0f - 300.0f / 800.0f;
}

} // namespace

eng::RefPtr<PauseLayer> PauseLayer::createWithPauseMode(_pauseMode mode)
{
    return eng::adoptInit(new (std::nothrow) PauseLayer(), &PauseLayer::initWithpauseMode, mode);
}

// Every way of closing the overlay thus reports kPopupClosed twice: here and in the handler.
PauseLayer::~PauseLayer() { hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kPopupClosed, 0); }

bool PauseLayer::initWithpauseMode(_pauseMode mode)
{
    if (!eng::Layer::init())
        return false;
    hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kPopupShown, 0);
    spoken::say(spoken::popupName(SpokenPopup::Paused, 0, spoken::currentLanguage()));
    pauseMode = mode;
    widgets::addDarkCover(this, 120);

    auto onPress = [this](eng::MenuItem* sender) { ButtonCallback(sender); };
    auto button = [&](const char* base, int id) {
        // Silent, because ButtonCallback plays the press sound itself.
        return widgets::makePictureButton(nationSpriteFile(base), id, widgets::PressSound::Silent, onPress);
    };
    const bool soundOn = hSound::sharedInstand()->soundOn;
    auto retry = button("language/popup_button_retry", Button_Retry);
    auto sound = button(soundPicture(soundOn), soundOn ? Button_SoundOn : Button_SoundOff);
    auto stageSelect = button("language/mainmenu_button_stageselect", Button_StageSelect);
    auto newGame = button("language/popup_button_newgame", Button_NewGame);
    auto menu = button("language/popup_button_menu", Button_Menu);
    auto resume = button("language/popup_button_continue", Button_Continue);
    soundItem = sound.get();
    continueItem = resume.get();

    std::vector<eng::MenuItem*> column;
    if (mode == PauseMode_Classic)
        column = {sound.get(), menu.get(), retry.get(), newGame.get(), resume.get()};
    else if (mode == PauseMode_Stage)
        column = {sound.get(), stageSelect.get(), retry.get(), newGame.get(), resume.get()};
    else
        return true;
    for (eng::MenuItem* item : column)
        if (!item)
            return true; // a picture is missing: the darkening alone, the back key still resumes

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // With a factor of 0.625, f is 0.25: in a window 800 high the padding is 13.3 and the menu
    // sits at y = 200 - 20 = 180.
    const float f = 0.4f * verticalFactor();
    auto buttons = eng::Menu::createWithArray(column);
    if (!buttons)
        return true;
    buttons->alignItemsVerticallyWithPadding(f / 15 * win.height);
    buttons->setPosition(0.5f * win.width, win.height * f - 20);
    addChild(buttons, 0);

    widgets::walkFocus(this, continueItem);
    // Added after walkFocus, because this listener stops every key but the back key and would keep
    // them from a listener added later on the same node.
    hud::holdKeysBelow(this);
    return true;
}

// Null when the layer has no parent or its parent is not a GameUI, so callers test it before use.
GameUI* PauseLayer::gameScene() const { return dynamic_cast<GameUI*>(getParent()); }

void PauseLayer::setSoundButton(bool on)
{
    if (!soundItem)
        return;
    auto normal = nationWithSprite(soundPicture(on));
    auto pressed = nationWithSprite(soundPicture(on));
    // Both pictures must be there before either is set, so the item does not mix the looks of two
    // states.
    if (normal && pressed) {
        soundItem->setNormalImage(normal.get());
        soundItem->setSelectedImage(pressed.get());
    }
    // ButtonCallback reads this number to choose what the next press does, so it has to change
    // with the state.
    soundItem->setUserData(on ? Button_SoundOn : Button_SoundOff);
}

void PauseLayer::ButtonCallback(eng::Ref* sender)
{
    widgets::playPressSound();
    auto* item = dynamic_cast<eng::Node*>(sender);
    // While isBusy is set, a press makes its sound and does nothing more.
    if (!item || isBusy || item->getUserData() > Button_Continue)
        return;
    auto* host = hNetworkMessage::SharedInstance();
    // Taken before any case can detach the layer, since the scene is found through the parent.
    GameUI* scene = gameScene();
    eng::RefPtr<PauseLayer> keep(this); // closing the overlay may release it
    switch (item->getUserData()) {
    case Button_Retry:
        host->JniMessage(hostmsg::kPopupClosed, 0);
        if (scene)
            scene->RetryGame();
        removeFromParent();
        break;
    case Button_SoundOn:
        setSoundButton(false);
        hGameControl::shareInstance()->etcGameData_Save(SaveKind_Sound, 0);
        break;
    case Button_SoundOff:
        setSoundButton(true);
        hGameControl::shareInstance()->etcGameData_Save(SaveKind_Sound, 1);
        break;
    case Button_StageSelect:
    case Button_Menu:
        // The overlay stays up for now. holdKeysBelow lets the back key through to the scene, so
        // the scene is asked to disable it while the leave is pending.
        leaveAfterDelay(item->getUserData());
        if (scene)
            scene->disableBackKey();
        break;
    case Button_NewGame:
        host->JniMessage(hostmsg::kPopupClosed, 0);
        if (scene)
            scene->CardReset();
        removeFromParent();
        hGameControl::shareInstance()->etcGameData_Save(SaveKind_LoseCount, 0);
        break;
    case Button_Continue:
        host->JniMessage(hostmsg::kPopupClosed, 0);
        if (scene)
            scene->startTimer();
        removeFromParent();
        break;
    default:
        break;
    }
}

void PauseLayer::delayEventAction(eng::Node*, int what)
{
    // Other numbers stop before the host is told of a closing, so the choice of screen below has
    // just these two cases.
    if (what != Button_StageSelect && what != Button_Menu)
        return;
    hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kPopupClosed, 0);
    screens::replaceWith(what == Button_StageSelect ? Screen::StageSelect : Screen::MainMenu);
}
