/*
 * Builds the popup for one bonus kind and credits the items when it closes. The kind passed to
 * initWithBonusItem picks the card pictures and is also stored as the get button's user data,
 * where buttonCallback reads it back to decide which counts grow. The layer itself holds no copy
 * of the kind. Both buttons end in buttonCallback, which removes the popup.
 */
#include "menus/TodayBonusLayer.h"

#include <new>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "menus/DailyDealStart.h"
#include "progress/NationSprite.h"
#include "progress/SpokenWords.h"
#include "progress/hGameControl.h"
#include "widgets/FocusWalk.h"
#include "widgets/Picture.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"

namespace {

constexpr const char* kLineUpCard = "menu/popup_img_lineupcard.png";
constexpr const char* kMoveCard = "menu/popup_img_movecard.png";

} // namespace

eng::RefPtr<TodayBonusLayer> TodayBonusLayer::createWithBonusItem(_bonusItemKind kind)
{
    return eng::adoptInit(new (std::nothrow) TodayBonusLayer(), &TodayBonusLayer::initWithBonusItem, kind);
}

// Decorations that cannot be made are skipped, but the dark cover and the get button are required:
// without that button the gift could not be taken, so false is returned.
bool TodayBonusLayer::initWithBonusItem(_bonusItemKind kind)
{
    if (!eng::Layer::init())
        return false;
    spoken::say(spoken::popupName(SpokenPopup::DailyBonus, 0, spoken::currentLanguage()));
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    if (!widgets::addDarkCover(this, 120))
        return false;
    if (auto panel = widgets::makePopupPanel(eng::Size(400, 500))) {
        panel->setPosition(w / 2, h / 2);
        addChild(panel);
    }
    if (auto shine = eng::Sprite::create("menu/popup_img_shine.png")) {
        shine->setPosition(w / 2, h / 2);
        // 30 degrees every half second, so a full turn takes 6 seconds.
        shine->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 30)));
        addChild(shine);
    }
    widgets::addPicture(this, localisedPicture("menu/popup_img_everyday.png"), eng::Vec2(w / 2, 0.72f * h));
    switch (kind) {
    case BonusItem_LineUp:
        widgets::addPicture(this, localisedPicture(kLineUpCard), eng::Vec2(w / 2, h / 2));
        break;
    case BonusItem_Move:
        widgets::addPicture(this, localisedPicture(kMoveCard), eng::Vec2(w / 2, h / 2));
        break;
    // The two cards stand 50 units left and right of the centre, so their centres are 100 apart.
    case BonusItem_Both:
        widgets::addPicture(this, localisedPicture(kLineUpCard), eng::Vec2(w / 2 - 50, h / 2));
        widgets::addPicture(this, localisedPicture(kMoveCard), eng::Vec2(w / 2 + 50, h / 2));
        break;
    }

    // The button is silent because buttonCallback plays the press sound itself; otherwise a tap
    // would sound twice.
    auto get =
        widgets::makePictureButton(localisedPicture("menu/popup_button_get.png"), kind, widgets::PressSound::Silent,
                                   [this](eng::MenuItem* sender) { buttonCallback(sender); });
    if (!widgets::addButtonMenu(this, get.get(), eng::Vec2(w / 2, 0.26f * h)))
        return false;

    // The deal of the day from here too, beside the button that takes the gift (taken on the way).
    eng::MenuItem* getItem = get.get();
    auto daily = widgets::makePictureButton("menu/daily_entry.png", kDailyDealButton, widgets::PressSound::Silent,
                                            [this, getItem](eng::MenuItem*) {
                                                // buttonCallback takes the layer off its parent,
                                                // which may drop the last other reference while this
                                                // handler, held by one of the layer's own buttons,
                                                // is still running.
                                                eng::RefPtr<TodayBonusLayer> keep(this);
                                                // The get button is passed as sender because this
                                                // button's own id is no gift kind and would credit
                                                // nothing.
                                                buttonCallback(getItem);
                                                startDealOfTheDay();
                                            });
    if (daily)
        widgets::addButtonMenu(this, daily.get(), eng::Vec2(w / 2 - 152, 0.26f * h));
    widgets::walkFocus(this, get.get());
    return true;
}

void TodayBonusLayer::buttonCallback(eng::MenuItem* sender)
{
    widgets::playPressSound();
    hGameControl* control = hGameControl::shareInstance();
    // A null sender becomes -1, which matches no case here: nothing is credited, yet the popup
    // still closes.
    switch (sender ? sender->getUserData() : -1) {
    case BonusItem_LineUp:
        // The save call is given the new total, not the increment: with 3 held, it receives 4.
        control->etcGameData_Save(SaveKind_ItemLineUpCount, control->itemLineUpCount + 1);
        break;
    case BonusItem_Move:
        control->etcGameData_Save(SaveKind_ItemMoveCount, control->itemMoveCount + 1);
        break;
    case BonusItem_Both:
        control->etcGameData_Save(SaveKind_ItemLineUpCount, control->itemLineUpCount + 1);
        control->etcGameData_Save(SaveKind_ItemMoveCount, control->itemMoveCount + 1);
        break;
    default:
        break;
    }
    removeFromParent();
}
