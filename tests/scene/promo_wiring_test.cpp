// Where the more-games screen opens from: the end of the intro by the show rate, the main menu's
// two more-games buttons and the exit popup's, each falling back to the host's page while the
// catalogue is not ready.
#include "app/IntroScene.h"
#include "app/ScreenTable.h"
#include "menu_support.h"
#include "menus/GameExitLayer.h"
#include "promo/MoreScene.h"
#include "promo_support.h"

namespace {

using Words = std::vector<std::string>;

class WiringTest : public promo_test::PromoFixture<menutest::MenuTest> {
protected:
    void SetUp() override
    {
        PromoFixture::SetUp();
        registerScreens(); // the real more-games screen, not the menu tests' stand-in
    }

    // The catalogue of twelve apps ready, with this show rate; the intro's question not asked yet.
    void ready(int rate, bool noStartPromo = false)
    {
        connect(publishApps(12, rate), "KR", HALV_SCREEN_TALL, noStartPromo);
        ASSERT_TRUE(waitReady());
    }
    // The intro runs to its end.
    void runIntro()
    {
        open(IntroScene::scene().get());
        clearRecords();
        wait(3.1);
    }
};

TEST_F(WiringTest, TheIntroOpensTheMoreGamesScreenAtShowRate100)
{
    ready(100);
    runIntro();
    EXPECT_STREQ(screenType(), "MoreScene");
    EXPECT_EQ(hostWords(), (Words{"jni 119 0", "jni 81 0", "jni 120 0", "jni 81 0"}));
}

TEST_F(WiringTest, TheIntroNeverOpensItAtShowRate0NorWithoutTheStartPromotionNorBeforeReady)
{
    ready(0);
    runIntro();
    EXPECT_STREQ(screenType(), "MainMenuScene");

    MoreManager::resetForTests();
    ready(100, true);
    runIntro();
    EXPECT_STREQ(screenType(), "MainMenuScene") << "the host's start flag 1";

    MoreManager::resetForTests();
    connect(server.url("/nothing.json"));
    runIntro();
    EXPECT_STREQ(screenType(), "MainMenuScene") << "not ready";
}

TEST_F(WiringTest, AfterTheIntroBothMainMenuButtonsOpenTheScreenAndStartComesBack)
{
    ready(0);
    runIntro(); // the first question, answered no
    ASSERT_STREQ(screenType(), "MainMenuScene");
    for (int id : {8, 9}) {
        clearRecords();
        tapNode(menuButton(id));
        frames(1);
        EXPECT_STREQ(screenType(), "MoreScene") << id;
        EXPECT_EQ(hostWords(), (Words{"jni 120 0", "jni 81 0"})) << "no host page: " << id;
        MoreScene* more = dynamic_cast<MoreScene*>(screen());
        ASSERT_NE(more, nullptr);
        tapNode(findByFile(cachePath("start.png")).front());
        frames(1);
        EXPECT_STREQ(screenType(), "MainMenuScene");
    }
}

TEST_F(WiringTest, WhileNotReadyTheMainMenuButtonsAskTheHost)
{
    connect(server.url("/nothing.json"));
    openMenu();
    more()->isMoreViewOk(); // the intro's question
    clearRecords();
    tapNode(menuButton(9));
    frames(1);
    EXPECT_STREQ(screenType(), "MainMenuScene");
    EXPECT_EQ(hostWords(), (Words{"event MAINMENU SELECT MAIN_MOREGAME", "jni 101 0"}));
}

TEST_F(WiringTest, TheExitPopupsMoreGamesButtonOpensTheScreenWithItsMessagesInOrder)
{
    ready(0);
    runIntro();
    ASSERT_STREQ(screenType(), "MainMenuScene");
    keyBack();
    auto* exit = dynamic_cast<GameExitLayer*>(menu()->getChildByTag(MainMenuScene::Tag_ExitLayer));
    ASSERT_NE(exit, nullptr);
    clearRecords();
    tapNode(button(GameExitLayer::Button_MoreGames, exit));
    frames(1);
    EXPECT_STREQ(screenType(), "MoreScene");
    // The button's 81, the new screen's 120 and 81, the button's 120, the popup's 81 as it goes.
    EXPECT_EQ(hostWords(), (Words{"jni 81 0", "jni 120 0", "jni 81 0", "jni 120 0", "jni 81 0"}));
}

} // namespace
