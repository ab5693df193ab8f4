// Every screen's buttons at the smallest page the game supports (360 x 600 pixels): each takes
// a touch at least 44 CSS pixels square, and no touch area grows over another button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunVarnel.h"
#include "TouchTargets.h"
#include "support/TempFolder.h"

namespace {

struct Screen {
    const char* name;
    const char* start;
    const char* script; // ends with the dump that is read
    int buttonsAtLeast; // shown buttons the dump must have (the screen really is there)
};

const std::vector<Screen> kScreens = {
    {"main menu", "mainmenu", "wait 1\ndump\n", 11},
    {"options", "mainmenu", "wait 1\ntap 432 698\nwait 1\ndump\n", 16},
    {"exit question", "mainmenu", "wait 1\nkey back\nwait 1\ndump\n", 14},
    {"stage select", "stageselect", "wait 1\ndump\n", 20},
    {"classic game", "classic", "wait 4\ndump\n", 3},
    {"classic pause", "classic", "wait 4\nkey back\nwait 1\ndump\n", 8},
    {"stage game", "stage:1", "wait 4\ndump\n", 5},
    {"stage pause", "stage:1", "wait 4\nkey back\nwait 1\ndump\n", 9},
    {"agreement", "agree", "wait 1\ndump\n", 2},
};

} // namespace

TEST(TouchTargetsE2E, EveryScreensButtonsTakeAFingerAt360PixelsWide)
{
    vtest::TempFolder dir("e2e");
    int run = 0;
    for (const Screen& s : kScreens) {
        const std::string events = dir.file("events" + std::to_string(++run) + ".jsonl");
        const e2e::RunResult r =
            e2e::runVarnel({"--headless", "--start", s.start, "--frame", "360x600", "--now", "2024-05-01T12:00:00",
                            "--data-dir", dir.file("data" + std::to_string(run)), "--script",
                            dir.write("script.txt", s.script), "--events", events});
        ASSERT_EQ(r.status, 0) << s.name << ": " << r.err;
        const std::vector<Json::Value> dumps = e2e::eventsOf(e2e::readEvents(events), "dump");
        ASSERT_FALSE(dumps.empty()) << s.name;
        const Json::Value& root = dumps.back()["root"];
        EXPECT_GE(e2e::buttonCount(root), s.buttonsAtLeast) << s.name;
        for (const std::string& fault : e2e::touchTargetFaults(root))
            ADD_FAILURE() << s.name << ": " << fault;
    }
}
