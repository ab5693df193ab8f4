// The one table of screens: a row for each screen in its place, names and start targets that
// tell the screens apart, and the start targets the command line takes read from it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameApp.h"
#include "app/ScreenTable.h"
#include "widgets/Screens.h"

namespace {

// The assertion on the row count comes first because the loop relies on each row's position
// matching its enum value: row 0 is the screen with value 0, and so on. Comparing addresses proves
// that the lookup returns the table's own row, not a copy.
TEST(ScreenTable, EveryScreenHasItsRowWithADistinctNameAndStartTarget)
{
    ASSERT_EQ(screenRowCount(), screens::kScreenCount);
    std::set<std::string> names, targets;
    for (std::size_t i = 0; i < screenRowCount(); ++i) {
        const ScreenRow& row = screenRows()[i];
        EXPECT_EQ(static_cast<std::size_t>(row.screen), i);
        EXPECT_EQ(screenRowOf(row.screen), &row);
        // A null name must stop the test here, since the next line builds a std::string from it.
        ASSERT_TRUE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(row.factory) << row.name;
        // A row may have no start target, and such rows stay out of the uniqueness check.
        if (row.startTarget) {
            EXPECT_TRUE(targets.insert(row.startTarget).second) << row.startTarget;
        }
    }
    EXPECT_EQ(screenRowOf(Screen::Count), nullptr);
}

TEST(ScreenTable, RegisteringHandsEveryNameAndFactoryToTheScreenChanger)
{
    // Registration is repeated in each test that reads the screen changer, so none depends on
    // another having run first.
    registerScreens();
    for (std::size_t i = 0; i < screenRowCount(); ++i) {
        const ScreenRow& row = screenRows()[i];
        EXPECT_STREQ(screens::nameOf(row.screen), row.name);
        EXPECT_TRUE(screens::hasScreen(row.screen)) << row.name;
    }
    EXPECT_STREQ(screens::nameOf(Screen::MainMenu), "main menu");
    EXPECT_STREQ(screens::nameOf(Screen::Gdpr), "GDPR consent");
}

TEST(ScreenTable, TheValuePastTheLastScreenIsNoScreenAndOverrunsNothing)
{
    registerScreens();
    // Count is one past the highest valid index, so both setters have to ignore it. The name
    // passed here must not come back from nameOf, which answers with its fallback text.
    screens::setScreen(Screen::Count, "past the end", nullptr);
    screens::setFactory(Screen::Count, nullptr);
    EXPECT_FALSE(screens::hasScreen(Screen::Count));
    EXPECT_STREQ(screens::nameOf(Screen::Count), "unknown screen");
    EXPECT_STREQ(screens::nameOf(Screen::MoreGames), "more games") << "the last screen keeps its entry";
    EXPECT_TRUE(screens::hasScreen(Screen::MoreGames));
}

// Row and known are separate expectations because a target can be accepted without naming a row,
// as "stage:12" and "app" are. Matching is case-sensitive, so "Classic" is refused.
TEST(ScreenTable, StartTargetsNameTheirScreens)
{
    struct Case {
        const char* target;
        const ScreenRow* row;
        bool known;
    };
    const Case cases[] = {
        {"agree", screenRowOf(Screen::Agreement), true},
        {"gdpr", screenRowOf(Screen::Gdpr), true},
        {"intro", screenRowOf(Screen::Intro), true},
        {"mainmenu", screenRowOf(Screen::MainMenu), true},
        {"stageselect", screenRowOf(Screen::StageSelect), true},
        {"classic", screenRowOf(Screen::ClassicGame), true},
        {"more", screenRowOf(Screen::MoreGames), true},
        // The stage game's target takes a number; its prefix alone names nothing.
        {"stage:", nullptr, false},
        {"stage:N", nullptr, false},
        {"stage:0", nullptr, false},
        {"stage:12", nullptr, true},
        {"app", nullptr, true},
        {"Classic", nullptr, false},
        {"", nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenOfStartTarget(c.target), c.row) << c.target;
        EXPECT_EQ(GameApp::isKnownStartTarget(c.target), c.known) << c.target;
    }
}

TEST(ScreenTable, StartTargetListIsInTableOrder)
{
    // "stage:N" is a placeholder in this list and is itself refused as a target, while "app" is
    // accepted but not listed.
    EXPECT_EQ(startTargetList(),
              "agree, gdpr, intro, mainmenu, stageselect, classic, stage:N, more, achievements, ranking");
}

} // namespace
