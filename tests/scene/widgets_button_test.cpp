// The picture button every screen shares: its pressed image, its identifier, its click and its
// greyed-out state; and a picture put at a place.
#include "engine/core/Scene.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "fixture/SceneFixture.h"
#include "progress/hSound.h"
#include "widgets/Picture.h"
#include "widgets/PictureButton.h"

namespace {

// Drives the shared picture button with taps in an open scene and checks its images, click sound
// and callback. The button tests start with openWithButton, which builds and opens a scene round
// one button; tapNode then presses it, and the callback appends to presses, which is compared with
// the recorded sounds(). The last test opens no scene and adds pictures straight to a layer.
constexpr const char* kPicture = "game/game_button_hint.png";

class PictureButtonTest : public vtest::SceneTest {
protected:
    // A screen holding one button at the centre; each press is noted with the clicks so far.
    eng::MenuItem* openWithButton(widgets::PressSound sound, int id)
    {
        auto scene = eng::Scene::create();
        auto layer = eng::Layer::create();
        auto button = widgets::makePictureButton(kPicture, id, sound, [this](eng::MenuItem* sender) {
            // The sounds are counted inside the callback, so the order shows: 1 on the first press
            // means the click came before the callback, 0 would mean after it.
            presses.push_back({sender, static_cast<int>(sounds().size())});
        });
        // A null return stops each button test at its ASSERT_NE, before the button is used.
        if (!scene || !layer || !button)
            return nullptr;
        auto menu = eng::Menu::create({button.get()});
        menu->setPosition(240, 400);
        layer->addChild(menu);
        scene->addChild(layer);
        open(scene);
        // Once the local references are gone, the raw pointer relies on the opened scene to keep
        // the button alive.
        return button.get();
    }

    struct Press {
        eng::MenuItem* sender;
        int soundsBefore;
    };
    std::vector<Press> presses;
};

TEST_F(PictureButtonTest, PressedImageIsTheSamePictureTintedGreyAndTheIdSitsInUserData)
{
    eng::MenuItem* button = openWithButton(widgets::PressSound::Click, 7);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getUserData(), 7);
    auto* normal = dynamic_cast<eng::Sprite*>(button->getNormalImage());
    auto* pressed = dynamic_cast<eng::Sprite*>(button->getSelectedImage());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pressed, nullptr);
    // The two images must be separate nodes: the tint belongs to the node, so a shared one would
    // grey the normal image too.
    EXPECT_NE(normal, pressed);
    EXPECT_EQ(record(normal)["file"].asString(), kPicture);
    EXPECT_EQ(record(pressed)["file"].asString(), kPicture);
    EXPECT_EQ(normal->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(pressed->getColor(), eng::Color3B(166, 166, 166));
    // Pins the constant to its number, so that the greyed-out test can compare with kPressedGrey
    // alone.
    EXPECT_EQ(widgets::kPressedGrey, eng::Color3B(166, 166, 166));
}

TEST_F(PictureButtonTest, EveryPressClicksBeforeItsCallback)
{
    eng::MenuItem* button = openWithButton(widgets::PressSound::Click, 1);
    ASSERT_NE(button, nullptr);
    tapNode(button);
    tapNode(button);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].sender, button);
    EXPECT_EQ(presses[0].soundsBefore, 1) << "the click comes first";
    EXPECT_EQ(presses[1].soundsBefore, 2);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sound/02.ogg", "sound/02.ogg"}));
}

TEST_F(PictureButtonTest, ASilentButtonOnlyCallsBack)
{
    eng::MenuItem* button = openWithButton(widgets::PressSound::Silent, 1);
    ASSERT_NE(button, nullptr);
    tapNode(button);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(PictureButtonTest, WithTheSoundOffThePressStillCallsBack)
{
    eng::MenuItem* button = openWithButton(widgets::PressSound::Click, 1);
    ASSERT_NE(button, nullptr);
    // Switched off after the button is built, so the setting has to be read at the press, not at
    // creation.
    hSound::sharedInstand()->soundOn = false;
    tapNode(button);
    EXPECT_EQ(presses.size(), 1u);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(PictureButtonTest, AGreyedOutButtonIgnoresTapsUntilItIsLiveAgain)
{
    eng::MenuItem* button = openWithButton(widgets::PressSound::Silent, 1);
    ASSERT_NE(button, nullptr);
    widgets::setButtonLive(button, false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getColor(), widgets::kPressedGrey);
    tapNode(button);
    EXPECT_TRUE(presses.empty());

    widgets::setButtonLive(button, true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->getColor(), eng::Color3B::WHITE);
    tapNode(button);
    // One press, not two: the tap made while the button was grey was dropped, not kept for later.
    EXPECT_EQ(presses.size(), 1u);
    widgets::setButtonLive(nullptr, false); // no button: nothing happens
}

TEST_F(PictureButtonTest, APictureSitsAtItsPlaceAndDrawOrderAndNoneIsAddedWithoutPictureOrParent)
{
    auto layer = eng::Layer::create();
    ASSERT_NE(layer, nullptr);
    eng::Sprite* picture = widgets::addPicture(layer.get(), kPicture, eng::Vec2(30, 40), 3);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), layer.get());
    EXPECT_EQ(picture->getPosition(), eng::Vec2(30, 40));
    EXPECT_EQ(picture->getLocalZOrder(), 3);
    EXPECT_EQ(record(picture)["file"].asString(), kPicture);

    // The parent is valid here and only the picture is empty; the next call turns that round, so
    // each refusal is tested alone.
    EXPECT_EQ(widgets::addPicture(layer.get(), eng::RefPtr<eng::Sprite>(), eng::Vec2(1, 2)), nullptr);
    EXPECT_EQ(widgets::addPicture(nullptr, kPicture, eng::Vec2(1, 2)), nullptr);
    // Still the one child from the first call, so the refused calls left nothing in the layer.
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

} // namespace
