// The HUD's creation and its buttons: the three game buttons, the two item buttons of a stage
// game, and showing, hiding and switching them. Layouts, clock and counters, items and the
// stage rating have files of their own.
#include "hud/GameUI.h"

#include <utility>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "hud/HudNodes.h"
#include "progress/DisplayChoice.h"
#include "progress/NationSprite.h"
#include "progress/hGameControl.h"
#include "widgets/PictureButton.h"

namespace {

// MenuCallback tells the game buttons apart by these values, read from the sender's user data.
enum ButtonId { Button_Undo = 0, Button_Hint = 1, Button_Pause = 2 };

// HUD buttons start transparent until the deal is on the board. The game buttons click in
// MenuCallback; the item buttons play no click.
eng::RefPtr<eng::MenuItem> makeHudButton(const char* file, int id, eng::MenuCallback cb)
{
    auto item = widgets::makePictureButton(file, id, widgets::PressSound::Silent, std::move(cb));
    if (item)
        item->setOpacity(0);
    return item;
}

void setOpacityIf(eng::Node* n, std::uint8_t o)
{
    // Null is accepted because a count label may not have been made.
    if (n)
        n->setOpacity(o);
}

void fadeIf(eng::Node* n, bool in)
{
    // The item buttons and their labels are null outside stage games, and a label may be missing,
    // so null is skipped. The fade runs as an action: the opacity still has its old value when
    // this returns.
    if (!n)
        return;
    if (in)
        n->runAction(eng::FadeIn::create(display::seconds(0.2f)));
    else
        n->runAction(eng::FadeOut::create(display::seconds(0.2f)));
}

void enableIf(eng::MenuItem* item, bool on)
{
    if (item)
        item->setEnabled(on);
}

} // namespace

bool GameUI::init()
{
    if (!eng::Layer::init())
        return false;
    // One below zero, because timerSchedule adds 1 before it shows the time: the first call shows
    // 0.
    nGameTime = -1;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    auto onButton = [this](eng::MenuItem* sender) { MenuCallback(sender); };
    auto hint = makeHudButton(localisedPicture("game/game_button_hint.png").c_str(), Button_Hint, onButton);
    auto undo = makeHudButton(localisedPicture("game/game_button_undo.png").c_str(), Button_Undo, onButton);
    auto pause = makeHudButton("game/game_button_pause.png", Button_Pause, onButton);
    // Checked before the members are set and any menu is added, so a failure here leaves the
    // button pointers null.
    if (!hint || !undo || !pause)
        return false;
    // The members are plain pointers that own nothing. The menus, added to this layer below, hold
    // the buttons after the local references are gone.
    hintItem = hint.get();
    undoItem = undo.get();
    pauseItem = pause.get();

    auto lowMenu = eng::Menu::create({hintItem, undoItem});
    lowMenu->alignItemsHorizontallyWithPadding(0.52f * w);
    // Half the button's height plus 5 leaves a margin of 5 under a centred row: a button 80 high
    // is centred at y = 45.
    lowMenu->setPosition(0.5f * w, undoItem->getContentSize().height / 2 + 5);
    addChild(lowMenu, 1);

    auto pauseMenu = eng::Menu::create({pauseItem});
    pauseMenu->setPosition(0.9f * w, h - 102);
    addChild(pauseMenu, 1);

    // nStageKind has to be set before init. At its default of -1 the item buttons and their count
    // labels are not built, and their pointers stay null for the layer's life.
    if (isStageMode()) {
        // The ids 0 and 1 repeat those of undo and hint without a clash: the item buttons have
        // callbacks of their own and do not pass through MenuCallback.
        auto lineUp = makeHudButton(localisedPicture("game/game_button_lineup.png").c_str(), 0,
                                    [this](eng::MenuItem* sender) { firstItemUseCallback(sender); });
        auto moveB = makeHudButton(localisedPicture("game/game_button_move.png").c_str(), 1,
                                   [this](eng::MenuItem* sender) { secondItemUseCallback(sender); });
        if (!lineUp || !moveB)
            return false;
        lineUpItem = lineUp.get();
        moveItem = moveB.get();
        auto* control = hGameControl::shareInstance();
        if (control->itemLineUpCount < 1)
            widgets::setButtonLive(lineUpItem, false);
        if (control->itemMoveCount < 1)
            widgets::setButtonLive(moveItem, false);
        auto itemMenu = eng::Menu::create({lineUpItem, moveItem});
        itemMenu->alignItemsHorizontallyWithPadding(0.01f * w);
        itemMenu->setPosition(0.5f * w, moveItem->getContentSize().height / 2 + 5);
        addChild(itemMenu, 0);

        // The labels are children of the layer, not of the buttons, so they have to be hidden and
        // faded along with them. Their z of 1 puts the numbers above the item menu at 0.
        lineUpCountLabel = hud::addLabel(this, hud::format("%d/3", control->itemLineUpCount), "Courier", 18,
                                         eng::Vec2(0.5f * w - 40, 18), 1);
        moveItemCountLabel = hud::addLabel(this, hud::format("%d/3", control->itemMoveCount), "Courier", 18,
                                           eng::Vec2(0.5f * w + 77, 18), 1);
        setOpacityIf(lineUpCountLabel, 0);
        setOpacityIf(moveItemCountLabel, 0);
    }
    return true;
}

// Only blocks presses; the opacity stays as it is, so the buttons can be switched off while they
// remain in view.
void GameUI::menuItmeAllDisable()
{
    enableIf(hintItem, false);
    enableIf(undoItem, false);
    enableIf(pauseItem, false);
    if (isStageMode()) {
        enableIf(lineUpItem, false);
        enableIf(moveItem, false);
    }
}

void GameUI::menuItmeAllEnable()
{
    // The three game buttons come back unconditionally. An item button comes back only with items
    // left: a count of 2 makes it live, 0 or -1 leaves it dead.
    enableIf(pauseItem, true);
    enableIf(hintItem, true);
    enableIf(undoItem, true);
    if (!isStageMode())
        return;
    auto* control = hGameControl::shareInstance();
    const struct {
        eng::MenuItem* item;
        int count;
    } items[2] = {{lineUpItem, control->itemLineUpCount}, {moveItem, control->itemMoveCount}};
    // A count read from the file may be below 0: no item is left then either.
    for (const auto& it : items)
        widgets::setButtonLive(it.item, it.count > 0);
}

void GameUI::menuItmeAllHide()
{
    // Already transparent (at the start, or during a deal): still no button may be pressed.
    menuItmeAllDisable();
    // The hint button answers for the whole set, since all the buttons and labels are faded
    // together. At opacity 0 there is nothing to fade out.
    if (!hintItem || hintItem->getOpacity() == 0)
        return;
    fadeIf(hintItem, false);
    fadeIf(undoItem, false);
    fadeIf(pauseItem, false);
    if (isStageMode()) {
        fadeIf(lineUpItem, false);
        fadeIf(moveItem, false);
        fadeIf(lineUpCountLabel, false);
        fadeIf(moveItemCountLabel, false);
    }
}

// Enabling comes first, so the buttons can be pressed while they are still fading in. An item
// button with no items left fades in too, but stays dead.
void GameUI::menuItmeAllDispaly()
{
    menuItmeAllEnable();
    if (isStageMode()) {
        fadeIf(lineUpItem, true);
        fadeIf(moveItem, true);
        fadeIf(lineUpCountLabel, true);
        fadeIf(moveItemCountLabel, true);
    }
    fadeIf(hintItem, true);
    fadeIf(undoItem, true);
    fadeIf(pauseItem, true);
}

void GameUI::MenuCallback(eng::Ref* sender)
{
    // The game buttons were made silent, so their click is played here, before the action it
    // belongs to.
    widgets::playPressSound();
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item)
        return;
    // The three callbacks are virtual and empty in this class; the game scene's overrides do the
    // work. An unknown id does nothing beyond the click.
    switch (item->getUserData()) {
    case Button_Undo:
        UndoButtonCallback();
        break;
    case Button_Hint:
        HintButtonCallback();
        break;
    case Button_Pause:
        PauseButtonCallback();
        break;
    default:
        break;
    }
}
