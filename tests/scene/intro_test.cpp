// The intro: the logo centred on white, its end on the third one-second tick with host messages
// 119 then 81 exactly once, then the main menu.
#include <string>
#include <vector>

#include "app/IntroScene.h"
#include "engine/core/Scene.h"
#include "menu_support.h"

namespace {

using menutest::MenuTest;
using Words = std::vector<std::string>;

class IntroTest : public MenuTest {
protected:
    IntroScene* intro() const { return dynamic_cast<IntroScene*>(screen()); }
};

TEST_F(IntroTest, TheLogoSitsInTheMiddleOfWhite)
{
    open(IntroScene::scene().get());
    ASSERT_NE(intro(), nullptr);
    auto logo = findByFile("intro/intro_img_ci.png");
    ASSERT_EQ(logo.size(), 1u);
    const eng::Rect box = sceneBox(logo.front());
    EXPECT_GT(box.size.width, 0);
    EXPECT_NEAR(box.midX(), 240, 1e-3);
    EXPECT_NEAR(box.midY(), 400, 1e-3);
    auto white = findByType("LayerColor");
    ASSERT_EQ(white.size(), 2u);
    EXPECT_EQ(white.front()->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(white.front()->getOpacity(), 255);
}

TEST_F(IntroTest, TheThirdTickSendsTheTwoMessagesOnceAndOpensTheMainMenu)
{
    // A stand-in main menu, so every message comes from the intro.
    screens::setFactory(Screen::MainMenu, menutest::probeScene<menutest::kMainMenuProbe>);
    open(IntroScene::scene().get());
    IntroScene* layer = intro();
    eng::RefPtr<IntroScene> keep(layer);
    wait(2.9);
    EXPECT_STREQ(screenType(), "IntroScene");
    EXPECT_EQ(layer->introTick, 3);
    EXPECT_TRUE(hostWords().empty());
    wait(0.2);
    EXPECT_EQ(hostWords(), (Words{"jni 119 0", "jni 81 0"}));
    EXPECT_EQ(layer->introTick, 0);
    EXPECT_STREQ(screenType(), menutest::kMainMenuProbe);

    // Disarmed: further calls change nothing.
    layer->timer(1);
    layer->timer(1);
    EXPECT_EQ(hostWords().size(), 2u);
    EXPECT_EQ(layer->introTick, 0);
}

TEST_F(IntroTest, ItLeadsToTheRealMainMenu)
{
    open(IntroScene::scene().get());
    wait(3.1);
    EXPECT_STREQ(screenType(), "MainMenuScene");
    EXPECT_EQ(hostWords(), (Words{"jni 119 0", "jni 81 0", "screen MAINMENU", "jni 119 0"}));
}

} // namespace
