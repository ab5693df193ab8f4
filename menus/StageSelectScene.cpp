/*
 * Shows the stages as pages of cards and starts the one that is tapped. init builds the fixed
 * parts, picks the first page and deals its cards; after that the page buttons and swipes go
 * through turnTo, which limits the page, renews the label and buttons and deals the cards again.
 * Taps and key presses on a card meet in pressCard, which hands an openable stage to startStage.
 * The cards are children of the layer, and stageCards only points at them, so the slots are
 * cleared whenever the cards are removed.
 */
#include "menus/StageSelectScene.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "menus/StageCardLayer.h"
#include "progress/DisplayChoice.h"
#include "progress/NationSprite.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"
#include "widgets/KeyTriggers.h"
#include "widgets/Picture.h"
#include "widgets/PictureButton.h"
#include "widgets/ScreenInput.h"
#include "widgets/Screens.h"

namespace {

// Marks the cards among the layer's children, so that a page turn can remove them and leave the
// rest.
constexpr int kCardTag = 10;
constexpr float kSwipeDistance = 8;
constexpr float kEdgeInset = 4;    // between a label and the edge of its plate or the screen
constexpr float kMinFontSize = 12; // of the star and page labels when their numbers grow

std::string pageText(int page, int pages)
{
    // Two 32-bit numbers, the slash and the closing zero need at most 24 characters.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d", page, pages);
    return buf;
}

eng::Label* addWhiteLabel(eng::Node* parent, const std::string& text, float size, eng::Vec2 at)
{
    auto label = eng::Label::createWithSystemFont(text, "Helvetica", size);
    if (!label)
        return nullptr;
    label->setColor(eng::Color3B::WHITE);
    label->setPosition(at);
    parent->addChild(label);
    return label.get();
}

// Pulses three times: a little bigger, a little smaller.
void pulse(eng::Node* button)
{
    button->runAction(eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(display::seconds(0.5f), 1.05f),
                                                                 eng::ScaleTo::create(display::seconds(0.5f), 0.95f)}),
                                          3));
}

} // namespace

// Rounds up: a full page of stages gives 1, one stage more gives 2. With no stages, -1 divided by
// the page size is cut to 0, so there is still one page and the clamps below keep a valid range.
int StageSelectScene::pageCountFor(int stages) { return (std::max(stages, 0) - 1) / kCardsPerPage + 1; }

// Gives the page that holds the last cleared stage. When exactly the first page is cleared the
// answer is still 1; one more cleared stage makes it 2. Nothing cleared gives 1 as well.
int StageSelectScene::firstPageFor(int cleared, int stages)
{
    // A results file may hold more cleared stages than the table has stages.
    return std::clamp((cleared - 1) / kCardsPerPage + 1, 1, pageCountFor(stages));
}

// Only the last page can be partly filled, and the first check rules out pages beyond it, so the
// remainder is taken only where it is not 0.
int StageSelectScene::cardsOnPage(int page, int stages)
{
    if (page < 1 || page > pageCountFor(stages) || stages <= 0)
        return 0;
    return kCardsPerPage * page <= stages ? kCardsPerPage : stages % kCardsPerPage;
}

eng::RefPtr<eng::Scene> StageSelectScene::scene()
{
    auto root = eng::Scene::create();
    if (!root)
        return nullptr;
    auto layer = create();
    if (!layer)
        return nullptr;
    root->addChild(layer);
    return root;
}

eng::RefPtr<StageSelectScene> StageSelectScene::create()
{
    return eng::adoptInit(new (std::nothrow) StageSelectScene(), &StageSelectScene::init);
}

bool StageSelectScene::init()
{
    if (!eng::Layer::init())
        return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    const auto* control = hGameControl::shareInstance();
    // Also sets how many stars can be won, three for each stage, in the label further down.
    const int stages = control->stageCount;

    keyListener = widgets::listenForKeyReleases([this](eng::KeyCode key, eng::Event* e) { onKeyRelease(key, e); });
    touchListener = widgets::listenForTouchesOf(this);
    touchStart = eng::Vec2(-1, -1);

    widgets::addPicture(this, "stageselect/stageselect_img_bg.png", eng::Vec2(w / 2, h / 2));
    widgets::addPicture(this, localisedPicture("stageselect/stageselect_img_topbg.png"), eng::Vec2(w / 2, h - 78));

    auto onPress = [this](eng::MenuItem* sender) { MenuCallback(sender); };
    auto back =
        widgets::makePictureButton("menu/mainmenu_button_back.png", Button_Back, widgets::PressSound::Silent, onPress);
    if (back) {
        back->setPosition(0.1f * w, h - 102);
        if (auto menu = eng::Menu::create({back.get()}))
            addChild(menu);
        backItem = back.get();
    }
    char stars[32];
    std::snprintf(stars, sizeof stars, "%d/%d", control->totalStars, 3 * stages);
    starLabel = addWhiteLabel(this, stars, 22, eng::Vec2(0.86f * w + 5, h - 102));
    // The label is centred 0.14 * w - 5 from the right edge, so its room is twice that distance
    // less the inset. On a screen 480 wide that is 2 * (67.2 - 5 - 4) = 116.4.
    if (starLabel) // between its star and the screen's edge, however many stages there are
        widgets::fitLabel(starLabel, {eng::Size(2 * (0.14f * w - 5 - kEdgeInset), 40), kMinFontSize, 1});

    float b = 0;
    // The bar is drawn at 0.8 of its height, so half of that is 0.4 of the picture's. Setting its
    // centre there rests its lower edge on the bottom of the screen: a picture 100 high is drawn
    // 80 high and centred at 40. The page buttons, plate and label are then placed from b.
    if (eng::Sprite* bar = widgets::addPicture(this, "menu/mainmenu_ui_bottom.png", eng::Vec2(w / 2, 0))) {
        bar->setScaleY(0.8f);
        b = 0.4f * bar->getContentSize().height;
        bar->setPositionY(b);
    }

    auto button = [&](const char* file, ButtonId id) {
        auto item = widgets::makePictureButton(file, id, widgets::PressSound::Silent, onPress);
        if (item)
            pulse(item.get());
        return item;
    };
    // Two page buttons side by side, 5 apart, in a menu of their own.
    auto pair = [&](eng::MenuItem* first, eng::MenuItem* second, float x) {
        // Both buttons or neither: if one is missing, no menu is added, and the caller leaves both
        // members alone, so they never point at an item nobody owns.
        auto menu = first && second ? eng::Menu::create({first, second}) : nullptr;
        if (!menu)
            return false;
        menu->alignItemsHorizontallyWithPadding(5);
        menu->setPosition(x, b - 5);
        addChild(menu);
        return true;
    };
    auto doubleLeft = button("stageselect/stageselect_button_doubleleft.png", Button_DoubleLeft);
    auto left = button("stageselect/stageselect_button_left.png", Button_Left);
    auto right = button("stageselect/stageselect_button_right.png", Button_Right);
    auto doubleRight = button("stageselect/stageselect_button_doubleright.png", Button_DoubleRight);
    if (pair(doubleLeft.get(), left.get(), 0.18f * w)) {
        doubleLeftItem = doubleLeft.get();
        leftItem = left.get();
    }
    if (pair(right.get(), doubleRight.get(), 0.82f * w)) {
        rightItem = right.get();
        doubleRightItem = doubleRight.get();
    }
    eng::Sprite* plate = widgets::addPicture(this, "stageselect/stageselect_img_ttfbg.png", eng::Vec2(w / 2, b - 5));

    pageCount = pageCountFor(stages);
    // Set directly and not through turnTo, because the page label does not exist yet.
    currentPage = firstPageFor(static_cast<int>(control->stageResults.size()), stages);
    pageLabel = addWhiteLabel(this, pageText(currentPage, pageCount), 24, eng::Vec2(w / 2, b - 5));
    // Without the plate there is no width to fit the text to, so pageFit stays empty and turnTo
    // writes to the label itself.
    if (plate) {
        const eng::Size room = plate->getContentSize();
        pageFit = {pageLabel, {eng::Size(room.width - 2 * kEdgeInset, room.height), kMinFontSize, 1}};
    }
    showStageCard(currentPage);
    updatePageButtons();
    // The targets are given as a function and not as a fixed list, because each page turn replaces
    // the cards and may change which page buttons can be pressed.
    widgets::walkFocus(this, nullptr, [this] { return focusTargets(); });
    return true;
}

void StageSelectScene::showStageCard(int page)
{
    // The old cards go first, then the pointers and the selected slot are cleared, since both
    // refer to the removed cards. A slot whose card cannot be made stays null, so every user of
    // stageCards has to check it.
    removeChildrenByTag(kCardTag);
    std::fill(std::begin(stageCards), std::end(stageCards), nullptr);
    selectedCard = -1;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    const int k = cardsOnPage(page, hGameControl::shareInstance()->stageCount);
    for (int i = 0; i < k; ++i) {
        // Slot 0 of page 1 is stage 1; the first slot of each later page follows on from the last
        // stage of the page before.
        auto card = StageCardLayer::createWithStageInfo(kCardsPerPage * (page - 1) + i + 1);
        if (!card)
            continue;
        // Every card starts from the same point low on the screen. The falling draw order keeps
        // earlier cards on top of the pile while they are dealt.
        card->setPosition(w / 2, 0.2f * h);
        addChild(card, 20 - i, kCardTag);
        stageCards[i] = card.get();
        const float cardHeight = card->getContentSize().height;
        // Four cards to a row, rows going downwards with 20 between them. Slot 5 is the second
        // card of the second row: x = 0.5 * w - 60, one card height plus 20 below the first row.
        // Its move is given a delay of 0.1 seconds before display::seconds adjusts it.
        const eng::Vec2 to(0.25f * w * ((i % 4) + 1) - 60, 0.72f * h - (cardHeight + 20) * (i / 4));
        card->runAction(eng::Sequence::create(
            {eng::DelayTime::create(display::seconds(0.02f * i)), eng::MoveTo::create(display::seconds(0.1f), to)}));
    }
    hSound::sharedInstand()->Sound_Effect("sound/06.ogg");
}

// Callers may pass any page, as the limit is applied here: ten back from page 5 asks for -5 and
// gets 1. Turning past either end stays on the same page but still deals its cards again.
void StageSelectScene::turnTo(int page)
{
    currentPage = std::clamp(page, 1, pageCount);
    if (pageFit.label())
        pageFit.setString(pageText(currentPage, pageCount));
    else if (pageLabel)
        pageLabel->setString(pageText(currentPage, pageCount));
    updatePageButtons();
    showStageCard(currentPage);
}

// At the first page both left buttons are off, at the last both right ones; with a single page all
// four are off.
void StageSelectScene::updatePageButtons()
{
    widgets::setButtonLive(doubleLeftItem, currentPage > 1);
    widgets::setButtonLive(leftItem, currentPage > 1);
    widgets::setButtonLive(rightItem, currentPage < pageCount);
    widgets::setButtonLive(doubleRightItem, currentPage < pageCount);
}

void StageSelectScene::MenuCallback(eng::Ref* sender)
{
    widgets::playPressSound();
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item)
        return;
    // The double buttons move ten pages and lean on turnTo to stop at the ends.
    switch (item->getUserData()) {
    case Button_DoubleLeft:
        turnTo(currentPage - 10);
        break;
    case Button_Left:
        turnTo(currentPage - 1);
        break;
    case Button_DoubleRight:
        turnTo(currentPage + 10);
        break;
    case Button_Right:
        turnTo(currentPage + 1);
        break;
    case Button_Back:
        screens::replaceWith(Screen::MainMenu);
        break;
    }
}

// Treats the node's position as its centre, as it is for a stage card. The touch is compared with
// that position without conversion, so this holds only while the layer itself is neither moved nor
// scaled.
bool StageSelectScene::MenuForTouch(eng::Touch* touch, eng::Node* node)
{
    if (!touch || !node)
        return false;
    const eng::Size s = node->getContentSize();
    const eng::Vec2 p = node->getPosition();
    return eng::Rect(p.x - s.width / 2, p.y - s.height / 2, s.width, s.height).containsPoint(touch->getLocation());
}

// Accepts the touch even when it hits no card, because a swipe may start anywhere. The pressed
// card's slot is remembered for onTouchEnd.
bool StageSelectScene::onTouchBegin(eng::Touch* touch, eng::Event*)
{
    selectedCard = -1;
    touchStart = touch->getLocation();
    for (int i = 0; i < kCardsPerPage; ++i)
        if (stageCards[i] && MenuForTouch(touch, stageCards[i])) {
            stageCards[i]->showPressed(true);
            selectedCard = i;
        }
    return true;
}

void StageSelectScene::onTouchMove(eng::Touch*, eng::Event*) {}

void StageSelectScene::onTouchEnd(eng::Touch* touch, eng::Event*)
{
    // Lifting the finger on the card where it went down is a tap, however far it moved in between.
    // Off that card, the card is let go and the movement can still count as a swipe.
    if (selectedCard != -1 && stageCards[selectedCard]) {
        StageCardLayer* card = stageCards[selectedCard];
        if (MenuForTouch(touch, card)) {
            pressCard(selectedCard);
            return;
        }
        card->showPressed(false);
    }
    // A swipe acts as the one-page buttons do, click included.
    const float x0 = touchStart.x, x1 = touch->getLocation().x;
    // The movement has to be more than 8: from x = 100, ending at 108 does nothing and 109 turns
    // back a page. Moving right shows the previous page, moving left the next.
    if (x1 > x0 + kSwipeDistance || x1 < x0 - kSwipeDistance) {
        widgets::playPressSound();
        turnTo(x1 > x0 ? currentPage - 1 : currentPage + 1);
    }
    touchStart = eng::Vec2(-1, -1);
}

void StageSelectScene::pressCard(int slot)
{
    StageCardLayer* card = slot >= 0 && slot < kCardsPerPage ? stageCards[slot] : nullptr;
    if (!card)
        return;
    // Set before startStage, which uses it to find the card to let go when the stage cannot be
    // played. The key path needs this most, as no touch has chosen a slot.
    selectedCard = slot;
    const int stage = card->getCardItem() ? card->getCardItem()->getUserData() : 0;
    if (stage != 0)
        startStage(stage);
    else
        card->showPressed(false);
}

std::vector<widgets::FocusTarget> StageSelectScene::focusTargets()
{
    std::vector<widgets::FocusTarget> targets;
    // Buttons that cannot be pressed at the moment are left out. The action holds a reference
    // while activate runs, since the button's callback may replace this screen and with it the
    // button.
    for (eng::MenuItem* item : {backItem, doubleLeftItem, leftItem, rightItem, doubleRightItem})
        if (item && widgets::isPressable(item))
            targets.push_back({item, [item] { eng::RefPtr<eng::MenuItem>(item)->activate(); }});
    // The action remembers the slot, not the card, and looks the slot up again when it runs, so it
    // never uses a pointer to a card that a page turn has removed.
    for (int i = 0; i < kCardsPerPage; ++i)
        if (stageCards[i])
            targets.push_back({stageCards[i], [this, i] {
                                   // A key press is a tap on the card: pressed, then let go.
                                   if (stageCards[i])
                                       stageCards[i]->showPressed(true);
                                   pressCard(i);
                               }});
    return targets;
}

void StageSelectScene::startStage(int stage)
{
    // A last check before leaving the screen: a stage that cannot be played is logged, its card is
    // let go and the player stays here.
    if (!hGameControl::shareInstance()->isStagePlayable(stage)) {
        eng::logWarn("stageselect", "stage %d cannot be played: its line of the stage data is faulty", stage);
        if (StageCardLayer* card = selectedCard != -1 ? stageCards[selectedCard] : nullptr)
            card->showPressed(false);
        return;
    }
    screens::replaceWith(Screen::StageGame, stage);
}

void StageSelectScene::onKeyRelease(eng::KeyCode key, eng::Event*)
{
    // Any released key clicks, but only Back leaves, for the same screen as the back button.
    widgets::playPressSound();
    if (key == eng::KeyCode::Back)
        screens::replaceWith(Screen::MainMenu);
}

// Null for a slot outside the page as well as for one with no card.
StageCardLayer* StageSelectScene::cardInSlot(int slot) const
{
    return slot >= 0 && slot < kCardsPerPage ? stageCards[slot] : nullptr;
}

eng::MenuItem* StageSelectScene::pageButton(ButtonId id) const
{
    switch (id) {
    case Button_DoubleLeft:
        return doubleLeftItem;
    case Button_Left:
        return leftItem;
    case Button_DoubleRight:
        return doubleRightItem;
    case Button_Right:
        return rightItem;
    case Button_Back:
        return backItem;
    }
    return nullptr;
}
