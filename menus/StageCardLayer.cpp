/*
 * Builds one card of the stage select from the player's progress. The state is worked out once, in
 * initWihtStarNumber, and decides the picture, the tint, the marks and whether the card carries
 * its stage number as an identifier. A card does not follow later progress; the scene makes new
 * ones for each page it shows. Children are placed around the layer's origin, which is the centre
 * of the card.
 */
#include "menus/StageCardLayer.h"

#include <cstdio>
#include <new>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "progress/NationSprite.h"
#include "progress/SpokenWords.h"
#include "progress/hGameControl.h"
#include "widgets/PictureButton.h"

namespace {

constexpr const char* kOpenCard = "stageselect/stageselect_img_card.png";
constexpr const char* kLockedCard = "stageselect/stageselect_img_unclearcard.png";
constexpr const char* kNewMark = "game/game_img_new.png";
constexpr const char* kStar = "stageselect/stageselect_img_star.png";
constexpr const char* kNumberFont = "font/American Typewriter";
constexpr float kUnavailableMarkScale = 0.5f; // the cross is a button-sized picture

} // namespace

eng::RefPtr<StageCardLayer> StageCardLayer::createWithStageInfo(int stage)
{
    return eng::adoptInit(new (std::nothrow) StageCardLayer(), &StageCardLayer::initWihtStarNumber, stage);
}

bool StageCardLayer::initWihtStarNumber(int stage)
{
    if (!eng::Layer::init())
        return false;
    stageNumber = stage;
    spoken::say(spoken::popupName(SpokenPopup::StageCard, stage, spoken::currentLanguage()));
    const auto* control = hGameControl::shareInstance();
    const int next = control->nextStageToClear();
    // Tested first, so a stage that cannot be played is Unavailable wherever the player has got
    // to. Otherwise, with stage 5 next to clear, 4 is Cleared, 5 is New and 6 is Locked.
    if (control->isStageUnplayable(stage))
        state = State::Unavailable;
    else if (stage > next)
        state = State::Locked;
    else if (stage == next)
        state = State::New;
    else
        state = State::Cleared;
    const bool locked = state == State::Locked;
    const bool opens = state == State::New || state == State::Cleared;

    auto normal = eng::Sprite::create(locked ? kLockedCard : kOpenCard);
    auto pressed = eng::Sprite::create(locked ? kLockedCard : kOpenCard);
    if (!normal || !pressed)
        return false;
    // Both pictures get the same tint, so pressing an unavailable card changes nothing to the eye.
    // A locked card behaves alike with two untinted pictures; only cards that open darken.
    if (state == State::Unavailable) {
        normal->setColor(kUnavailableTint);
        pressed->setColor(kUnavailableTint);
    } else if (opens) {
        pressed->setColor(widgets::kPressedGrey);
    }
    const eng::Size size = normal->getContentSize();
    auto item = eng::MenuItem::create(normal, pressed, nullptr);
    if (!item)
        return false;
    // The scene reads this number when the card is tapped: 0 means let go of the card and start
    // nothing.
    item->setUserData(opens ? stage : 0);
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
    // Has to come before the marks and stars below, which are placed from the layer's content
    // size.
    setContentSize(size);

    eng::Color3B numberColour(135, 135, 135);
    switch (state) {
    // Leaves before the label is made, which is why a locked card shows no number.
    case State::Locked:
        return true;
    case State::New:
        addCornerMark(localisedPicture(kNewMark).c_str(), 1);
        numberColour = eng::Color3B::BLACK;
        break;
    case State::Cleared: {
        // Results are stored from index 0, so stage 1 reads entry 0. A stage with no entry gets no
        // stars.
        const auto index = static_cast<std::size_t>(stage - 1);
        setDrowStar(index < control->stageResults.size() ? control->stageResults[index] : 0);
        break;
    }
    case State::Unavailable:
        addCornerMark(kUnavailableMark, kUnavailableMarkScale);
        numberColour = eng::Color3B(80, 80, 80);
        break;
    }
    // Room enough: a 32-bit number takes at most 11 characters and the closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", stage);
    auto number = eng::Label::createWithSystemFont(text, kNumberFont, 32);
    if (number) {
        number->setColor(numberColour);
        number->setPosition(0, 0);
        addChild(number);
    }
    return true;
}

// Works with the scaled size, so the mark's outer edges meet the card's. On a card 100 wide, a
// mark 30 wide at scale 0.5 covers 15 and is centred at x = 50 - 7.5 = 42.5. A missing picture
// just leaves the mark out.
void StageCardLayer::addCornerMark(const char* file, float scale)
{
    auto mark = eng::Sprite::create(file);
    if (!mark)
        return;
    const eng::Size size = getContentSize();
    const eng::Size m(mark->getContentSize().width * scale, mark->getContentSize().height * scale);
    mark->setScale(scale);
    mark->setPosition(size.width / 2 - m.width / 2, size.height / 2 - m.height / 2);
    addChild(mark);
}

// Fills the places from left to right, so one star stands at the left and not in the middle. On a
// card 120 high they sit at y = -30 - 6 = -36. Stars are added to those already there, so a second
// call would lay new ones over the old.
void StageCardLayer::setDrowStar(int stars)
{
    const float height = getContentSize().height;
    const float xs[3] = {-27, 0, 27};
    for (int i = 0; i < stars && i < 3; ++i) {
        auto star = eng::Sprite::create(kStar);
        if (!star)
            continue;
        star->setPosition(xs[i], -0.25f * height - 6);
        addChild(star);
    }
}

// Changes the look only; nothing is started from here.
void StageCardLayer::showPressed(bool pressed)
{
    if (!cardItem)
        return;
    if (pressed)
        cardItem->selected();
    else
        cardItem->unselected();
}
