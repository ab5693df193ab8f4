#include "hud/GameUI.h"

#include <cstdio>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Widgets.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"

namespace {

const eng::Color3B kPressedGrey(166, 166, 166);
constexpr const char* kClockKey = "timerSchedule";

enum ButtonId { Button_Undo = 0, Button_Hint = 1, Button_Pause = 2 };

std::string format(const char* fmt, int a)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

std::string format2(const char* fmt, int a, int b)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// A picture button: the pressed image is a grey-tinted copy of the same picture.
eng::RefPtr<eng::MenuItem> makeButton(const char* file, int id, eng::MenuCallback cb)
{
    auto normal = eng::Sprite::create(file);
    auto pressed = eng::Sprite::create(file);
    if (!normal || !pressed)
        return nullptr;
    pressed->setColor(kPressedGrey);
    auto item = eng::MenuItem::create(normal, pressed, std::move(cb));
    if (!item)
        return nullptr;
    item->setUserData(id);
    item->setOpacity(0);
    return item;
}

eng::Sprite* addSprite(eng::Node* parent, const std::string& file, eng::Vec2 at, int z)
{
    auto s = eng::Sprite::create(file);
    if (!s)
        return nullptr;
    s->setPosition(at);
    parent->addChild(s, z);
    return s.get();
}

eng::Label* addLabel(eng::Node* parent, const std::string& text, const char* font, float size, eng::Vec2 at, int z)
{
    auto l = eng::Label::createWithSystemFont(text, font, size);
    if (!l)
        return nullptr;
    l->setPosition(at);
    parent->addChild(l, z);
    return l.get();
}

void setOpacityIf(eng::Node* n, std::uint8_t o)
{
    if (n)
        n->setOpacity(o);
}

void fadeIf(eng::Node* n, bool in)
{
    if (!n)
        return;
    if (in)
        n->runAction(eng::FadeIn::create(0.2f));
    else
        n->runAction(eng::FadeOut::create(0.2f));
}

void enableIf(eng::MenuItem* item, bool on)
{
    if (item)
        item->setEnabled(on);
}

} // namespace

GameUI::~GameUI() { unschedule(kClockKey); }

bool GameUI::init()
{
    if (!eng::Layer::init())
        return false;
    nGameTime = -1;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    auto onButton = [this](eng::MenuItem* sender) { MenuCallback(sender); };
    auto hint = makeButton("game/game_button_hint.png", Button_Hint, onButton);
    auto undo = makeButton("game/game_button_undo.png", Button_Undo, onButton);
    auto pause = makeButton("game/game_button_pause.png", Button_Pause, onButton);
    if (!hint || !undo || !pause)
        return false;
    hintItem = hint.get();
    undoItem = undo.get();
    pauseItem = pause.get();

    auto lowMenu = eng::Menu::create({hintItem, undoItem});
    lowMenu->alignItemsHorizontallyWithPadding(0.52f * w);
    lowMenu->setPosition(0.5f * w, undoItem->getContentSize().height / 2 + 5);
    addChild(lowMenu, 1);

    auto pauseMenu = eng::Menu::create({pauseItem});
    pauseMenu->setPosition(0.9f * w, h - 102);
    addChild(pauseMenu, 1);

    if (isStageMode()) {
        auto lineUp = makeButton("game/game_button_lineup.png", 0,
                                 [this](eng::MenuItem* sender) { firstItemUseCallback(sender); });
        auto moveB = makeButton("game/game_button_move.png", 1,
                                [this](eng::MenuItem* sender) { secondItemUseCallback(sender); });
        if (!lineUp || !moveB)
            return false;
        lineUpItem = lineUp.get();
        moveItem = moveB.get();
        auto* control = hGameControl::shareInstance();
        if (control->itemLineUpCount < 1) {
            lineUpItem->setEnabled(false);
            lineUpItem->setColor(kPressedGrey);
        }
        if (control->itemMoveCount < 1) {
            moveItem->setEnabled(false);
            moveItem->setColor(kPressedGrey);
        }
        auto itemMenu = eng::Menu::create({lineUpItem, moveItem});
        itemMenu->alignItemsHorizontallyWithPadding(0.01f * w);
        itemMenu->setPosition(0.5f * w, moveItem->getContentSize().height / 2 + 5);
        addChild(itemMenu, 0);

        lineUpCountLabel =
            addLabel(this, format("%d/3", control->itemLineUpCount), "Courier", 18, eng::Vec2(0.5f * w - 40, 18), 1);
        moveItemCountLabel =
            addLabel(this, format("%d/3", control->itemMoveCount), "Courier", 18, eng::Vec2(0.5f * w + 77, 18), 1);
        setOpacityIf(lineUpCountLabel, 0);
        setOpacityIf(moveItemCountLabel, 0);
    }
    return true;
}

void GameUI::setClassicModeUI()
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    auto* control = hGameControl::shareInstance();

    addSprite(this, "game/game_ui_background_0.png", eng::Vec2(0.5f * w, 0.5f * h), -1);
    addSprite(this, "game/game_ui_time.png", eng::Vec2(0.5f * w, h - 102), 0);

    auto probe = eng::Sprite::create("game/game_ui_infobox.png");
    const float boxW = probe ? probe->getContentSize().width : 0;
    const eng::Vec2 boxA(0.5f * w - (boxW + 5), h - 146), boxB(0.5f * w, h - 146), boxC(0.5f * w + boxW + 5, h - 146);
    addSprite(this, "game/game_ui_infobox.png", boxA, 0);
    addSprite(this, "game/game_text_card.png", eng::Vec2(boxA.x - 40, boxA.y + 7), 0);
    addSprite(this, "game/game_ui_infobox.png", boxB, 0);
    addSprite(this, "game/game_text_undo.png", eng::Vec2(boxB.x - 40, boxB.y + 7), 0);
    addSprite(this, "game/game_ui_infobox.png", boxC, 0);
    addSprite(this, "game/game_text_move.png", eng::Vec2(boxC.x - 40, boxC.y + 7), 0);

    const int side = control->homeCellPosition == 1 ? 1 : 0;
    addSprite(this, format("game/game_ui_cardzone_%d.png", side), eng::Vec2(0.5f * w, h - 216), 0);

    auto makeClockLabel = [this](eng::Vec2 at) -> eng::LabelAtlas* {
        auto l = eng::LabelAtlas::create("00", "game/game_ui_timenumber.png", 15, 25, '0');
        if (!l)
            return nullptr;
        l->setAnchorPoint(eng::Vec2(1, 0));
        l->setScaleX(1.1f);
        l->setPosition(at);
        addChild(l, 1);
        return l.get();
    };
    hourLabel = makeClockLabel(eng::Vec2(0.5f * w - 37, h - 114));
    if (hourLabel)
        addSprite(this, "result/result_img_colon.png",
                  eng::Vec2(hourLabel->getPositionX() + 9, hourLabel->getPositionY() + 12), 0);
    minuteLabel = makeClockLabel(eng::Vec2(0.5f * w + 15, h - 114));
    if (minuteLabel)
        addSprite(this, "result/result_img_colon.png",
                  eng::Vec2(minuteLabel->getPositionX() + 9, minuteLabel->getPositionY() + 12), 0);
    secondLabel = makeClockLabel(eng::Vec2(0.5f * w + 68, h - 114));

    cardCountLabel = addLabel(this, "52", "Courier", 32, eng::Vec2(0.5f * w - 120, h - 146), 1);
    undoCountLabel = addLabel(this, "0", "Courier", 32, eng::Vec2(0.5f * w + 40, h - 146), 1);
    moveCountLabel = addLabel(this, "0", "Courier", 32, eng::Vec2(0.5f * w + 190, h - 146), 1);
}

void GameUI::setStageModeUI()
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    auto* control = hGameControl::shareInstance();

    addSprite(this, "game/game_ui_background_1.png", eng::Vec2(0.5f * w, 0.5f * h), -1);
    auto plateProbe = eng::Sprite::create("game/game_ui_stagebg.png");
    const float plateW = plateProbe ? plateProbe->getContentSize().width : 0;
    addSprite(this, "game/game_ui_stagebg.png", eng::Vec2(plateW / 2 + 8, h - 108), 0);
    stageNumberLabel = addLabel(this, format("%d", nStageKind), "font/American Typewriter", 20,
                                eng::Vec2(plateW / 2 + 40, h - 108), 0);
    if (stageNumberLabel)
        stageNumberLabel->setColor(eng::Color3B(52, 99, 117));
    for (int i = -1; i <= 1; ++i) {
        auto* slot = addSprite(this, "result/result_img_bigstardisable.png", eng::Vec2(0.5f * w + 80 * i, h - 101), 0);
        if (slot)
            slot->setScale(0.7f);
    }

    auto probe = eng::Sprite::create("game/game_ui_infobox.png");
    const float boxW = probe ? probe->getContentSize().width : 0;
    const eng::Vec2 boxes[3] = {eng::Vec2(0.5f * w - (boxW + 5), h - 146), eng::Vec2(0.5f * w, h - 146),
                                eng::Vec2(0.5f * w + boxW + 5, h - 146)};
    const char* captions[3] = {"game/game_text_time.png", "game/game_text_undo.png", "game/game_text_move.png"};
    eng::ProgressTimer** bars[3] = {&timeBar, &undoBar, &moveBar};
    for (int i = 0; i < 3; ++i) {
        addSprite(this, "game/game_ui_infobox.png", boxes[i], 0);
        auto barPicture = eng::Sprite::create("game/game_ui_timebar.png");
        auto bar = barPicture ? eng::ProgressTimer::create(barPicture) : nullptr;
        if (bar) {
            bar->setPercentage(0);
            bar->setUserData(0);
            bar->setPosition(boxes[i]);
            addChild(bar, 0);
            *bars[i] = bar.get();
        }
        addSprite(this, captions[i], eng::Vec2(boxes[i].x - 40, boxes[i].y + 7), 0);
    }

    const int side = control->homeCellPosition == 1 ? 1 : 0;
    addSprite(this, format("game/game_ui_cardzone_%d.png", side), eng::Vec2(0.5f * w, h - 216), 0);

    stageTimeLabel = addLabel(this, "00:00", "Courier", 26, eng::Vec2(0.5f * w - 130, h - 150), 1);
    undoCountLabel = addLabel(this, "0", "Courier", 32, eng::Vec2(0.5f * w + 40, h - 146), 1);
    moveCountLabel = addLabel(this, "0", "Courier", 32, eng::Vec2(0.5f * w + 190, h - 146), 1);

    timerSchedule(0);
    undoCount(0);
    moveCount(0);
}

void GameUI::timerSchedule(float)
{
    if (!isStageMode()) {
        if (nGameTime > 359998)
            return;
        ++nGameTime;
        const int t = nGameTime;
        if (secondLabel)
            secondLabel->setString(format("%02d", t % 60));
        if (minuteLabel)
            minuteLabel->setString(format("%02d", (t / 60) % 60));
        if (hourLabel)
            hourLabel->setString(format("%02d", (t / 3600) % 100));
        return;
    }
    if (nGameTime > 5998)
        return;
    ++nGameTime;
    const int t = nGameTime;
    if (stageTimeLabel)
        stageTimeLabel->setString(format2("%02d:%02d", t / 60, t % 60));
    ratingUpdate(0, t);
}

void GameUI::startTimer()
{
    if (isStageMode() && stageNumberLabel)
        stageNumberLabel->setString(format("%d", nStageKind));
    unschedule(kClockKey);
    schedule([this](float dt) { timerSchedule(dt); }, kClockKey, 1.0f);
}

void GameUI::pauseTimer() { unschedule(kClockKey); }

void GameUI::resetTimer()
{
    nGameTime = -1;
    timerSchedule(0);
}

bool GameUI::isTimerRunning() const { return isScheduled(kClockKey); }

void GameUI::undoCount(int n)
{
    if (undoCountLabel)
        undoCountLabel->setString(format("%d", n));
    if (isStageMode())
        ratingUpdate(1, n);
}

void GameUI::moveCount(int n)
{
    if (moveCountLabel)
        moveCountLabel->setString(format("%d", n));
    if (isStageMode())
        ratingUpdate(2, n);
}

void GameUI::cardCount(int n)
{
    if (isStageMode())
        return;
    if (cardCountLabel)
        cardCountLabel->setString(format("%d", n));
}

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
    for (const auto& it : items) {
        if (!it.item)
            continue;
        const bool on = it.count != 0;
        it.item->setEnabled(on);
        it.item->setColor(on ? eng::Color3B::WHITE : kPressedGrey);
    }
}

void GameUI::menuItmeAllHide()
{
    if (!hintItem || hintItem->getOpacity() == 0)
        return;
    menuItmeAllDisable();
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

void GameUI::itemuseLindUp()
{
    hSound::sharedInstand()->Sound_Effect("sound/04.ogg");
    auto* control = hGameControl::shareInstance();
    int a = control->itemLineUpCount;
    if (a > 1) {
        a = a - 1;
    } else {
        if (lineUpItem) {
            lineUpItem->setColor(kPressedGrey);
            lineUpItem->setEnabled(false);
        }
        a = 0;
    }
    control->etcGameData_Save(SaveKind_ItemLineUpCount, a);
    control->etcGameData_Save(SaveKind_TotalItemUse_LineUp, a);
    if (lineUpCountLabel)
        lineUpCountLabel->setString(format("%d/3", a));
}

void GameUI::itemuseMove()
{
    hSound::sharedInstand()->Sound_Effect("sound/05.ogg");
    auto* control = hGameControl::shareInstance();
    int a = control->itemMoveCount;
    control->etcGameData_Save(SaveKind_TotalItemUse_Move, 0);
    if (a > 1) {
        a = a - 1;
    } else {
        if (moveItem) {
            moveItem->setColor(kPressedGrey);
            moveItem->setEnabled(false);
        }
        a = 0;
    }
    control->etcGameData_Save(SaveKind_ItemMoveCount, a);
    control->etcGameData_Save(SaveKind_TotalItemUse_Move, a);
    if (moveItemCountLabel)
        moveItemCountLabel->setString(format("%d/3", a));
}

void GameUI::MenuCallback(eng::Ref* sender)
{
    hSound::sharedInstand()->Sound_Effect("sound/02.ogg");
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item)
        return;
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

void GameUI::StageUIReset()
{
    if (!isStageMode())
        return;
    for (int tag = 10; tag <= 12; ++tag)
        if (getChildByTag(tag))
            removeChildByTag(tag);
    for (eng::ProgressTimer* bar : {timeBar, undoBar, moveBar})
        if (bar)
            bar->setUserData(0);
}

void GameUI::starDel() {}

void GameUI::ratingUpdate(int criterion, int value)
{
    (void)criterion;
    (void)value;
}
