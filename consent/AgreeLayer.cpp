/*
 * Builds a full-screen layer with two text panels, one above the other, each with its own tick
 * box. init stores the visible size that the add helpers read, then adds the panels, texts and
 * boxes, and gives up at the first part that cannot be made. From there two events drive it:
 * ticking both boxes starts a timer that saves the agreement and changes scene, and the Back key
 * starts another that ends the application. The node tree keeps the views and marks alive; the
 * members only point at them.
 */
#include "consent/AgreeLayer.h"

#include <cstdio>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "progress/hGameControl.h"
#include "widgets/FocusWalk.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/Screens.h"

namespace {

constexpr const char* kTag = "agreement";
constexpr const char* kPanelFile = "global/window.webp";
constexpr const char* kTickBoxFile = "intro/notice_check_00.webp";
constexpr const char* kTickMarkFile = "intro/notice_check_01.webp";
constexpr eng::Color3B kTickBoxPressed{207, 202, 95};
constexpr float kPanelWidth = 480, kPanelHeight = 320;
constexpr float kViewWidth = 470, kViewHeight = 280;
constexpr float kTextWidth = 456, kTextSize = 22;

std::string keyOf(int number)
{
    // The longest result is 13 characters of prefix, 11 for the lowest int and the terminator, 25
    // in all, so nothing is cut off.
    char key[32];
    std::snprintf(key, sizeof key, "agree_cotent_%d", number);
    return key;
}

} // namespace

std::array<std::string, AgreeLayer::kParagraphCount> AgreeLayer::paragraphsOf(const eng::ValueMap& texts)
{
    std::array<std::string, kParagraphCount> paragraphs;
    for (int n = 0; n < kParagraphCount; ++n) {
        const std::string key = keyOf(n);
        auto it = texts.find(key);
        if (it == texts.end()) {
            eng::logWarn(kTag, "%s has no \"%s\"; that paragraph stays empty", kTextFile, key.c_str());
            // The slot keeps its default empty string and later paragraphs keep their own numbers:
            // without key 3, paragraph 4 is still at index 4.
            continue;
        }
        paragraphs[static_cast<std::size_t>(n)] = it->second.asString();
    }
    return paragraphs;
}

eng::RefPtr<eng::Scene> AgreeLayer::createScene() { return screens::sceneHolding(create().get()); }

eng::RefPtr<AgreeLayer> AgreeLayer::create() { return eng::makeRef<AgreeLayer>(); }

bool AgreeLayer::init()
{
    auto* director = eng::Director::getInstance();
    const eng::Size win = director->getWinSize();
    if (!initWithColor(eng::Color4B(40, 40, 40, 255), win.width, win.height))
        return false;
    setCascadeColorEnabled(false); // the colour fills the screen; it does not tint the panels and texts
    // This must be set before the add helpers below run, since they all place their nodes by it.
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    ticked1 = ticked2 = false;

    auto listener = eng::KeyListener::create();
    if (!listener)
        return false;
    listener->onKeyRelease = [this](eng::KeyCode key, eng::Event*) { onKeyReleased(key); };
    keyListener = director->getInputDispatcher()->addScopedNodeListener(listener, this);

    // These start as 17 empty strings, so an unreadable dictionary does not by itself make init
    // fail: the layout and tick boxes are still built.
    std::array<std::string, kParagraphCount> paragraphs;
    eng::ValueMap texts;
    if (eng::plist::readFile(kTextFile, &texts))
        paragraphs = paragraphsOf(texts);
    else
        eng::logWarn(kTag, "%s cannot be read; the agreement texts stay empty", kTextFile);

    // Each text view lies 20 units inside its panel at top and bottom. The first panel, 320 high
    // around h/2 + 230, spans h/2 + 70 to h/2 + 390, and its view, 280 high, spans h/2 + 90 to h/2
    // + 370. The second pair is the same arrangement 400 units lower, so a panel and its view have
    // to be moved together.
    const float h = visibleSize.height;
    if (!addPanel(h / 2 + 230))
        return false;
    firstText_ = addText(paragraphs, 0, kFirstTextLast, h / 2 + 90);
    if (!firstText_ || !addPanel(h / 2 - 170))
        return false;
    secondText_ = addText(paragraphs, kFirstTextLast + 1, kParagraphCount - 1, h / 2 - 310);
    if (!secondText_ || !addTickBoxes())
        return false;
    widgets::walkFocus(this);
    return true;
}

bool AgreeLayer::addPanel(float centreY)
{
    auto panel = widgets::makePopupPanel(eng::Size(kPanelWidth, kPanelHeight), kPanelFile);
    if (!panel)
        return false;
    panel->setPosition(visibleSize.width / 2, centreY);
    addChild(panel);
    return true;
}

eng::ScrollView* AgreeLayer::addText(const std::array<std::string, kParagraphCount>& paragraphs, int first, int last,
                                     float bottomY)
{
    // Made from the last paragraph up, each on top of the ones before, so the first reads on top.
    std::vector<eng::RefPtr<eng::Label>> labels;
    // Running total of the label heights, used both as the next label's bottom edge and, at the
    // end, as the container's height. With heights 50 and 30 for paragraphs 10 and 9, they sit at
    // 0 and 50, and paragraph 8 starts at 80.
    float height = 0;
    for (int n = last; n >= first; --n) {
        auto label =
            eng::Label::createWithSystemFont(paragraphs[static_cast<std::size_t>(n)], "Arial", kTextSize,
                                             eng::Size(kTextWidth, 0), eng::TextHAlign::Left, eng::TextVAlign::Top);
        if (!label)
            return nullptr;
        label->setColor(eng::Color3B::BLACK);
        // The anchor is the middle of the bottom edge, so the y given below is where the label
        // starts and the stack has no overlap.
        label->setAnchorPoint(eng::Vec2(0.5f, 0));
        label->setPosition(visibleSize.width / 2, height);
        height += label->getContentSize().height;
        labels.push_back(label);
    }
    auto view = eng::ScrollView::create(eng::Size(kViewWidth, kViewHeight));
    if (!view)
        return nullptr;
    view->setAnchorPoint(eng::Vec2(0, 0));
    view->setPosition(2, bottomY);
    view->setInnerContainerSize(eng::Size(kTextWidth, height));
    view->setBounceEnabled(true);
    for (auto& label : labels)
        view->getInnerContainer()->addChild(label);
    addChild(view);
    return view;
}

bool AgreeLayer::addTickBoxes()
{
    const float w = visibleSize.width, h = visibleSize.height;
    auto onTick = [this](eng::MenuItem* sender) { cb_checkbtn_touched(sender); };
    auto box0 = widgets::makePictureButton(kTickBoxFile, 0, widgets::PressSound::Silent, onTick, kTickBoxPressed);
    auto box1 = widgets::makePictureButton(kTickBoxFile, 1, widgets::PressSound::Silent, onTick, kTickBoxPressed);
    auto mark1 = eng::Sprite::create(kTickMarkFile);
    auto mark2 = eng::Sprite::create(kTickMarkFile);
    // Checked before anything is added, so a missing picture leaves no box on the layer without
    // its mark.
    if (!box0 || !box1 || !mark1 || !mark2)
        return false;
    box0->setTag(0);
    box0->setPosition(w / 2, h / 2 + 40);
    box1->setTag(1);
    box1->setPosition(w / 2, h / 2 - 360);
    auto menu = eng::Menu::create({box0.get(), box1.get()});
    if (!menu)
        return false;
    addChild(menu);

    // Each mark sits 120 units left of its box's centre and 4 above it, and has to follow when the
    // box is moved.
    mark1->setPosition(w / 2 - 120, h / 2 + 44);
    mark1->setVisible(false);
    mark2->setPosition(w / 2 - 120, h / 2 - 356);
    mark2->setVisible(false);
    addChild(mark1);
    addChild(mark2);
    // Set before init can succeed, because cb_checkbtn_touched uses both pointers without a null
    // check.
    tickMark1 = mark1.get();
    tickMark2 = mark2.get();
    return true;
}

void AgreeLayer::cb_checkbtn_touched(eng::MenuItem* sender)
{
    widgets::playPressSound();
    if (!sender)
        return;
    // The tag set in addTickBoxes pairs the box with its flag and mark; a second press on the same
    // box clears the tick again.
    if (sender->getTag() == 0) {
        ticked1 = !ticked1;
        tickMark1->setVisible(ticked1);
    } else if (sender->getTag() == 1) {
        ticked2 = !ticked2;
        tickMark2->setVisible(ticked2);
    }
    if (ticked1 && ticked2)
        schedule([this](float dt) { cb_AgreeTimer(dt); }, kAgreeTimerKey, 0.1f);
}

void AgreeLayer::cb_AgreeTimer(float)
{
    // schedule repeats every 0.1 seconds, so the timer is removed first; the save and the scene
    // change then happen once for each time it was started.
    unschedule(kAgreeTimerKey);
    hGameControl::shareInstance()->etcGameData_Save(eSaveKind_Agree, 1);
    screens::replaceWith(Screen::Gdpr);
}

void AgreeLayer::onKeyReleased(eng::KeyCode key)
{
    widgets::playPressSound();
    if (key != eng::KeyCode::Back)
        return;
    // Giving up the handle ends the listening, so another Back release during the 0.1-second wait
    // does not start the exit again.
    keyListener.reset();
    scheduleOnce([this](float dt) { cb_ExitTimer(dt); }, 0.1f, kExitTimerKey);
}

void AgreeLayer::cb_ExitTimer(float) { screens::endApplication(); }
