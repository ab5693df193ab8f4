// The desktop host's answers to the game's requests: the local games service's screens and
// record, the share text in the clipboard, the links of the settings, and the catalogue strip.
#include <string>
#include <vector>

#include "app/bridge/hNetworkMessage.h"
#include "engine/nodes/Label.h"
#include "engine/services/Settings.h"
#include "host/HostOutlets.h"
#include "menu_support.h"
#include "menus/GamesServiceScreens.h"
#include "menus/GoogleSidebarLayer.h"
#include "menus/WarningLayer.h"
#include "progress/GamesServiceRecord.h"
#include "progress/GamesWords.h"
#include "promo/MoreManager.h"
#include "support/TestNames.h"

namespace {

using menutest::MenuTest;

// Drives the desktop host through the menus and checks how it answers: a games service screen, an
// entry in the record, a text for the clipboard or share sheet, an opened link, or a notice strip.
// A test prepares its state, sends a request by tapping a button or by a host message, runs a few
// frames and then reads the visible labels, the strips and out_. The fixture's observer fills out_
// with kind and text pairs, while outlets set by a test take the text or link itself. The two
// suites at the end need no menu and check the link predicates directly.
struct Outgoing {
    std::string kind, text;
    bool operator==(const Outgoing& o) const { return kind == o.kind && text == o.text; }
};

class LocalGamesTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The callback captures this and writes to out_, so it must not stay registered once the
        // fixture is gone; TearDown removes it first.
        hostout::setObserver([this](const char* kind, const std::string& text) { out_.push_back({kind, text}); });
    }
    void TearDown() override
    {
        hostout::setObserver(nullptr);
        // Outlets set by a test hold references to its local vectors, which no longer exist when
        // TearDown runs. The empty set drops those callbacks before the base class cleans up.
        hostout::setOutlets({});
        // The manager is a shared instance and one test sets its ready flag, so it is reset here
        // to keep that from reaching the next test.
        MoreManager::resetForTests();
        MenuTest::TearDown();
    }
    static void message(int code, int value = 0) { hNetworkMessage::SharedInstance()->JniMessage(code, value); }
    // Collects the text of the labels that isShown accepts, so a label that exists but is hidden
    // cannot satisfy a check.
    std::vector<std::string> labelTexts() const
    {
        std::vector<std::string> out;
        for (auto* label : findAll<eng::Label>())
            if (isShown(label))
                out.push_back(label->getString());
        return out;
    }
    // Compares whole strings, not parts: a label reading "1.  410" would not count as "1.  41".
    bool showsText(const std::string& text) const
    {
        for (const std::string& t : labelTexts())
            if (t == text)
                return true;
        return false;
    }
    std::vector<WarningLayer*> strips() const { return findAll<WarningLayer>(); }

    std::vector<Outgoing> out_;
};

// Lets googletest print a readable pair when a comparison of out_ fails. It has to stay in the
// namespace of Outgoing to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Outgoing& o) { return os << o.kind << " " << o.text; }

TEST_F(LocalGamesTest, TheAwardsButtonOpensEveryAchievementReachedOrNot)
{
    games::Record::shared().reach(6, 1798000000); // 2026-12-23 in every time zone of the tests' machines
    openMenu();
    tapNode(menuButton(MainMenuScene::Button_Achievements));
    frames(2);
    ASSERT_STREQ(screenType(), "AchievementsLayer");
    for (int n = 0; n < games::kAchievementCount; ++n)
        EXPECT_TRUE(showsText(achievementName(n, 0))) << n;
    EXPECT_TRUE(showsText(gamesDateText(1798000000)));
    // Counts labels instead of asking showsText, because the same word must appear once for each
    // achievement that is not reached.
    int notYet = 0;
    for (const std::string& t : labelTexts())
        notYet += t == gamesWord(GamesWord::NotReached, 0);
    // Only achievement 6 was reached, and it shows its date in place of the word, hence one less
    // than the total.
    EXPECT_EQ(notYet, games::kAchievementCount - 1);
    EXPECT_EQ(findByFile("result/result_img_smallstarenable.png").size(), 1u);
}

TEST_F(LocalGamesTest, TheRankingButtonOpensTheBestScoresWithTheNewestMarked)
{
    // The score 41 is both the higher and the later of the two, so it must take first place and
    // also carry the mark for the newest.
    games::Record::shared().submit(games::Board::ClassicWins, 40, 1000);
    games::Record::shared().submit(games::Board::ClassicWins, 41, 2000);
    openMenu();
    tapNode(menuButton(MainMenuScene::Button_Leaderboards));
    frames(2);
    ASSERT_STREQ(screenType(), "RankingLayer");
    EXPECT_TRUE(showsText("1.  41"));
    EXPECT_TRUE(showsText("2.  40"));
    EXPECT_TRUE(showsText(gamesWord(GamesWord::NoScoreYet, 0))); // no stars yet
    int marks = 0;
    for (const std::string& t : labelTexts())
        marks += t == gamesWord(GamesWord::Newest, 0);
    // One mark in the whole screen: 40 is older, and the stars board has no score that could be
    // marked.
    EXPECT_EQ(marks, 1);
}

TEST_F(LocalGamesTest, TheSideBarOpensTheSameScreensForTheSignedInLocalPlayer)
{
    openMenu();
    frames(2); // the host's sign-in answer of the fixture is not needed: sign in as the bar does
    hostSignIn(1);
    frames(2);
    for (auto [id, screenName] : {std::pair{int(GoogleSidebarLayer::Button_Achievements), "AchievementsLayer"},
                                  std::pair{int(GoogleSidebarLayer::Button_Leaderboards), "RankingLayer"}}) {
        // The previous pass ended on another screen, so each pass builds the menu again and
        // repeats the sign-in for it.
        openMenu();
        hostSignIn(1);
        frames(2);
        menu()->sideBar->sidebar_SlideIn();
        // Gives the bar time to finish sliding in before its button is tapped.
        wait(1);
        // The search is limited to the side bar, so a main menu button with the same id cannot be
        // tapped by mistake.
        eng::MenuItem* item = button(id, menu()->sideBar);
        ASSERT_NE(item, nullptr) << id;
        tapNode(item);
        frames(2);
        EXPECT_STREQ(screenType(), screenName);
    }
}

TEST_F(LocalGamesTest, CloseEnterAndBackReturnToTheMainMenu)
{
    // Way 0 taps the close button, 1 presses Enter and 2 presses Back. Each one leaves the screen,
    // so it is opened anew in every pass.
    for (int way = 0; way < 3; ++way) {
        open(GamesServiceLayer::achievementsScene().get());
        ASSERT_STREQ(screenType(), "AchievementsLayer");
        if (way == 0)
            tapNode(button(GamesServiceLayer::kCloseButton));
        else
            key(way == 1 ? eng::KeyCode::Enter : eng::KeyCode::Back);
        frames(2);
        EXPECT_STREQ(screenType(), "MainMenuScene") << way;
    }
}

TEST_F(LocalGamesTest, EveryLanguageTitlesBothScreensInItsOwnWords)
{
    for (int language = 0; language < 16; ++language) {
        // The language is set before the screens are opened, so that they are built with its
        // words. Codes 0 to 15 are tried in turn.
        hNetworkMessage::SharedInstance()->languageCode = language;
        open(GamesServiceLayer::achievementsScene().get());
        EXPECT_TRUE(showsText(gamesWord(GamesWord::AchievementsTitle, language))) << language;
        EXPECT_TRUE(showsText(achievementName(8, language))) << language;
        open(GamesServiceLayer::rankingScene().get());
        EXPECT_TRUE(showsText(gamesWord(GamesWord::RankingTitle, language))) << language;
        EXPECT_TRUE(showsText(gamesWord(GamesWord::BestTime, language))) << language;
    }
}

TEST_F(LocalGamesTest, ReportedAchievementsAndScoresAreKeptInTheRecordFile)
{
    openMenu();
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    // The checks below show what each code carries: 108 the number of a reached achievement, 106 a
    // score for the classic wins and 107 one for the stars.
    host->JniGooglePlayMsg(108, 8);
    host->JniGooglePlayMsg(108, 42); // none of the game's: refused
    host->JniGooglePlayMsg(106, 3);
    host->JniGooglePlayMsg(107, 11);
    frames(1);
    // Drops the copy in memory. Without this step the checks could pass on values that never
    // reached the file.
    games::Record::forget(); // as the next run reads it
    const games::Record& r = games::Record::shared();
    EXPECT_TRUE(r.isReached(8));
    EXPECT_EQ(r.reachedAt(8), eng::clockNow());
    EXPECT_EQ(r.newest(games::Board::ClassicWins).value, 3);
    EXPECT_EQ(r.newest(games::Board::Stars).value, 11);
}

TEST_F(LocalGamesTest, ShareCopiesTheGameAndItsLinkAndSaysSo)
{
    // The count becomes part of the shared text, which is why 7 turns up in the expected string
    // below.
    hGameControl::shareInstance()->winCount = 7;
    openMenu();
    tapNode(menuButton(MainMenuScene::Button_Share));
    frames(2);
    ASSERT_EQ(out_.size(), 1u);
    EXPECT_EQ(out_[0].kind, "clipboard");
    EXPECT_EQ(out_[0].text, "Varnel - Classic wins: 7 https://www.halvorn.example/varnel/");
    ASSERT_EQ(strips().size(), 1u);
    EXPECT_TRUE(showsText(gamesWord(GamesWord::Copied, 0)));
    // Waits just past the strip's lifetime, so the check does not fall on the very moment of its
    // removal.
    wait(WarningLayer::kLifetime + 0.1);
    EXPECT_TRUE(strips().empty());
}

TEST_F(LocalGamesTest, AShareSheetTakesTheTextInsteadOfTheClipboard)
{
    std::vector<std::string> sheet, clipboard;
    // The outlets come in the order clipboard, share sheet, link. Each lambda uses the comma
    // operator to store the text and then return true, which tells the host that the request was
    // taken.
    hostout::setOutlets({[&](const std::string& t) { return clipboard.push_back(t), true; },
                         [&](const std::string& t) { return sheet.push_back(t), true; }, nullptr});
    openMenu();
    // Code 84 is what the menu's share button sends, so this takes the same path without the tap.
    message(84);
    frames(2);
    EXPECT_EQ(sheet.size(), 1u);
    EXPECT_TRUE(clipboard.empty());
    ASSERT_EQ(out_.size(), 1u);
    EXPECT_EQ(out_[0].kind, "share");
    EXPECT_TRUE(strips().empty()); // the sheet itself is the answer
}

struct LinkCase {
    const char* name;
    int code; // -1: the consent page's "learn more" (gdpr_openUrl)
    const char* setting;
};

const LinkCase kLinks[] = {
    {"social", 90, "SOCIAL_PAGE_URL"},
    {"video", 91, "VIDEO_PAGE_URL"},
    {"information", 118, "INFO_PAGE_URL"},
    {"learn_more", -1, "CONSENT_PAGE_URL"},
};

class LocalGamesLinks : public LocalGamesTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    // Sends the request of one table row. A code of 0 or more goes out as a host message; -1 goes
    // through the static call used by the consent page.
    void ask(const LinkCase& c)
    {
        if (c.code >= 0)
            message(c.code, 0);
        else // the address the game passes is never the one opened
            eng::HostCalls::getInstance()->callStatic("com/halvorn/util/GdprManager", "gdpr_openUrl",
                                                      "(Ljava/lang/String;)V", {std::string("javascript:alert(1)")});
        frames(2);
    }
};

TEST_P(LocalGamesLinks, OpensTheAddressOfItsSettingOnly)
{
    const LinkCase& c = GetParam();
    std::vector<std::string> opened;
    hostout::setOutlets({nullptr, nullptr, [&](const std::string& url) { return opened.push_back(url), true; }});
    openMenu();
    // Set after the menu is built, so the address must be read when the request arrives and not
    // kept from an earlier moment.
    eng::Settings::getInstance()->setStringForKey(c.setting, "https://pages.example.org/varnel?from=game");
    ask(c);
    EXPECT_EQ(opened, std::vector<std::string>{"https://pages.example.org/varnel?from=game"});
    // The outlet and the observer must both see the unchanged address, query included, exactly
    // once.
    EXPECT_EQ(out_, (std::vector<Outgoing>{{"link", "https://pages.example.org/varnel?from=game"}}));
    EXPECT_TRUE(showsText(gamesWord(GamesWord::OpenedInBrowser, 0)));
}

TEST_P(LocalGamesLinks, RefusesASettingThatIsNoHttpsAddress)
{
    const LinkCase& c = GetParam();
    std::vector<std::string> opened;
    hostout::setOutlets({nullptr, nullptr, [&](const std::string& url) { return opened.push_back(url), true; }});
    openMenu();
    // All values are tried on one open menu and checked once after the loop, so a single accepted
    // one is enough to fail the test.
    for (const char* bad : {"http://pages.example.org/", "file:///etc/passwd", "https://x.example/a b",
                            "https://x.example/$(touch /tmp/p)", "--help", ""}) {
        eng::Settings::getInstance()->setStringForKey(c.setting, bad);
        ask(c);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(out_.empty());
    EXPECT_TRUE(strips().empty());
}

TEST_P(LocalGamesLinks, ABrowserThatCannotBeStartedShowsNoStrip)
{
    const LinkCase& c = GetParam();
    // Returning false reports that the browser did not start. The observer still gets its entry,
    // but the strip that says the page was opened must not appear.
    hostout::setOutlets({nullptr, nullptr, [](const std::string&) { return false; }});
    openMenu();
    ask(c);
    EXPECT_EQ(out_.size(), 1u); // asked for, and reported as asked
    EXPECT_TRUE(strips().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, LocalGamesLinks, ::testing::ValuesIn(kLinks),
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                             // Googletest accepts only letters, digits and underscores in these
                             // names and needs them to be unique, so each row's name has to
                             // differ.
                             return vtest::identifier(info.param.name);
                         });

TEST_F(LocalGamesTest, MoreGamesWithoutTheCatalogueSaysSoInOneStrip)
{
    openMenu();
    tapNode(menuButton(MainMenuScene::Button_MoreLarge));
    frames(1);
    // The second press comes one frame after the first, while the first strip is still up, and
    // must not add another.
    tapNode(menuButton(MainMenuScene::Button_MoreSmall));
    frames(2);
    ASSERT_EQ(strips().size(), 1u); // two presses, one strip
    EXPECT_TRUE(showsText(gamesWord(GamesWord::CatalogueUnreachable, 0)));
    EXPECT_TRUE(out_.empty());
    wait(WarningLayer::kLifetime + 0.1);
    EXPECT_TRUE(strips().empty());
    // Code 101 is what both "more" buttons send. With the old strip gone, it must bring up a new
    // one.
    message(101);
    frames(2);
    EXPECT_EQ(strips().size(), 1u); // a later press says it again
}

TEST_F(LocalGamesTest, TheCatalogueScreensMoreButtonOpensTheMakersPage)
{
    openMenu();
    // With the manager ready, the same code 101 that gave a strip in the test above sends a link
    // instead.
    MoreManager::getInstance()->ready = true;
    message(101);
    frames(2);
    EXPECT_EQ(out_, (std::vector<Outgoing>{{"link", "https://www.halvorn.example/games/"}}));
}

TEST(SafeLinks, OnlyPlainHttpsAddressesPass)
{
    struct Case {
        const char* url;
        bool safe;
    };
    const Case cases[] = {
        {"https://www.halvorn.example/varnel/", true},
        {"https://www.youtube.com/@halvorn.example", true},
        {"https://a.example:8443/x?y=1&z=%20", true},
        {"https://a.example", true},
        {"http://a.example/", false},
        {"HTTPS://a.example/", false},
        {"https://", false},
        {"https://user@a.example/", false},
        {"https://a..example/", false},
        {"https://-a.example/", false},
        {"https://a.example:/", false},
        {"https://a.example:123456/", false},
        {"https://a.example/a b", false},
        {"https://a.example/\"onload", false},
        {"https://a.example/<script>", false},
        {"https://a.example/\\x", false},
        {"https://a.example/`id`", false},
        {"https://a.example/\n", false},
        {"javascript:alert(1)", false},
        {" https://a.example/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hostout::isSafeLink(c.url), c.safe) << c.url;
    // The address has 18 + 2000 = 2018 characters, all of them allowed ones, so only its length
    // can be the reason for the refusal.
    EXPECT_FALSE(hostout::isSafeLink("https://a.example/" + std::string(2000, 'a')));
}

TEST(HostLinks, APlaceholderHostIsKnownWithoutAskingTheNetwork)
{
    EXPECT_TRUE(hostout::isPlaceholderLink("https://more.halvorn.example/catalogue/varnel.json"));
    // The host is compared without regard to case, although the scheme must be lowercase.
    EXPECT_TRUE(hostout::isPlaceholderLink("https://A.INVALID/"));
    // The port is left out of the comparison, so only "x.test" counts.
    EXPECT_TRUE(hostout::isPlaceholderLink("https://x.test:8443/a"));
    // Only the last label of the host decides: here it is "com", and "example" before it does not
    // matter.
    EXPECT_FALSE(hostout::isPlaceholderLink("https://example.com/"));
    EXPECT_FALSE(hostout::isPlaceholderLink("https://more.halvorn.com/catalogue.json"));
    // The label must match as a whole; "examples" merely begins with a reserved one.
    EXPECT_FALSE(hostout::isPlaceholderLink("https://a.examples/"));
    EXPECT_FALSE(hostout::isPlaceholderLink("http://a.example/")) << "not a safe link at all";
}

} // namespace
