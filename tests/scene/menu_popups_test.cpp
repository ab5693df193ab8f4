// The main menu's popups: options (home-cell side, sound, information, close), the exit
// question and the daily bonus.
#include <string>
#include <vector>

#include "app/bridge/hNetworkMessage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Value.h"
#include "game/VarnelGameScene.h"
#include "menu_support.h"
#include "menus/GameExitLayer.h"
#include "menus/GoogleSidebarLayer.h"
#include "menus/OptionLayer.h"
#include "menus/TodayBonusLayer.h"
#include "progress/DailyDeal.h"
#include "progress/hSound.h"

namespace {

using menutest::MenuTest;
using Words = std::vector<std::string>;

// The sound each popup button is expected to play. Tests compare the whole list from sounds() with
// it, so a second sound from one tap fails as well as a missing one.
constexpr const char* kClick = "sound/02.ogg";

// Adds a look at the saved file to the menu fixture, so a popup's effect can be checked in the
// live singletons and on disk separately.
class PopupTest : public MenuTest {
protected:
    // Reads the file anew on each call, so it shows what has been written and not what a singleton
    // holds. The two bracketed texts tell a failed expectation apart: no readable file, or a file
    // without this key.
    std::string stored(const char* key) const
    {
        eng::ValueMap dict;
        if (!eng::plist::readFile(writablePath() + "etcGameData.plist", &dict))
            return "(no file)";
        auto it = dict.find(key);
        return it == dict.end() ? "(none)" : it->second.asString();
    }
};

// --- Options -----------------------------------------------------------------------------

class OptionsTest : public PopupTest {
protected:
    // Goes through the real button and then clears the records, so the sound and host calls of
    // opening the popup do not count in the test. The result is null when the popup did not open.
    OptionLayer* openOptions()
    {
        openMenu();
        tapNode(menuButton(MainMenuScene::Button_Options));
        clearRecords();
        return options();
    }
    // Looks the popup up by its tag on every call, so after a close it gives null where a pointer
    // kept from before would dangle. It is also null when another screen is running.
    OptionLayer* options() const
    {
        return menu() ? dynamic_cast<OptionLayer*>(menu()->getChildByTag(MainMenuScene::Tag_OptionLayer)) : nullptr;
    }
    // Names the picture the button shows now, or gives an empty text when its normal image is no
    // sprite.
    static std::string soundPicture(const OptionLayer* o)
    {
        auto* sprite = dynamic_cast<eng::Sprite*>(o->soundItem->getNormalImage());
        return sprite ? sprite->getFile() : "";
    }
};

TEST_F(OptionsTest, AtFirstStartTheRightSideIsTheChosenOneAndThereIsNoConsentButton)
{
    OptionLayer* o = openOptions();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getLocalZOrder(), MainMenuScene::kPopupZ);
    // The chosen side is marked by two states together, disabled and selected; the other side has
    // the opposite of both.
    EXPECT_FALSE(o->homeRightItem->isEnabled());
    EXPECT_TRUE(o->homeRightItem->isSelected());
    EXPECT_TRUE(o->homeLeftItem->isEnabled());
    EXPECT_FALSE(o->homeLeftItem->isSelected());
    EXPECT_EQ(o->gdprItem, nullptr);
    // Searches by picture as well, so a button created without being kept in gdprItem would still
    // be found.
    EXPECT_TRUE(findByFile("mainmenu/option_btn_gdpr.webp").empty());
}

TEST_F(OptionsTest, TheHomeSideTakesTurnsIsStoredAndTheNextGameUsesIt)
{
    OptionLayer* o = openOptions();
    tapNode(o->homeLeftItem);
    EXPECT_EQ(sounds(), Words{kClick});
    EXPECT_FALSE(o->homeLeftItem->isEnabled());
    EXPECT_TRUE(o->homeLeftItem->isSelected());
    EXPECT_TRUE(o->homeRightItem->isEnabled());
    EXPECT_FALSE(o->homeRightItem->isSelected());
    // 1 stands for left and 0 for right, in the singleton and in the file alike.
    EXPECT_EQ(hGameControl::shareInstance()->homeCellPosition, 1);
    EXPECT_EQ(stored("SaveKind_HomecellPositon"), "1");
    // The chosen side cannot be tapped again.
    tapNode(o->homeLeftItem);
    // The records were not cleared in between, so the one sound is still that of the first tap.
    EXPECT_EQ(sounds().size(), 1u);

    open(VarnelGameScene::scene().get());
    // The picture's number is the stored side: 1 here, 0 for a game with the cells on the right.
    EXPECT_EQ(findByFile("game/game_ui_cardzone_1.png").size(), 1u);

    // And back to the right, after a restart.
    resetProgressSingletons();
    // The game has taken the menu's place, so the popup has to be opened and fetched again. With
    // the singletons reset, the side it shows can only come from the file.
    o = openOptions();
    EXPECT_FALSE(o->homeLeftItem->isEnabled());
    tapNode(o->homeRightItem);
    EXPECT_EQ(hGameControl::shareInstance()->homeCellPosition, 0);
    EXPECT_EQ(stored("SaveKind_HomecellPositon"), "0");
}

TEST_F(OptionsTest, AStoredSideOtherThanLeftShowsRightAsTheGameDrawsIt)
{
    // 5 is neither side. The reset that follows makes the popup and the game work from the saved
    // value, and both must fall back to the same side, or the popup would show left while the game
    // draws right.
    hGameControl::shareInstance()->etcGameData_Save(SaveKind_HomecellPositon, 5);
    resetProgressSingletons();
    OptionLayer* o = openOptions();
    EXPECT_FALSE(o->homeRightItem->isEnabled());
    EXPECT_TRUE(o->homeLeftItem->isEnabled());
    open(VarnelGameScene::scene().get());
    EXPECT_EQ(findByFile("game/game_ui_cardzone_0.png").size(), 1u);
}

// Both directions are needed to pin the order down. If the switch came before the click, switching
// off would be silent and switching on would be heard, the reverse of what is expected here.
TEST_F(OptionsTest, TheSoundButtonSwitchesSoundAndItsPictureTheClickComingBeforeTheSwitch)
{
    OptionLayer* o = openOptions();
    // The button's user data changes with the state, so it tells which of the two pictures is on
    // show.
    EXPECT_EQ(o->soundItem->getUserData(), OptionLayer::Button_SoundOn);
    EXPECT_EQ(soundPicture(o), "language/popup_button_soundon_0.png");

    tapNode(o->soundItem);
    EXPECT_FALSE(hSound::sharedInstand()->soundOn);
    EXPECT_EQ(o->soundItem->getUserData(), OptionLayer::Button_SoundOff);
    EXPECT_EQ(soundPicture(o), "language/popup_button_soundoff_0.png");
    EXPECT_EQ(stored("SaveKind_Sound"), "0");
    EXPECT_EQ(sounds(), Words{kClick}); // heard: it came before the switch

    clearRecords();
    tapNode(o->soundItem);
    EXPECT_TRUE(hSound::sharedInstand()->soundOn);
    EXPECT_EQ(soundPicture(o), "language/popup_button_soundon_0.png");
    EXPECT_EQ(stored("SaveKind_Sound"), "1");
    EXPECT_TRUE(sounds().empty()); // not heard: sound was still off
    EXPECT_EQ(options(), o) << "the popup stays open";
}

TEST_F(OptionsTest, OpenedWithSoundOffItShowsTheSoundOffPicture)
{
    hGameControl::shareInstance()->etcGameData_Save(SaveKind_Sound, 0);
    resetProgressSingletons();
    // Set before the popup opens, because its picture names end in the language code: 2 asks for
    // popup_button_soundoff_2.png.
    hNetworkMessage::SharedInstance()->languageCode = 2;
    OptionLayer* o = openOptions();
    EXPECT_EQ(o->soundItem->getUserData(), OptionLayer::Button_SoundOff);
    EXPECT_EQ(soundPicture(o), "language/popup_button_soundoff_2.png");
}

TEST_F(OptionsTest, InformationSendsTheLanguageAndStaysOpen)
{
    hNetworkMessage::SharedInstance()->languageCode = 5;
    openOptions();
    tapNode(findByFile("language/popup_button_info_5.png").front());
    // The second number is the language code set above; the first is the host message for the
    // information page.
    EXPECT_EQ(hostWords(), Words{"jni 118 5"});
    EXPECT_NE(options(), nullptr);
}

TEST_F(OptionsTest, CloseAndEnterRemoveThePopupWithTwoCloseMessages)
{
    openOptions();
    tapNode(findByFile("menu/mainmenu_button_popupclose.png").front());
    EXPECT_EQ(options(), nullptr);
    // The exact list is compared, so one close message or three would fail. Enter below must give
    // the same pair as the button.
    EXPECT_EQ(hostWords(), (Words{"jni 81 0", "jni 81 0"}));
    EXPECT_EQ(sounds(), Words{kClick});

    // Closing removed only the popup. The same menu still runs, and its button opens a new popup.
    tapNode(menuButton(MainMenuScene::Button_Options));
    clearRecords();
    key(eng::KeyCode::Enter);
    EXPECT_EQ(options(), nullptr);
    EXPECT_EQ(hostWords(), (Words{"jni 81 0", "jni 81 0"}));
}

TEST_F(OptionsTest, TapsBesideThePanelDoNothing)
{
    openOptions();
    tap(240, 700);
    tap(20, 20);
    EXPECT_NE(options(), nullptr);
    EXPECT_TRUE(hostWords().empty());
    EXPECT_TRUE(sounds().empty());
    // An open side bar would mean that a tap went through the popup to the menu below.
    EXPECT_FALSE(menu()->sideBar->isOpen());
}

// --- The exit popup ------------------------------------------------------------------------

class ExitTest : public PopupTest {
protected:
    // The back key on the main menu opens this popup. The records are cleared afterwards, so a
    // test sees only what its own answer causes.
    GameExitLayer* openExit()
    {
        openMenu();
        keyBack();
        clearRecords();
        return exitPopup();
    }
    // Call it only while the main menu is the running screen, since menu() is used here without a
    // null check.
    GameExitLayer* exitPopup() const
    {
        return dynamic_cast<GameExitLayer*>(menu()->getChildByTag(MainMenuScene::Tag_ExitLayer));
    }
};

TEST_F(ExitTest, AsksInTheLanguageWithItsLocalisedButtons)
{
    // The language has to be set before the popup is built, as its text and its button pictures
    // depend on it.
    hNetworkMessage::SharedInstance()->languageCode = 1;
    GameExitLayer* exit = openExit();
    ASSERT_NE(exit, nullptr);
    auto labels = findAll<eng::Label>(exit);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front()->getString(), "게임을 종료 하시겠습니까?");
    // 0.32 * 800 - 15 = 241 in design units.
    EXPECT_EQ(labels.front()->getPosition(), eng::Vec2(240, 0.32f * 800 - 15));
    // The button sits in a menu of its own, and that menu carries the position: 0.19 * 480 = 91.2
    // across and 0.15 * 800 - 15 = 105 up.
    EXPECT_EQ(button(GameExitLayer::Button_Yes, exit)->getParent()->getPosition(),
              eng::Vec2(0.19f * 480, 0.15f * 800 - 15));
    EXPECT_EQ(record(button(GameExitLayer::Button_Yes, exit))["file"], "language/popup_button_smallyes_1.png");
    EXPECT_EQ(record(button(GameExitLayer::Button_No, exit))["file"], "language/popup_button_smallno_1.png");
}

TEST_F(ExitTest, YesEndsTheApplication)
{
    GameExitLayer* exit = openExit();
    tapNode(button(GameExitLayer::Button_Yes, exit));
    EXPECT_TRUE(endRequested());
    EXPECT_EQ(sounds(), Words{kClick});
}

TEST_F(ExitTest, EnterAnswersYes)
{
    openExit();
    key(eng::KeyCode::Enter);
    EXPECT_TRUE(endRequested());
}

TEST_F(ExitTest, NoClosesItWithTwoCloseMessages)
{
    GameExitLayer* exit = openExit();
    tapNode(button(GameExitLayer::Button_No, exit));
    EXPECT_EQ(exitPopup(), nullptr);
    EXPECT_FALSE(endRequested());
    EXPECT_EQ(hostWords(), (Words{"jni 81 0", "jni 81 0"}));
}

TEST_F(ExitTest, MoreGamesWithoutTheCatalogueAsksTheHostAndStaysOnTheMenu)
{
    GameExitLayer* exit = openExit();
    tapNode(button(GameExitLayer::Button_MoreGames, exit));
    // One frame lets a change of screen take effect, had one been asked for, before the screen's
    // type is checked.
    frames(1);
    EXPECT_EQ(exitPopup(), nullptr);
    EXPECT_STREQ(screenType(), "MainMenuScene");
    // The order matters: the first close message goes out before the event and the request to the
    // host, the second after both.
    EXPECT_EQ(hostWords(), (Words{"jni 81 0", "event MAINMENU SELECT MAIN_MOREGAME", "jni 101 0", "jni 81 0"}));
}

// --- The daily bonus -------------------------------------------------------------------------

TEST_F(PopupTest, AFirstStartRecordsTheDayWithoutAPopup)
{
    // Nothing has been saved before, so the day found afterwards was written by opening the menu.
    openMenu();
    EXPECT_TRUE(findAll<TodayBonusLayer>().empty());
    EXPECT_EQ(stored("SaveKind_LastPlayDay"), "309");
    EXPECT_EQ(hGameControl::shareInstance()->lastPlayDay, 309);
}

// One row of the gift table: the cards held before, the pictures the popup must show, and the
// cards held after the get button.
struct GiftCase {
    const char* name;
    int lineUp, move;
    std::vector<const char*> pictures;
    int lineUpAfter, moveAfter;
};

class DailyBonusGift : public PopupTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(DailyBonusGift, ShowsTheGiftAndTheGetButtonAddsIt)
{
    const GiftCase& c = GetParam();
    auto* control = hGameControl::shareInstance();
    // The counts must be saved before the menu opens, because the day is checked and the gift
    // chosen while it opens.
    control->etcGameData_Save(SaveKind_ItemLineUpCount, c.lineUp);
    control->etcGameData_Save(SaveKind_ItemMoveCount, c.move);
    openMenu();
    auto popups = findAll<TodayBonusLayer>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->getLocalZOrder(), MainMenuScene::kDailyBonusZ);
    // The day is used up when the popup appears, not when the gift is taken.
    EXPECT_EQ(stored("SaveKind_LastPlayDay"), "309") << "stored before the tap";
    for (const char* picture : c.pictures)
        EXPECT_EQ(findByFile(picture, popups.front()).size(), 1u) << picture;

    clearRecords();
    tapNode(findByFile("menu/popup_button_get.png", popups.front()).front());
    EXPECT_TRUE(findAll<TodayBonusLayer>().empty());
    EXPECT_EQ(sounds(), Words{kClick});
    EXPECT_EQ(control->itemLineUpCount, c.lineUpAfter);
    EXPECT_EQ(control->itemMoveCount, c.moveAfter);
    EXPECT_EQ(stored("SaveKind_ItemLineUpCount"), std::to_string(c.lineUpAfter));
    EXPECT_EQ(stored("SaveKind_ItemMoveCount"), std::to_string(c.moveAfter));

    // Later the same day: no popup.
    openMenu();
    EXPECT_TRUE(findAll<TodayBonusLayer>().empty());
}

// In these rows a count below three gets one card and a count of three stays. With 1 and 3 only
// the line-up card is given, making 2 and 3; with 0 and 0 both are given, making 1 and 1.
const GiftCase kGifts[] = {
    {"line_up", 1, 3, {"menu/popup_img_lineupcard.png"}, 2, 3},
    {"move", 3, 2, {"menu/popup_img_movecard.png"}, 3, 3},
    {"both", 0, 0, {"menu/popup_img_lineupcard.png", "menu/popup_img_movecard.png"}, 1, 1},
};

// GoogleTest builds the test names from these texts, so a new row needs a unique name of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DailyBonusGift, ::testing::ValuesIn(kGifts),
                         [](const ::testing::TestParamInfo<GiftCase>& info) { return std::string(info.param.name); });

// The bonus popup's round button takes the gift on the way and opens the deal of the day.
TEST_F(PopupTest, TheBonusPopupsDailyButtonTakesTheGiftAndPlaysTheDealOfTheDay)
{
    auto* control = hGameControl::shareInstance();
    control->etcGameData_Save(SaveKind_ItemLineUpCount, 1);
    openMenu();
    auto popups = findAll<TodayBonusLayer>();
    ASSERT_EQ(popups.size(), 1u);
    auto daily = findByFile("menu/daily_entry.png", popups.front());
    ASSERT_FALSE(daily.empty());
    tapNode(daily.front());
    frames(2);
    // The get button was never tapped, so the gift came from leaving through the daily button.
    EXPECT_EQ(control->itemLineUpCount, 2);
    auto* game = dynamic_cast<VarnelGameScene*>(screen());
    ASSERT_NE(game, nullptr) << "no classic game";
    // Waits for the cards to come to rest, but for 600 frames at most, so that a card that never
    // stops cannot hang the run.
    for (int i = 0; i < 600 && game->isAnyCardMoving(); ++i)
        frames(1);
    // The fixture's fixed clock gives both sides the same day, whenever the test runs.
    EXPECT_EQ(game->getDealNumber(), daily::dealNumber(daily::todayCode()));
}

TEST_F(PopupTest, EnterTakesTheGift)
{
    hGameControl::shareInstance()->etcGameData_Save(SaveKind_ItemMoveCount, 0);
    openMenu();
    // Enter has to do what the get button does: close the popup and add the card.
    key(eng::KeyCode::Enter);
    EXPECT_TRUE(findAll<TodayBonusLayer>().empty());
    EXPECT_EQ(hGameControl::shareInstance()->itemMoveCount, 1);
}

TEST_F(PopupTest, TheSameDateAYearLaterGivesNoPopup)
{
    auto* control = hGameControl::shareInstance();
    // A move count of 0 brings a gift in the test above, so here only the equal day code can hold
    // the popup back. The code has no year in it.
    control->etcGameData_Save(SaveKind_ItemMoveCount, 0);
    control->etcGameData_Save(SaveKind_LastPlayDay, 309); // last check on 5 March, a year before
    openMenu();
    EXPECT_TRUE(findAll<TodayBonusLayer>().empty());
    EXPECT_EQ(control->itemMoveCount, 0);
}

} // namespace
