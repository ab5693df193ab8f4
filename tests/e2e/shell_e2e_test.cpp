// The built program from start-up to the main menu and back out: the first screen the start-up
// chooses from the language, the agreement flag and marker; the daily bonus by the date; the
// options surviving a restart; the exit popup ending the run with everything saved.
#include <gtest/gtest.h>

#include <json/value.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "RunVarnel.h"
#include "support/TempFolder.h"

namespace {

using e2e::eventsOf;
using e2e::readEvents;
using e2e::RunResult;
using e2e::runVarnel;
using vtest::TempFolder;

// Taps in design units: the options button, the popup's left-side, right-side and sound
// buttons, the daily bonus's get button.
constexpr const char* kTapOptions = "tap 432 698\n";
// Each constant ends its own script line, so scripts are built by joining them. The home-side and
// sound taps must follow kTapOptions in the same script, which opens the popup they aim at.
constexpr const char* kTapHomeLeft = "tap 149 338\n";
constexpr const char* kTapSound = "tap 240 180\n";
constexpr const char* kTapGet = "tap 240 208\n";

std::string etcPlist(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : entries)
        text += "<key>" + key + "</key><string>" + value + "</string>\n";
    return text + "</dict></plist>\n";
}

// Every node record below `record` (itself included) for which `match` holds.
void collect(const Json::Value& record, const std::function<bool(const Json::Value&)>& match,
             std::vector<Json::Value>& out)
{
    // A match does not stop the descent, so matches nested inside a match are found too, the
    // parent first.
    if (match(record))
        out.push_back(record);
    for (const Json::Value& child : record["children"])
        collect(child, match, out);
}

// A null root, as lastDump() gives when nothing was dumped, yields an empty list, because its
// missing type reads as an empty string.
std::vector<Json::Value> nodesOfType(const Json::Value& root, const std::string& type)
{
    std::vector<Json::Value> out;
    collect(
        root, [&](const Json::Value& r) { return r["type"].asString() == type; }, out);
    return out;
}

std::vector<Json::Value> itemsWithFile(const Json::Value& root, const std::string& file)
{
    std::vector<Json::Value> out;
    collect(
        root, [&](const Json::Value& r) { return r["type"].asString() == "MenuItem" && r["file"].asString() == file; },
        out);
    return out;
}

// GoogleTest makes a new fixture for each test, so tests share no saved data, while the runs
// inside one test use the same data folder: that is how a second run() acts as a restart. Files go
// in with writeData() before run() and are read with stored() after it.
class ShellE2E : public ::testing::Test {
protected:
    struct Run {
        RunResult result;
        std::vector<Json::Value> events;
        std::vector<Json::Value> scenes() const { return eventsOf(events, "scene"); }
        Json::Value lastDump() const
        {
            auto dumps = eventsOf(events, "dump");
            return dumps.empty() ? Json::Value() : dumps.back()["root"];
        }
    };

    // Runs the program to its exit, then reads the events. A status other than 0 fails the test
    // without stopping it, so the events are still returned. The script and events paths are the
    // same on each call.
    Run run(const std::string& start, const std::string& script, std::vector<std::string> extra = {})
    {
        Run r;
        const std::string events = dir.file("events.jsonl");
        // A country outside the consent list unless the test names one: the locale of the
        // machine running the tests must not bring up the consent scene.
        std::vector<std::string> args = {
            "--headless", "--start", start,       "--data-dir", data(), "--script", dir.write("script.txt", script),
            "--events",   events,    "--country", "US"};
        args.insert(args.end(), extra.begin(), extra.end());
        r.result = runVarnel(args);
        EXPECT_EQ(r.result.status, 0) << r.result.err;
        r.events = readEvents(events);
        return r;
    }

    std::string data() const { return dir.file("data"); }
    void writeData(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories(data());
        dir.write("data/" + name, text);
    }
    // Searches the saved file as plain text instead of using the program's own reader. A file that
    // cannot be opened reads as empty text and so gives the same "(none)" as a missing key.
    std::string stored(const std::string& key) const
    {
        std::ifstream in(dir.file("data/etcGameData.plist"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string open = "<key>" + key + "</key>";
        const std::size_t at = text.find(open);
        if (at == std::string::npos)
            return "(none)";
        // 8 is the length of "<string>". In <key>A</key><string>12</string> the tag is found at
        // 12, so from is 20, the closing tag is at 22 and the result is the two characters "12".
        // The key must hold a string, since the next string element is taken whatever it belongs
        // to.
        const std::size_t from = text.find("<string>", at) + 8;
        return text.substr(from, text.find("</string>", from) - from);
    }

    TempFolder dir{"e2e-shell"};
};

// --- The first screen ------------------------------------------------------------------------

struct FirstScreenCase {
    // Becomes the end of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    const char* language;
    bool agreedBefore;
    bool marker;
    const char* first; // the first screen
    const char* agreedAfter;
};

// Only language "1" asks for agreement here: with neither flag nor marker it stops at AgreeLayer
// and stores nothing, and with the marker alone it goes on and stores "1". Languages "0" and "2"
// go on without storing the flag, even with the marker present.
const FirstScreenCase kFirstScreens[] = {
    {"english", "0", false, true, "IntroScene", "(none)"},
    {"korean_new_player", "1", false, false, "AgreeLayer", "(none)"},
    {"korean_marker_on_record", "1", false, true, "IntroScene", "1"},
    {"korean_agreed_before", "1", true, false, "IntroScene", "1"},
    {"japanese_marker", "2", false, true, "IntroScene", "(none)"},
};

class FirstScreenE2E : public ShellE2E, public ::testing::WithParamInterface<FirstScreenCase> {};

TEST_P(FirstScreenE2E, TheWholeStartUpOpensTheScreenTheChoiceNames)
{
    const FirstScreenCase& c = GetParam();
    if (c.agreedBefore)
        writeData("etcGameData.plist", etcPlist({{"eSaveKind_Agree", "1"}}));
    if (c.marker)
        writeData("agreed_person.dat", "");
    const Run r = run("app", "frames 1\n", {"--lang", c.language});
    ASSERT_FALSE(r.scenes().empty());
    EXPECT_EQ(r.scenes().front()["type"].asString(), c.first) << r.result.err;
    EXPECT_EQ(stored("eSaveKind_Agree"), c.agreedAfter);
    if (c.marker) {
        EXPECT_TRUE(std::filesystem::exists(data() + "/agreed_person.dat")) << "the marker is only ever tested";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FirstScreenE2E, ::testing::ValuesIn(kFirstScreens),
                         [](const ::testing::TestParamInfo<FirstScreenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ShellE2E, TheIntroLeadsToTheMainMenuAndClassicOpensAGame)
{
    // The menu is due at 3.0 s, so a wait of 3.1 s lets the tap land on the menu and not on the
    // intro. The two frames after it let the game scene open before the script ends.
    const Run r = run("app", "wait 3.1\ntap 138 382\nframes 2\n", {"--lang", "0"});
    std::vector<std::string> types;
    for (const Json::Value& e : r.scenes())
        types.push_back(e["type"].asString());
    EXPECT_EQ(types, (std::vector<std::string>{"IntroScene", "MainMenuScene", "VarnelGameScene"}));
    EXPECT_NEAR(r.scenes()[1]["t"].asDouble(), 3.0, 0.02);
}

// --- The daily bonus ---------------------------------------------------------------------------

TEST_F(ShellE2E, ANewDayOpensTheDailyBonusAndRefillsTheSameDayDoesNot)
{
    // The different starting counts show that the bonus adds one to each and does not set a fixed
    // amount: 1 becomes 2 and 0 becomes 1.
    writeData("etcGameData.plist", etcPlist({{"SaveKind_ItemLineUpCount", "1"}, {"SaveKind_ItemMoveCount", "0"}}));
    Run first = run("mainmenu", std::string("dump\n") + kTapGet + "dump\n", {"--now", "2024-03-05T10:00:00"});
    EXPECT_EQ(nodesOfType(eventsOf(first.events, "dump").front()["root"], "TodayBonusLayer").size(), 1u);
    EXPECT_TRUE(nodesOfType(first.lastDump(), "TodayBonusLayer").empty());
    EXPECT_EQ(stored("SaveKind_ItemLineUpCount"), "2");
    EXPECT_EQ(stored("SaveKind_ItemMoveCount"), "1");
    // The days stored in these tests fit month times 100 plus day plus 4: 3 * 100 + 5 + 4 = 309
    // here, 310 a day later, and 1235 for 31 December.
    EXPECT_EQ(stored("SaveKind_LastPlayDay"), "309");

    Run sameDay = run("mainmenu", "dump\n", {"--now", "2024-03-05T23:59:00"});
    EXPECT_TRUE(nodesOfType(sameDay.lastDump(), "TodayBonusLayer").empty());
    EXPECT_EQ(stored("SaveKind_ItemLineUpCount"), "2");

    // This is little more than 14 hours after the first run but already a new date, so the
    // calendar day decides, not the time elapsed. The one dump comes before the tap, so the bonus
    // is still open in it.
    Run nextDay = run("mainmenu", std::string("dump\n") + kTapGet, {"--now", "2024-03-06T00:00:01"});
    EXPECT_EQ(nodesOfType(nextDay.lastDump(), "TodayBonusLayer").size(), 1u);
    EXPECT_EQ(stored("SaveKind_ItemLineUpCount"), "3");
    EXPECT_EQ(stored("SaveKind_ItemMoveCount"), "2");
    EXPECT_EQ(stored("SaveKind_LastPlayDay"), "310");
}

// --- Options across a restart -----------------------------------------------------------------

TEST_F(ShellE2E, TheHomeSideAndTheSoundSurviveARestartAndReachTheNextGame)
{
    run("mainmenu", std::string(kTapOptions) + kTapHomeLeft + kTapSound, {"--lang", "0"});
    EXPECT_EQ(stored("SaveKind_HomecellPositon"), "1");
    EXPECT_EQ(stored("SaveKind_Sound"), "0");

    Run again = run("mainmenu", std::string(kTapOptions) + "dump\n", {"--lang", "0"});
    const Json::Value dump = again.lastDump();
    auto left = itemsWithFile(dump, "menu/meinmenu_button_homeleft.png");
    auto right = itemsWithFile(dump, "menu/meinmenu_button_homeright.png");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    // The side in force is shown selected and disabled, while the other stays enabled so that it
    // can be chosen.
    EXPECT_FALSE(left[0]["enabled"].asBool());
    EXPECT_TRUE(left[0]["selected"].asBool());
    EXPECT_TRUE(right[0]["enabled"].asBool());
    EXPECT_EQ(itemsWithFile(dump, "language/popup_button_soundoff_0.png").size(), 1u);
    EXPECT_TRUE(eventsOf(again.events, "sound").empty()) << "sound is off: the tap is silent";

    // Goes straight into a game on the same data folder, so the side and the silence must come
    // from the saved options. The fixed seed keeps the run repeatable.
    Run game = run("classic", "wait 4\ndump\n", {"--seed", "3"});
    std::vector<Json::Value> zones;
    collect(
        game.lastDump(), [](const Json::Value& r) { return r["file"].asString() == "game/game_ui_cardzone_1.png"; },
        zones);
    EXPECT_EQ(zones.size(), 1u) << "the home cells on the left";
    EXPECT_TRUE(eventsOf(game.events, "sound").empty()) << "the deal is silent";
}

// --- Leaving through the exit popup ---------------------------------------------------------

TEST_F(ShellE2E, BackThenEnterOnTheExitPopupEndsTheRunWithTheDaySaved)
{
    // The last two lines are meant not to run: Enter must end the program first. A second dump
    // event would mean that the popup had not closed the program and the script had simply run
    // out.
    Run r = run("mainmenu", "key back\ndump\nkey enter\nwait 1\ndump\n", {"--now", "2024-12-31T12:00:00"});
    ASSERT_EQ(eventsOf(r.events, "dump").size(), 1u) << "the run ended before the last lines";
    EXPECT_EQ(nodesOfType(r.lastDump(), "GameExitLayer").size(), 1u);
    EXPECT_EQ(eventsOf(r.events, "end").size(), 1u);
    EXPECT_EQ(stored("SaveKind_LastPlayDay"), "1235");
}

} // namespace
