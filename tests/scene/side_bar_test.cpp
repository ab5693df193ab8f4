// The main menu's side bar: sliding in and out, its buttons, and the sign button following the
// host's sign-in state within a frame.
#include <string>
#include <vector>

#include "app/bridge/hNetworkMessage.h"
#include "host/StandInHost.h"
#include "menu_support.h"
#include "menus/GoogleSidebarLayer.h"

namespace {

using menutest::MenuTest;
using Words = std::vector<std::string>;

class SideBarTest : public MenuTest {
protected:
    GoogleSidebarLayer* openBar()
    {
        openMenu();
        tapNode(menuButton(MainMenuScene::Button_SideBar));
        wait(GoogleSidebarLayer::kSlideSeconds);
        clearRecords();
        return bar();
    }
    GoogleSidebarLayer* bar() const { return menu()->sideBar; }
    eng::Node* signMenu(int tag) const { return bar()->sidePanel->getChildByTag(tag); }
    // The bar's buttons are its panel's: the main menu's ids overlap them.
    eng::MenuItem* barButton(int id) const { return button(id, bar()->sidePanel); }

    void expectServiceButtons(bool enabled)
    {
        for (eng::MenuItem* item : {bar()->achieveItem, bar()->leaderItem}) {
            EXPECT_EQ(item->isEnabled(), enabled);
            EXPECT_EQ(item->getColor(), enabled ? eng::Color3B::WHITE : eng::Color3B(166, 166, 166));
        }
    }
};

TEST_F(SideBarTest, ClosedAtRestOffTheRightEdgeWithTheCurtainHidden)
{
    openMenu();
    EXPECT_EQ(bar()->getLocalZOrder(), MainMenuScene::kSideBarZ);
    EXPECT_EQ(bar()->sidePanel->getPosition(), eng::Vec2(480, 0));
    EXPECT_FALSE(bar()->curtainMenu->isVisible());
    EXPECT_FALSE(bar()->isOpen());
}

TEST_F(SideBarTest, SlidesInWithinATenthOfASecondAndTheCurtainClosesIt)
{
    openMenu();
    tapNode(menuButton(MainMenuScene::Button_SideBar));
    EXPECT_TRUE(bar()->curtainMenu->isVisible());
    wait(GoogleSidebarLayer::kSlideSeconds);
    EXPECT_EQ(bar()->sidePanel->getPosition(), eng::Vec2(0, 0));

    // The panel's own picture takes its taps: the bar stays open, only the click is heard.
    clearRecords();
    tap(300, 450);
    EXPECT_TRUE(bar()->isOpen());
    EXPECT_EQ(sounds(), Words{"sound/02.ogg"});
    EXPECT_TRUE(hostWords().empty());

    // A tap beside the panel falls on the curtain.
    tap(60, 400);
    EXPECT_FALSE(bar()->isOpen());
    wait(GoogleSidebarLayer::kSlideSeconds);
    EXPECT_EQ(bar()->sidePanel->getPosition(), eng::Vec2(480, 0));
}

TEST_F(SideBarTest, SignedOutTheServiceButtonsAreGreyAndSignInAsksTheHost)
{
    openBar();
    expectServiceButtons(false);
    ASSERT_NE(signMenu(GoogleSidebarLayer::Tag_SignIn), nullptr);
    EXPECT_EQ(signMenu(GoogleSidebarLayer::Tag_SignOut), nullptr);
    EXPECT_NEAR(signMenu(GoogleSidebarLayer::Tag_SignIn)->getPositionY(), 0.2f * 800, 1e-3);

    // Disabled, a tap on them sends nothing.
    tapNode(bar()->achieveItem);
    EXPECT_TRUE(hostWords().empty());

    eng::MenuItem* signIn = barButton(GoogleSidebarLayer::Button_SignIn);
    ASSERT_NE(signIn, nullptr);
    tapNode(signIn);
    EXPECT_EQ(hostWords(), Words{"jni 105 0"});
}

TEST_F(SideBarTest, ASignInReportedWhileOpenSwapsTheButtonWithinAFrame)
{
    openBar();
    hostSignIn(1);
    frames(1);
    ASSERT_EQ(signMenu(GoogleSidebarLayer::Tag_SignIn), nullptr);
    eng::Node* signOut = signMenu(GoogleSidebarLayer::Tag_SignOut);
    ASSERT_NE(signOut, nullptr);
    EXPECT_EQ(signOut->getPosition(), eng::Vec2(0.65f * 480, 0.25f * 800));
    expectServiceButtons(true);

    clearRecords();
    // A phone's host shows its games service over the game, which stays as it is (the desktop
    // host's own screens for these messages are tested in local_games_test).
    eng::HostCalls::getInstance()->registerMethod("com/halvorn/Varnel/NetworkJNI", "doJniMessage", "(III)V",
                                                  [](const eng::HostArgs&) { return std::string(); });
    tapNode(bar()->achieveItem);
    tapNode(bar()->leaderItem);
    EXPECT_EQ(hostWords(), (Words{"event SIDEBAR SELECT SIDE_ACHIEVEMENTS", "jni 117 0",
                                  "event SIDEBAR SELECT SIDE_LEADERBOARDS", "jni 116 0"}));
    registerStandInHostMethods("US");

    // Sign-out: the stand-in host answers 'g' 0 a frame later, and the bar follows.
    clearRecords();
    tapNode(barButton(GoogleSidebarLayer::Button_SignOut));
    EXPECT_EQ(hostWords(), Words{"jni 55 0"});
    frames(2);
    ASSERT_NE(signMenu(GoogleSidebarLayer::Tag_SignIn), nullptr);
    EXPECT_EQ(signMenu(GoogleSidebarLayer::Tag_SignIn)->getPosition(), eng::Vec2(0.65f * 480, 0.25f * 800));
    EXPECT_EQ(signMenu(GoogleSidebarLayer::Tag_SignOut), nullptr);
    expectServiceButtons(false);
}

TEST_F(SideBarTest, BuiltWhileSignedInItShowsSignOutInItsFirstPlace)
{
    hostSignIn(1);
    openBar();
    expectServiceButtons(true);
    ASSERT_NE(signMenu(GoogleSidebarLayer::Tag_SignOut), nullptr);
    EXPECT_NEAR(signMenu(GoogleSidebarLayer::Tag_SignOut)->getPositionY(), 0.2f * 800, 1e-3);
    frames(5);
    EXPECT_NEAR(signMenu(GoogleSidebarLayer::Tag_SignOut)->getPositionY(), 0.2f * 800, 1e-3);
}

} // namespace
