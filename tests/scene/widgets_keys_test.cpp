// Keys that press on-screen buttons: exactly what a tap runs, never a hidden or disabled button,
// the front-most popup first.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nodes/Menu.h"
#include "fixture/SceneFixture.h"
#include "widgets/KeyTriggers.h"
#include "widgets/PictureButton.h"

namespace {

// Each test puts one-button popups into a shared scene, binds Enter to each button with
// pressOnKey, sends keys and compares presses, the names noted by the callbacks in order. addPopup
// gives the button the click sound, so a key press can be compared with a tap by sound as well as
// by callback. SetUp opens the scene empty; popups join it while it is already running.
constexpr const char* kPicture = "game/game_button_hint.png";

class KeyTriggerTest : public vtest::SceneTest {
protected:
    // Borrowed pointers: the scene tree keeps the objects alive, so all three may dangle once the
    // layer is removed.
    struct Popup {
        eng::Layer* layer = nullptr;
        eng::Menu* menu = nullptr;
        eng::MenuItem* button = nullptr;
    };

    void SetUp() override
    {
        vtest::SceneTest::SetUp();
        scene = eng::Scene::create();
        open(scene.get());
    }

    // A layer holding one button that notes its presses under `name`, Enter as its default.
    Popup addPopup(const std::string& name, int z)
    {
        Popup p;
        auto layer = eng::Layer::create();
        auto button = widgets::makePictureButton(kPicture, 1, widgets::PressSound::Click,
                                                 [this, name](eng::MenuItem*) { presses.push_back(name); });
        auto menu = eng::Menu::create({button.get()});
        menu->setPosition(240, 400);
        layer->addChild(menu);
        scene->addChild(layer, z);
        EXPECT_TRUE(widgets::pressOnKey(layer.get(), eng::KeyCode::Enter, button.get()));
        p.layer = layer.get();
        p.menu = menu.get();
        p.button = button.get();
        frames(1);
        return p;
    }

    eng::RefPtr<eng::Scene> scene;
    std::vector<std::string> presses;
};

TEST_F(KeyTriggerTest, TheKeyRunsWhatATapRunsClickIncluded)
{
    Popup p = addPopup("popup", 1);
    key(eng::KeyCode::Enter);
    EXPECT_EQ(presses, (std::vector<std::string>{"popup"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sound/02.ogg"}));
    key(eng::KeyCode::Other);
    key(eng::KeyCode::Back);
    EXPECT_EQ(presses.size(), 1u) << "only its own key";
    // The key binding leaves the ordinary tap working: the count goes from 1 to 2.
    tapNode(p.button);
    EXPECT_EQ(presses.size(), 2u);
}

TEST_F(KeyTriggerTest, NothingWhileTheButtonCannotBePressed)
{
    Popup p = addPopup("popup", 1);
    struct Case {
        const char* what;
        std::function<void(bool)> set; // true: make it unpressable, false: undo
    };
    // Each case blocks the button at one level, from the button itself up to its layer, and is
    // undone before the next, so a failure points to a single cause.
    const Case cases[] = {
        {"button hidden", [&](bool off) { p.button->setVisible(!off); }},
        {"button disabled", [&](bool off) { p.button->setEnabled(!off); }},
        {"menu disabled", [&](bool off) { p.menu->setEnabled(!off); }},
        {"menu hidden", [&](bool off) { p.menu->setVisible(!off); }},
        {"popup hidden", [&](bool off) { p.layer->setVisible(!off); }},
    };
    for (const Case& c : cases) {
        c.set(true);
        // Only the button is passed in, so the check has to take its menu and layer into account
        // too.
        EXPECT_FALSE(widgets::isPressable(p.button)) << c.what;
        key(eng::KeyCode::Enter);
        EXPECT_TRUE(presses.empty()) << c.what;
        c.set(false);
    }
    EXPECT_TRUE(widgets::isPressable(p.button));
    key(eng::KeyCode::Enter);
    // Exactly one press shows both that the undo steps restored the button and that none of the
    // five blocked keys was delivered late.
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(KeyTriggerTest, TheFrontMostPopupTakesTheKey)
{
    addPopup("below", 1);
    Popup above = addPopup("above", 2);
    key(eng::KeyCode::Enter);
    // Both popups listen for Enter, but one key gives one press, taken by the layer with z 2 over
    // the one with z 1.
    EXPECT_EQ(presses, (std::vector<std::string>{"above"}));
    above.layer->removeFromParent();
    frames(1);
    key(eng::KeyCode::Enter);
    EXPECT_EQ(presses, (std::vector<std::string>{"above", "below"}));
}

TEST_F(KeyTriggerTest, AButtonThatClosesItsPopupIsSafeAndTheKeyGoesWithThePopup)
{
    auto layer = eng::Layer::create();
    eng::Layer* raw = layer.get();
    // The callback captures the plain pointer: a counted reference would form a cycle from layer
    // to menu to button and back, keeping the layer alive after its removal.
    auto button = widgets::makePictureButton(kPicture, 1, widgets::PressSound::Silent, [this, raw](eng::MenuItem*) {
        presses.push_back("close");
        raw->removeFromParent();
    });
    auto menu = eng::Menu::create({button.get()});
    layer->addChild(menu);
    scene->addChild(layer);
    ASSERT_TRUE(widgets::pressOnKey(raw, eng::KeyCode::Enter, button.get()));
    // With the test's own reference gone, the removal inside the callback can destroy the layer
    // while the key press is still being handled.
    layer = nullptr;
    button = nullptr;
    frames(1);
    key(eng::KeyCode::Enter);
    // The second Enter comes after the popup has left the scene and must add nothing to presses.
    key(eng::KeyCode::Enter);
    EXPECT_EQ(presses, (std::vector<std::string>{"close"}));
    // Null arguments are refused with false.
    EXPECT_FALSE(widgets::pressOnKey(nullptr, eng::KeyCode::Enter, nullptr));
}

} // namespace
