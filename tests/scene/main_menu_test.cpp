// The main menu: what it sends when built, every button's effect, the social link's turns,
// the layout, and the back-key rules.
#include <string>
#include <vector>

#include "app/bridge/hNetworkMessage.h"
#include "menu_support.h"
#include "menus/GameExitLayer.h"
#include "menus/GoogleSidebarLayer.h"
#include "menus/OptionLayer.h"
#include "menus/TodayBonusLayer.h"
#include "support/TestNames.h"

namespace {

using menutest::MenuTest;
using Words = std::vector<std::string>;

// Checks the main menu by its effects: the host calls and sounds it produces when built, when a
// button is tapped and when the back key is pressed, and the places of its pictures. One table row
// per button feeds the parameterised suite, and the other tests use the plain menu fixture.
// Building the menu already records host calls, so tests that look at a later action call
// clearRecords first. Shared state such as the language or the link toggle is set before openMenu,
// because it decides what gets built.
constexpr const char* kClick = "sound/02.ogg";

struct ButtonCase {
    const char* name;
    int id;
    bool facebookVisit;  // the second visit shows Facebook instead of YouTube
    Words words;         // host calls of the press, in order
    bool thenNextScreen; // the next screen's own calls may follow
    const char* screen;  // the running screen afterwards
    int popupTag;        // a popup the press adds, -1 none
    // How often kClick must sound. The back row expects 2: one for the tap and one for opening the
    // popup, which the back key also gives on its own.
    int clicks;
};

// Rows with an empty word list still check something: the press must then send nothing to the
// host.
const ButtonCase kButtons[] = {
    // The stand-in host answers 117 and 116 with the local games service's screens.
    {"achievements",
     3,
     false,
     {"event MAINMENU SELECT MAIN_ACHIEVEMENTS", "jni 117 0"},
     false,
     "AchievementsLayer",
     -1,
     1},
    {"leaderboards", 4, false, {"event MAINMENU SELECT MAIN_LEADERBOARDS", "jni 116 0"}, false, "RankingLayer", -1, 1},
    {"classic", 5, false, {"screen CLASSIC"}, true, "VarnelGameScene", -1, 1},
    {"stage", 6, false, {"screen STAGE"}, false, menutest::kStageSelectProbe, -1, 1},
    {"side_bar", 7, false, {}, false, "MainMenuScene", -1, 1},
    {"more_small", 8, false, {"event MAINMENU SELECT MAIN_MOREGAME", "jni 101 0"}, false, "MainMenuScene", -1, 1},
    {"more_large", 9, false, {"event MAINMENU SELECT MAIN_MOREGAME", "jni 101 0"}, false, "MainMenuScene", -1, 1},
    {"share", 12, false, {"jni 84 0", "event MAINMENU SELECT SHARED"}, false, "MainMenuScene", -1, 1},
    {"facebook", 13, true, {"jni 90 0", "event MAINMENU SELECT FACEBOOK"}, false, "MainMenuScene", -1, 1},
    {"options", 15, false, {"jni 80 0"}, false, "MainMenuScene", MainMenuScene::Tag_OptionLayer, 1},
    {"back", 16, false, {"jni 80 0"}, false, "MainMenuScene", MainMenuScene::Tag_ExitLayer, 2},
    {"youtube", 27, false, {"jni 91 0", "event MAINMENU SELECT YOUTUBE"}, false, "MainMenuScene", -1, 1},
};

class MainMenuButtons : public MenuTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MainMenuButtons, EachButtonClicksThenDoesWhatItsIdSays)
{
    const ButtonCase& c = GetParam();
    // Only one of the two social buttons is on a given menu. True before building gives YouTube
    // and false gives Facebook, so a wrong value here would leave the row's button missing.
    hGameControl::shareInstance()->linkToggle = !c.facebookVisit;
    openMenu();
    eng::MenuItem* item = menuButton(c.id);
    ASSERT_NE(item, nullptr) << "no button " << c.id;
    // Removes the calls made while the menu was built, so that only those of the press are
    // compared.
    clearRecords();
    tapNode(item);
    frames(1);

    Words words = hostWords();
    // Cuts off what the next screen added after the expected calls. A list that is too short is
    // left as it is, so a missing call still fails the comparison.
    if (c.thenNextScreen && words.size() > c.words.size())
        words.resize(c.words.size());
    EXPECT_EQ(words, c.words);
    EXPECT_STREQ(screenType(), c.screen);
    Words played = sounds();
    if (c.thenNextScreen && played.size() > std::size_t(c.clicks))
        played.resize(c.clicks);
    // Builds a list of c.clicks copies of kClick, so a different sound fails as well as a wrong
    // number of them.
    EXPECT_EQ(played, Words(c.clicks, kClick));
    if (c.popupTag >= 0) {
        EXPECT_NE(menu()->getChildByTag(c.popupTag), nullptr);
    }
    // After a change of screen menu() is null, which makes the left side false; the right side is
    // true only for the side bar's own button.
    EXPECT_EQ(menu() && menu()->sideBar->isOpen(), c.id == MainMenuScene::Button_SideBar);
}

INSTANTIATE_TEST_SUITE_P(Table, MainMenuButtons, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) {
                             return vtest::identifier(info.param.name);
                         });

TEST_F(MenuTest, BuildingTheMenuNamesTheScreenThenAsksForTheBanner)
{
    openMenu();
    // The order counts: the screen's name must reach the host before the banner request.
    EXPECT_EQ(hostWords(), (Words{"screen MAINMENU", "jni 119 0"}));
    EXPECT_TRUE(sounds().empty());
}

TEST_F(MenuTest, TheSocialLinkTakesTurnsYouTubeFirst)
{
    // Three builds in a row show the full turn, from YouTube to Facebook and back. Building the
    // menu is enough to move it on; no button is pressed.
    const std::vector<int> expected = {MainMenuScene::Button_YouTube, MainMenuScene::Button_Facebook,
                                       MainMenuScene::Button_YouTube};
    for (int id : expected) {
        openMenu();
        EXPECT_NE(menuButton(id), nullptr) << id;
        const int other =
            id == MainMenuScene::Button_YouTube ? MainMenuScene::Button_Facebook : MainMenuScene::Button_YouTube;
        EXPECT_EQ(menuButton(other), nullptr) << other;
    }
}

TEST_F(MenuTest, EveryPictureSitsWhereTheLayoutPutsIt)
{
    // Language 1 selects the pictures whose names end in _1, which the table below relies on.
    hNetworkMessage::SharedInstance()->languageCode = 1;
    openMenu();
    const float w = 480, h = 800;
    struct Placed {
        const char* file;
        float x, y;
    };
    // Centres in scene coordinates, with y measured from the bottom edge. For example, the classic
    // background sits at 0.478 * 800 = 382.4 and its caption 77 lower, at 305.4.
    const Placed expected[] = {
        {"menu/main_img_bg.png", w / 2, h / 2},
        {"language/mainmenu_img_title_1.png", w / 2, 0.63f * h},
        {"menu/mainmenu_button_back.png", 0.1f * w, h - 102},
        {"menu/mainmenu_sidebar_option.png", 0.9f * w, h - 102},
        {"more/more_480x800.webp", 0.1f * w, 37},
        {"menu/mainmenu_sidebar_share.png", 0.36f * w, 33},
        {"menu/mainmeu_btn_youtube_480x800.webp", 0.64f * w, 33},
        {"menu/mainmenu_side_control.png", 0.9f * w, 33},
        {"language/mainmenu_button_classicbg.png", w / 2 - 102, 0.478f * h},
        {"language/mainmenu_button_classic_1.png", w / 2 - 102, 0.478f * h - 77},
        {"language/mainmenu_button_stagebg.png", w / 2 + 102, 0.478f * h},
        {"language/mainmenu_button_stage_1.png", w / 2 + 102, 0.478f * h - 77},
        {"language/mainmenu_button_leader_1.png", w / 2 - 102, 0.275f * h},
        {"language/mainmenu_button_achieve_1.png", w / 2 + 102, 0.275f * h},
        {"language/menumenu_btn_moregame_1.png", 0.5f * w, 0.165f * h},
    };
    for (const Placed& p : expected) {
        auto found = findByFile(p.file, menu());
        // Stops here if the picture is missing, since front() on an empty list is undefined.
        ASSERT_FALSE(found.empty()) << p.file;
        // Uses the box in the scene, so the result does not depend on which parent node holds the
        // picture.
        const eng::Rect box = sceneBox(found.front());
        EXPECT_NEAR(box.midX(), p.x, 0.01) << p.file;
        EXPECT_NEAR(box.midY(), p.y, 0.01) << p.file;
        EXPECT_GT(box.size.width, 0) << p.file << " did not load";
    }
    // The bottom bar at 0.8 of its height, resting on the bottom edge.
    auto bottom = findByFile("menu/mainmenu_ui_bottom.png", menu());
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_NEAR(sceneBox(bottom.front()).origin.y, 0, 0.01);
    EXPECT_FLOAT_EQ(bottom.front()->getScaleY(), 0.8f);
    // The side bar's button must sit directly in the node that carries the opener tag, so that a
    // lookup by tag finds the right one.
    EXPECT_EQ(menu()->getChildByTag(MainMenuScene::Tag_SideBarOpener), menuButton(7)->getParent());
}

// --- The back key ------------------------------------------------------------------------

TEST_F(MenuTest, BackOpensTheExitPopupAndBackAgainClosesIt)
{
    openMenu();
    clearRecords();
    keyBack();
    auto* exit = dynamic_cast<GameExitLayer*>(menu()->getChildByTag(MainMenuScene::Tag_ExitLayer));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getLocalZOrder(), MainMenuScene::kPopupZ);
    EXPECT_EQ(hostWords(), (Words{"jni 80 0"}));
    EXPECT_EQ(sounds(), Words{kClick});

    // Cleared between the two presses, so that the calls and the click of closing are checked
    // apart from those of opening.
    clearRecords();
    keyBack();
    EXPECT_EQ(menu()->getChildByTag(MainMenuScene::Tag_ExitLayer), nullptr);
    // The popup's own farewell, then the menu's banner and close.
    EXPECT_EQ(hostWords(), (Words{"jni 81 0", "jni 119 0", "jni 81 0"}));
    EXPECT_EQ(sounds(), Words{kClick});
}

TEST_F(MenuTest, BackClosesTheOptionsPopupBeforeAnythingElse)
{
    openMenu();
    tapNode(menuButton(MainMenuScene::Button_Options));
    ASSERT_NE(menu()->getChildByTag(MainMenuScene::Tag_OptionLayer), nullptr);
    clearRecords();
    keyBack();
    EXPECT_EQ(menu()->getChildByTag(MainMenuScene::Tag_OptionLayer), nullptr);
    // One press closes one layer: the press that shuts the options must not go on to open the exit
    // popup.
    EXPECT_EQ(menu()->getChildByTag(MainMenuScene::Tag_ExitLayer), nullptr);
    EXPECT_EQ(hostWords(), (Words{"jni 81 0", "jni 119 0", "jni 81 0"}));
}

TEST_F(MenuTest, BackClosesTheOpenSideBarAndOpensNothing)
{
    openMenu();
    tapNode(menuButton(MainMenuScene::Button_SideBar));
    // Lets the slide run before the open state is checked; the same wait after the back key lets
    // the panel return.
    wait(0.2);
    ASSERT_TRUE(menu()->sideBar->isOpen());
    clearRecords();
    keyBack();
    wait(0.2);
    EXPECT_FALSE(menu()->sideBar->isOpen());
    // At x = 480 the panel stands at the right edge of the 480 wide layout, its place when closed.
    EXPECT_EQ(menu()->sideBar->sidePanel->getPosition(), eng::Vec2(480, 0));
    EXPECT_EQ(menu()->getChildByTag(MainMenuScene::Tag_ExitLayer), nullptr);
    // Unlike the popups, the side bar closes without any call to the host.
    EXPECT_TRUE(hostWords().empty());
}

TEST_F(MenuTest, BackLeavesTheDailyBonusOpen)
{
    // With this value saved beforehand, building the menu puts up the daily bonus, which the check
    // before the key press confirms.
    hGameControl::shareInstance()->etcGameData_Save(SaveKind_ItemMoveCount, 1);
    openMenu();
    ASSERT_EQ(findAll<TodayBonusLayer>().size(), 1u);
    keyBack();
    EXPECT_EQ(findAll<TodayBonusLayer>().size(), 1u);
}

TEST_F(MenuTest, OtherKeysAndKeyPressesAloneDoNothing)
{
    openMenu();
    clearRecords();
    key(eng::KeyCode::Other);
    // Enter closes the games service screens, but on the main menu it must have no effect.
    key(eng::KeyCode::Enter);
    EXPECT_EQ(menu()->getChildByTag(MainMenuScene::Tag_ExitLayer), nullptr);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(hostWords().empty());
}

TEST_F(MenuTest, LeavingTheMenuStopsItsBackKey)
{
    openMenu();
    tapNode(menuButton(MainMenuScene::Button_Stage));
    frames(1);
    ASSERT_STREQ(screenType(), menutest::kStageSelectProbe);
    // The tap has already recorded its click and the call "screen STAGE", so these are removed
    // before the key is tried.
    clearRecords();
    keyBack();
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(hostWords().empty());
}

} // namespace
