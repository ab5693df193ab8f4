/*
 * Builds one stage card in one of three looks, chosen by comparing its stage number with the count
 * of stored results: cleared with its stars, next to play with a new mark, or locked. The parts
 * are placed around the layer's origin, which is the card's centre. Taps are not handled here: the
 * menu item carries the stage number as user data and changes its look when showPressed is called.
 */
#include "menus/StageCardLayer.h"

#include <cstdio>
#include <new>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "progress/hGameControl.h"
#include "widgets/PictureButton.h"

namespace {

constexpr const char* kOpenCard = "stageselect/stageselect_img_card.png";
constexpr const char* kLockedCard = "stageselect/stageselect_img_unclearcard.png";
constexpr const char* kNewMark = "game/game_img_new.png";
constexpr const char* kStar = "stageselect/stageselect_img_star.png";
constexpr const char* kNumberFont = "font/American Typewriter";

} // namespace

eng::RefPtr<StageCardLayer> StageCardLayer::createWithStageInfo(int stage)
{
    auto card = eng::RefPtr<StageCardLayer>::adopt(new (std::nothrow) StageCardLayer());
    if (!card || !card->initWihtStarNumber(stage))
        return nullptr;
    return card;
}

bool StageCardLayer::initWihtStarNumber(int stage)
{
    if (!eng::Layer::init())
        return false;
    stageNumber = stage;
    const auto* control = hGameControl::shareInstance();
    const int cleared = static_cast<int>(control->stageResults.size());
    // With 3 results, stages 1 to 3 are cleared, 4 is the new one and 5 onward are locked.
    const bool locked = stage > cleared + 1;

    auto normal = eng::Sprite::create(locked ? kLockedCard : kOpenCard);
    auto pressed = eng::Sprite::create(locked ? kLockedCard : kOpenCard);
    if (!normal || !pressed)
        return false;
    if (!locked)
        pressed->setColor(widgets::kPressedGrey);
    const eng::Size size = normal->getContentSize();
    auto item = eng::MenuItem::create(normal, pressed, nullptr);
    if (!item)
        return false;
    // 0 marks a locked card, as stage numbers start at 1.
    item->setUserData(locked ? 0 : stage);
    item->setPosition(0, 0);
    // The scene's own touch handling reacts to the cards; the item only gives the pressed and
    // unpressed look. The menu is switched off rather than the item, because a disabled item
    // shows no pressed picture.
    auto menu = eng::Menu::create({item.get()});
    if (!menu)
        return false;
    menu->setEnabled(false);
    addChild(menu);
    cardItem = item.get();
    // Must come before setDrowStar, which reads the height from here.
    setContentSize(size);

    if (locked)
        return true;
    if (stage == cleared + 1) {
        auto mark = eng::Sprite::create(kNewMark);
        if (mark) {
            const eng::Size m = mark->getContentSize();
            // Puts the mark inside the upper right corner: card 100 x 120 and mark 40 x 20 give
            // (30, 50), so its right edge is at 50.
            mark->setPosition(size.width / 2 - m.width / 2, size.height / 2 - m.height / 2);
            addChild(mark);
        }
    } else {
        // Here stage is at most cleared, so stage - 1 is a valid index as long as stage is 1 or
        // more.
        setDrowStar(control->stageResults[static_cast<std::size_t>(stage - 1)]);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", stage);
    auto number = eng::Label::createWithSystemFont(text, kNumberFont, 32);
    if (number) {
        number->setColor(stage == cleared + 1 ? eng::Color3B::BLACK : eng::Color3B(135, 135, 135));
        number->setPosition(0, 0);
        addChild(number);
    }
    return true;
}

void StageCardLayer::setDrowStar(int stars)
{
    const float height = getContentSize().height;
    const float xs[3] = {-27, 0, 27};
    // Stars fill from the left, 2 giving x = -27 and 0; a count above 3 shows 3, and zero or less
    // shows none.
    for (int i = 0; i < stars && i < 3; ++i) {
        auto star = eng::Sprite::create(kStar);
        if (!star)
            continue;
        star->setPosition(xs[i], -0.25f * height - 6);
        addChild(star);
    }
}

void StageCardLayer::showPressed(bool pressed)
{
    if (!cardItem)
        return;
    if (pressed)
        cardItem->selected();
    else
        cardItem->unselected();
}
