// The program's options at their edges: a missing asset root, a final screenshot that
// cannot be written, and --quit-after 0, which still shows the first screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "RunVarnel.h"
#include "support/TempFolder.h"

namespace {

using e2e::eventsOf;
using e2e::RunResult;
using e2e::runVarnel;

// Counts the lines that start with the program's own prefix. Other lines on standard error are
// ignored, so a test that needs exactly one line in total must check `errLines().size()` as well.
int varnelLines(const RunResult& r)
{
    int n = 0;
    for (const std::string& line : r.errLines())
        n += line.rfind("varnel: ", 0) == 0;
    return n;
}

TEST(DriverOptionErrors, AMissingAssetDirectoryExitsTwoWithOneLine)
{
    vtest::TempFolder dir("e2e");
    // Two ways to be wrong: a path that does not exist, and one that exists but is a plain file.
    // Both must give the same status and name the path.
    for (const std::string& assets : {dir.file("no-such-assets"), dir.write("a-file", "x")}) {
        RunResult r = runVarnel({"--headless", "--start", "demo", "--data-dir", dir.file("data"), "--assets", assets,
                                 "--quit-after", "0.1"});
        EXPECT_EQ(r.status, 2) << assets;
        ASSERT_EQ(r.errLines().size(), 1u) << r.err;
        EXPECT_EQ(varnelLines(r), 1) << r.err;
        EXPECT_NE(r.err.find(assets), std::string::npos) << r.err;
    }
}

TEST(DriverOptionErrors, AFinalScreenshotThatCannotBeWrittenExitsTwo)
{
    vtest::TempFolder dir("e2e");
    // The empty string selects a run ended by --quit-after, the other a run ended by its script,
    // so the final screenshot is tried after both kinds of ending.
    for (const char* script : {"", "frames 2\n"}) {
        // Both passes use the same event file, so the count of one `end` below also needs the
        // second run to replace the file rather than append to it.
        std::vector<std::string> args{"--headless",         "--start",        "demo",
                                      "--data-dir",         dir.file("data"), "--events",
                                      dir.file("ev.jsonl"), "--screenshot",   dir.file("no/such/dir/last.png")};
        if (*script) {
            args.push_back("--script");
            args.push_back(dir.write("s.txt", script));
        } else {
            args.push_back("--quit-after");
            args.push_back("0.2");
        }
        RunResult r = runVarnel(args);
        // Unlike a failed `screenshot` line in a script, this failure comes after the run has
        // finished, so status 2 goes together with an `end` event.
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(varnelLines(r), 1) << r.err;
        // The run itself ended normally: its `end` event is there.
        EXPECT_EQ(eventsOf(e2e::readEvents(dir.file("ev.jsonl")), "end").size(), 1u);
    }
}

TEST(DriverOptionErrors, QuitAfterZeroStillRunsTheFirstFrame)
{
    vtest::TempFolder dir("e2e");
    std::string shot = dir.file("first.png");
    // A time of 0 still leaves one frame: the scene is reported at frame 0 and the end at frame 1,
    // and the screenshot has a picture to save.
    RunResult r = runVarnel({"--headless", "--start", "demo", "--data-dir", dir.file("data"), "--events", "-",
                             "--quit-after", "0", "--screenshot", shot});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Json::Value> events = e2e::parseEvents(r.out);
    std::vector<Json::Value> scenes = eventsOf(events, "scene");
    ASSERT_EQ(scenes.size(), 1u) << r.out;
    EXPECT_EQ(scenes[0]["type"].asString(), "DemoLayer");
    EXPECT_EQ(scenes[0]["frame"].asInt(), 0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["ev"].asString(), "end");
    EXPECT_EQ(events.back()["frame"].asInt(), 1);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

} // namespace

namespace {

TEST(DriverOptionErrors, AScriptThatIsADirectoryIsAFileThatCannotBeRead)
{
    vtest::TempFolder dir("e2e");
    // The script path is the folder itself. It exists, so a check for existence alone would not
    // catch it; the program must still report one error and exit with 2.
    RunResult r = runVarnel({"--headless", "--start", "demo", "--data-dir", dir.file("data"), "--script", dir.path()});
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_EQ(varnelLines(r), 1) << r.err;
}

} // namespace
