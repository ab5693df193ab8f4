// The table of screens: each change of screen opens what the table holds, a screen the build
// does not have opens the main menu (or a classic game) with one log line.
#include "app/ScreenTable.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "fixture/SceneFixture.h"
#include "widgets/Screens.h"

namespace {

// A stand-in screen whose first child's type tells which factory made it and with what.
class ProbeLayer : public eng::Layer {
public:
    static int lastArgument;
    const char* typeName() const override { return "ProbeLayer"; }
};
int ProbeLayer::lastArgument = -1;

eng::RefPtr<eng::Scene> probeScene(int argument)
{
    ProbeLayer::lastArgument = argument;
    auto scene = eng::Scene::create();
    auto layer = eng::makeRef<ProbeLayer>();
    scene->addChild(layer.get());
    return scene;
}

class ScreensTest : public vtest::SceneTest {
protected:
    void TearDown() override
    {
        // Undo what a test changed in the table: the probes go, the build's screens come back.
        for (Screen s : {Screen::MainMenu, Screen::StageSelect, Screen::MoreGames})
            screens::setFactory(s, nullptr);
        registerScreens();
        vtest::SceneTest::TearDown();
    }
    static const char* runningType()
    {
        auto* scene = eng::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front()->typeName() : "none";
    }
};

TEST_F(ScreensTest, ReplaceWithOpensWhatTheTableHoldsAndPassesTheArgument)
{
    screens::setFactory(Screen::StageSelect, probeScene);
    open(screens::make(Screen::ClassicGame).get());
    ASSERT_STREQ(runningType(), "VarnelGameScene");
    ASSERT_TRUE(screens::replaceWith(Screen::StageSelect, 7));
    frames(1);
    EXPECT_STREQ(runningType(), "ProbeLayer");
    EXPECT_EQ(ProbeLayer::lastArgument, 7);
}

TEST_F(ScreensTest, AMissingScreenOpensTheMainMenuAndWithoutOneAClassicGame)
{
    screens::setFactory(Screen::MoreGames, nullptr);
    screens::setFactory(Screen::MainMenu, nullptr);
    auto fallback = screens::make(Screen::MoreGames);
    ASSERT_TRUE(fallback);
    EXPECT_STREQ(fallback->getChildren().front()->typeName(), "VarnelGameScene"); // no main menu either

    screens::setFactory(Screen::MainMenu, probeScene);
    ProbeLayer::lastArgument = -1;
    auto menu = screens::make(Screen::MoreGames, 5);
    ASSERT_TRUE(menu);
    EXPECT_STREQ(menu->getChildren().front()->typeName(), "ProbeLayer");
    EXPECT_EQ(ProbeLayer::lastArgument, 0); // the fallback is opened plainly
}

TEST_F(ScreensTest, NothingAtAllToOpenGivesNullAndLeavesTheRunningScene)
{
    open(screens::make(Screen::ClassicGame).get());
    for (Screen s : {Screen::ClassicGame, Screen::MainMenu, Screen::Intro})
        screens::setFactory(s, nullptr);
    EXPECT_FALSE(screens::make(Screen::ClassicGame));
    EXPECT_FALSE(screens::replaceWith(Screen::Intro));
    frames(1);
    EXPECT_STREQ(runningType(), "VarnelGameScene");
}

TEST_F(ScreensTest, EndApplicationAsksTheDirectorToEnd)
{
    ASSERT_FALSE(endRequested());
    screens::endApplication();
    EXPECT_TRUE(endRequested());
}

} // namespace
