// The desktop host's answers through the driver, as a player meets them: a won game's
// achievements and score kept in the games-service file across a restart and shown by the
// awards and ranking buttons; a damaged file read as empty with one log line; share, the
// social link and more games each answered with an event and a strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DumpBoard.h"
#include "DumpNodes.h"
#include "RunVarnel.h"
#include "support/PlannedGame.h"
#include "support/TempFolder.h"

namespace {

// The time each run is given as its clock. kToday is the date part of it and is compared with
// labels on the awards screen, so the two must change together.
constexpr const char* kNow = "2027-01-02T10:00:00";
constexpr const char* kToday = "2027-01-02";
// The main menu's buttons (design units).
constexpr const char* kAwards = "tap 342 220";
// These taps are fixed points, so a button moved in the layout needs its point changed here too.
constexpr const char* kRanking = "tap 138 220";
constexpr const char* kShare = "tap 173 33";
constexpr const char* kSocial = "tap 307 33";
constexpr const char* kMoreSmall = "tap 48 37";
constexpr const char* kMoreLarge = "tap 240 132";
constexpr const char* kClose = "tap 464 736"; // the games-service screens' close button

class LocalGamesE2E : public ::testing::Test {
protected:
    // The folder has to exist before a test writes its own plist into it. It lasts as long as the
    // fixture, so runs within one test share what was saved.
    void SetUp() override { std::filesystem::create_directories(data()); }
    std::string data() const { return dir.file("data"); }
    // A run of the main menu with these script lines; its events.
    std::vector<Json::Value> menuRun(const std::vector<std::string>& lines, e2e::RunResult* result = nullptr,
                                     const std::string& start = "mainmenu")
    {
        // The first wait gives the scene time to come up before any tap: {"dump"} becomes "wait
        // 1", then "dump".
        std::string script = "wait 1\n";
        for (const std::string& l : lines)
            script += l + "\n";
        const std::string events = dir.file("menu.jsonl");
        // Time, language and country are fixed, since the tests compare whole label texts and
        // dates. The data folder is the shared one, so a run finds what an earlier one in the same
        // test saved.
        const e2e::RunResult r =
            e2e::runVarnel({"--headless", "--start", start, "--data-dir", data(), "--now", kNow, "--lang", "0",
                            "--country", "US", "--script", dir.write("menu.txt", script), "--events", events});
        EXPECT_EQ(r.status, 0) << r.err;
        // Only for tests that also read the error output, such as those counting log lines.
        if (result)
            *result = r;
        return e2e::readEvents(events);
    }
    // The scene types in the order they were reported, so a whole walk through the menus can be
    // compared at once.
    static std::vector<std::string> scenes(const std::vector<Json::Value>& events)
    {
        std::vector<std::string> out;
        for (const Json::Value& e : e2e::eventsOf(events, "scene"))
            out.push_back(e["type"].asString());
        return out;
    }
    static std::vector<std::string> labels(const Json::Value& dump) { return e2e::textsOf(dump["root"], "Label"); }
    // Counts labels equal to the whole text; a label that merely contains it does not count.
    static int count(const std::vector<std::string>& texts, const std::string& text)
    {
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }

    vtest::TempFolder dir{"localgames"};
};

TEST_F(LocalGamesE2E, AWonGameIsKeptAcrossARestartAndShownByAwardsAndRanking)
{
    // Shared by the deal run and the winning run: both need the same seed, or the game planned
    // from the first would not fit the cards of the second.
    const std::vector<std::string> classic = {"--headless", "--start", "classic", "--seed",    "2", "--now",
                                              kNow,         "--lang",  "0",       "--country", "US"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = classic;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // This run only shows the deal. It has a data folder of its own, so the winning run starts
    // with nothing saved in data().
    const std::string dealEvents = dir.file("deal.jsonl");
    ASSERT_EQ(e2e::runVarnel(with({"--data-dir", dir.file("deal"), "--script",
                                   dir.write("deal.txt", "wait 3.5\ndump\n"), "--events", dealEvents}))
                  .status,
              0);
    const std::vector<Json::Value> dumps = e2e::eventsOf(e2e::readEvents(dealEvents), "dump");
    ASSERT_EQ(dumps.size(), 1u);
    board::Grid dealt;
    ASSERT_TRUE(e2e::boardOf(dumps[0], dealt));
    const planned::Game game = planned::scriptFor(dealt);
    ASSERT_TRUE(game.solved);
    // Waits as long as the deal run did before its dump, so the planned moves begin on the same
    // dealt board.
    std::string script = "wait 3.5\n";
    for (const std::string& l : game.lines)
        script += l + "\n";
    script += "wait 5\n";
    const std::string winEvents = dir.file("win.jsonl");
    const e2e::RunResult won =
        e2e::runVarnel(with({"--data-dir", data(), "--script", dir.write("win.txt", script), "--events", winEvents}));
    ASSERT_EQ(won.status, 0) << won.err;
    std::vector<int> reached;
    // Collects the second argument of the host calls whose first is 108; the awards screen is
    // later held against how many different ones there are.
    for (const Json::Value& e : e2e::eventsOf(e2e::readEvents(winEvents), "host"))
        if (e["method"] == "doJniMessageInt" && e["args"][0].asInt() == 108)
            reached.push_back(e["args"][1].asInt());
    // std::unique removes only neighbours that are equal, so the list is sorted first: 3, 1, 3
    // becomes 1, 3, 3 and then 1, 3.
    std::sort(reached.begin(), reached.end());
    reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
    ASSERT_FALSE(reached.empty()); // a first win has no undo or no hint at least

    // The next run: the awards and ranking buttons show what the last run reported.
    const std::vector<Json::Value> events = menuRun(
        {kAwards, "wait 0.5", "dump", kClose, "wait 0.5", kRanking, "wait 0.5", "dump", "key back", "wait 0.5"});
    // Both ways out are covered: the close button leaves the awards and the back key leaves the
    // ranking, each to the main menu.
    EXPECT_EQ(scenes(events), (std::vector<std::string>{"MainMenuScene", "AchievementsLayer", "MainMenuScene",
                                                        "RankingLayer", "MainMenuScene"}));
    const std::vector<Json::Value> shown = e2e::eventsOf(events, "dump");
    ASSERT_EQ(shown.size(), 2u);
    const std::vector<std::string> awards = labels(shown[0]);
    // Every achievement reached shows the date and the rest of the nine show "Not yet": with three
    // reached, three dates and six "Not yet".
    EXPECT_EQ(count(awards, kToday), static_cast<int>(reached.size()));
    EXPECT_EQ(count(awards, "Not yet"), 9 - static_cast<int>(reached.size()));
    const std::vector<std::string> ranking = labels(shown[1]);
    EXPECT_EQ(count(ranking, "1.  1"), 1) << "one classic win";
    EXPECT_EQ(count(ranking, "NEW"), 1);
}

TEST_F(LocalGamesE2E, ADamagedFileIsReadAsEmptyWithOneLogLine)
{
    // The text breaks off inside a tag, so it cannot be parsed as a plist.
    dir.write("data/GamesService.plist", "<?xml version=\"1.0\"?><plist><dict><key>achievements</key><di");
    e2e::RunResult run;
    // Starts right at the achievements, so the damaged file is needed without any tap.
    const std::vector<Json::Value> events = menuRun({"dump"}, &run, "achievements");
    int lines = 0;
    // The comparison adds 1 for each line that names the file, so a second report of the same
    // damage would fail the test.
    for (const std::string& line : run.errLines())
        lines += line.find("GamesService.plist") != std::string::npos;
    EXPECT_EQ(lines, 1) << run.err;
    const std::vector<Json::Value> shown = e2e::eventsOf(events, "dump");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["root"]["children"][0]["type"].asString(), "AchievementsLayer");
    // All nine unreached is what an empty file would show.
    EXPECT_EQ(count(labels(shown[0]), "Not yet"), 9);
}

TEST_F(LocalGamesE2E, ShareLinksAndMoreGamesEachAnswerVisibly)
{
    // The dumps come 0.2 s after a tap, while its strip is up. The two presses for more games are
    // only one frame apart, so the second falls while the first is still being answered, and the
    // last dump must hold a single strip.
    const std::vector<Json::Value> events = menuRun({kShare, "wait 0.2", "dump", "wait 2", kSocial, "wait 0.2", "dump",
                                                     "wait 2", kMoreSmall, "frames 1", kMoreLarge, "wait 0.2", "dump"});
    const std::vector<Json::Value> clipboard = e2e::eventsOf(events, "clipboard");
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(clipboard[0]["text"].asString(), "Varnel https://www.halvorn.example/varnel/");
    const std::vector<Json::Value> links = e2e::eventsOf(events, "link");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]["url"].asString(), "https://www.youtube.com/@halvorn.example");
    const std::vector<Json::Value> shown = e2e::eventsOf(events, "dump");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(count(labels(shown[0]), "Copied to the clipboard"), 1);
    EXPECT_EQ(count(labels(shown[1]), "Opening in your browser"), 1);
    EXPECT_EQ(count(labels(shown[2]), "The game catalogue cannot be reached"), 1) << "two presses, one strip";
}

TEST_F(LocalGamesE2E, ALinkSettingThatIsNoHttpsAddressIsRefused)
{
    // The address begins with http instead of https and has more text after it. Refusing it means
    // no link event, no strip, and one log line that names the setting.
    dir.write("data/settings.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                     "<key>VIDEO_PAGE_URL</key><string>http://video.example/; rm -rf ~</string>"
                                     "</dict></plist>\n");
    e2e::RunResult run;
    const std::vector<Json::Value> events = menuRun({kSocial, "wait 0.2", "dump"}, &run);
    EXPECT_TRUE(e2e::eventsOf(events, "link").empty());
    int lines = 0;
    for (const std::string& line : run.errLines())
        lines += line.find("VIDEO_PAGE_URL") != std::string::npos;
    EXPECT_EQ(lines, 1) << run.err;
    const std::vector<Json::Value> shown = e2e::eventsOf(events, "dump");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(count(labels(shown[0]), "Opening in your browser"), 0);
}

} // namespace
