/*
 * Decides at start whether to show the consent popup or go on to the intro. init reads the consent
 * manager's askConsent flag, so checkGdprOn must have run before this scene is created. Button
 * presses and key releases both end in press, which acts on a single id.
 */
#include "consent/GdprScene.h"

#include "consent/ConsentPanel.h"
#include "consent/GdprManager.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "widgets/PictureButton.h"
#include "widgets/Screens.h"

namespace {

std::size_t keyIndex(eng::KeyCode key) { return static_cast<std::size_t>(key); }
// The bitset's set and test throw for a position of 32 or more. This stops the build if Digit9,
// taken as the highest code, outgrows pressedKeys_; a key code added after it needs the check
// moved.
static_assert(static_cast<std::size_t>(eng::KeyCode::Digit9) < 32, "every key code has its bit");

} // namespace

eng::RefPtr<eng::Scene> GdprScene::scene() { return screens::sceneHolding(create().get()); }

eng::RefPtr<GdprScene> GdprScene::create() { return eng::makeRef<GdprScene>(); }

bool GdprScene::init()
{
    if (!eng::Layer::init())
        return false;
    auto listener = eng::KeyListener::create();
    if (!listener)
        return false;
    listener->onKeyPress = [this](eng::KeyCode key, eng::Event*) { pressedKeys_.set(keyIndex(key)); };
    listener->onKeyRelease = [this](eng::KeyCode key, eng::Event*) {
        if (pressedKeys_.test(keyIndex(key)))
            press(kKeyReleased);
    };
    keyListener = eng::Director::getInstance()->getInputDispatcher()->addScopedFixedListener(listener, 1);

    const GdprManager* manager = GdprManager::getInstance();
    // Without a manager there is nothing to ask, and the scene goes on to the intro.
    if (manager && manager->askConsent)
        viewGdprPopup(0);
    else
        scheduleOnce([this](float dt) { sceneChange(dt); }, kSceneChangeDelay, kSceneChangeKey);
    return true;
}

void GdprScene::viewGdprPopup(float)
{
    auto onPress = [this](eng::MenuItem* sender) { ButtonCallback(sender); };
    auto panel = consent::makeConsentPanel({"gdpr/gdpr_text_title.webp", 0.37f, "gdpr/gdpr_text_content.webp"},
                                           kLearnMore, onPress);
    if (!panel || consent::addButtonRow(panel, {{"gdpr/gdpr_btn_agreetext.webp", kAgree}}, 0, onPress).empty())
        return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    panel->setPosition(win.width / 2, win.height / 2);
    // The panel pops up, growing from a twentieth of its size to full size in 0.1 seconds.
    panel->setScale(0.05f);
    panel->runAction(eng::ScaleTo::create(0.1f, 1.0f));
    addChild(panel);
}

void GdprScene::sceneChange(float) { screens::replaceWith(Screen::Intro); }

void GdprScene::ButtonCallback(eng::MenuItem* sender)
{
    if (sender)
        press(sender->getUserData());
}

void GdprScene::press(int id)
{
    widgets::playPressSound();
    switch (id) {
    case kKeyReleased:
        // The question stays open: it is asked again at the next start.
        screens::endApplication();
        break;
    case kLearnMore:
        // Learn more leaves the popup as it is, so the player can still answer afterwards.
        if (GdprManager* manager = GdprManager::getInstance())
            manager->goDetailView();
        break;
    case kAgree:
        // The answer is stored before the scene is replaced.
        if (GdprManager* manager = GdprManager::getInstance())
            manager->setAgree();
        screens::replaceWith(Screen::Intro);
        break;
    default:
        break;
    }
}
