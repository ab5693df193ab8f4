// The built program driven by scripts: commands, events, dumps, screenshots and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "RunVarnel.h"
#include "support/TempFolder.h"

namespace {

using e2e::eventsOf;
using e2e::readEvents;
using e2e::RunResult;
using e2e::runVarnel;
using vtest::TempFolder;

// Demo layout (host/DemoScene.h): the button, the sprite and the label.
constexpr float kButtonX = 360, kButtonY = 400, kSpriteX = 120, kSpriteY = 400;

// GoogleTest builds a new fixture object for each test, so `events` starts empty and `dir` is
// constructed anew. Tests that need other arguments or a live conversation call the runner
// directly and use just `dir` and the finders.
class DriverE2E : public ::testing::Test {
protected:
    // Runs the demo with a script; the events are read from the file.
    RunResult runScript(const std::string& script, std::vector<std::string> extra = {})
    {
        // `dir.write` creates the script while this list is being built and yields the path that
        // is passed on, so the script exists before the program starts.
        std::vector<std::string> args{"--headless",
                                      "--start",
                                      "demo",
                                      "--data-dir",
                                      dir.file("data"),
                                      "--script",
                                      dir.write("script.txt", script),
                                      "--events",
                                      eventsPath()};
        // Extra options follow the fixed ones, as in {"--frame", "240x400"} or {"--quit-after",
        // "0.5"}.
        args.insert(args.end(), extra.begin(), extra.end());
        RunResult r = runVarnel(args);
        // The events are read whatever the exit status was, because the bad-script tests look for
        // their `error` event after a run that exits with 2. Checking `status` is left to the
        // caller.
        events = readEvents(eventsPath());
        return r;
    }
    // Writer and reader must agree on this path: the program gets it as --events and `readEvents`
    // opens it after the run.
    std::string eventsPath() const { return dir.file("events.jsonl"); }

    // Searches depth first, a record before its children, and returns the first match or nullptr.
    // The pointer leads into the record that was passed in, so the dump must outlive it; the tests
    // keep the dump in a local variable for that reason.
    static const Json::Value* findByType(const Json::Value& record, const std::string& type)
    {
        if (record["type"].asString() == type)
            return &record;
        for (const Json::Value& c : record["children"])
            if (const Json::Value* hit = findByType(c, type))
                return hit;
        return nullptr;
    }
    // The same walk as `findByType`, with the same lifetime rule. JsonCpp reads a missing member
    // as null and null as 0, so a search for tag 0 would also match a record without a tag.
    static const Json::Value* findByTag(const Json::Value& record, int tag)
    {
        if (record["tag"].asInt() == tag)
            return &record;
        for (const Json::Value& c : record["children"])
            if (const Json::Value* hit = findByTag(c, tag))
                return hit;
        return nullptr;
    }

    TempFolder dir{"e2e"};
    std::vector<Json::Value> events;
};

// The sizes stay 0 unless `ok` is true, so callers assert `ok` before they compare them.
struct PngSize {
    bool ok = false;
    std::uint32_t width = 0, height = 0;
};

// Takes the size from the first 24 bytes: 8 of signature, 4 of chunk length, 4 of chunk type, then
// width and height. The pixel data is not decoded, so a good result says nothing about the picture
// itself.
PngSize readPngSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    PngSize s;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file that cannot be opened or is shorter than 24 bytes leaves the stream in a failed
    // state, which gives the same `ok == false` as wrong contents.
    if (!in || !std::equal(signature, signature + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return s;
    s.ok = true;
    // PNG stores numbers with the high byte first: bytes 0, 0, 1, 224 give 256 + 224 = 480. The
    // cast comes before the shift so that a high byte of 128 or more does not shift into the sign
    // bit of an int.
    s.width = std::uint32_t(h[16]) << 24 | std::uint32_t(h[17]) << 16 | std::uint32_t(h[18]) << 8 | h[19];
    s.height = std::uint32_t(h[20]) << 24 | std::uint32_t(h[21]) << 16 | std::uint32_t(h[22]) << 8 | h[23];
    return s;
}

TEST_F(DriverE2E, TapWaitDumpShowsTheCallbackEffectAndRightBoxes)
{
    RunResult r = runScript("# tap the demo's button\ntap 360 400\nwait 0.5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // At least the scene, the dump and the end must be there; this also guards `front()` and
    // `back()` below.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front()["ev"].asString(), "scene");
    EXPECT_EQ(events.front()["type"].asString(), "DemoLayer");
    EXPECT_EQ(events.front()["frame"].asInt(), 0);
    EXPECT_EQ(events.back()["ev"].asString(), "end");

    std::vector<Json::Value> dumps = eventsOf(events, "dump");
    ASSERT_EQ(dumps.size(), 1u);
    const Json::Value& root = dumps[0]["root"];
    EXPECT_EQ(root["type"].asString(), "Scene");
    const Json::Value* label = findByType(root, "Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["text"].asString(), "tapped");

    const Json::Value* sprite = findByTag(root, 12);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ((*sprite)["type"].asString(), "Sprite");
    EXPECT_EQ((*sprite)["file"].asString(), "card/card_1_1.png");
    // The expected box is built from the size the dump reports, so the test does not depend on the
    // image's dimensions. A size of 0 is ruled out first, as it would make the box checks pass for
    // an empty sprite.
    double w = (*sprite)["size"][0].asDouble(), h = (*sprite)["size"][1].asDouble();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    const Json::Value& box = (*sprite)["box"];
    // A box is x, y, width, height, and the sprite's position is its centre: a width of 100 at x
    // 120 would put the left edge at 70.
    EXPECT_NEAR(box[0].asDouble(), kSpriteX - w / 2, 1e-3);
    EXPECT_NEAR(box[1].asDouble(), kSpriteY - h / 2, 1e-3);
    EXPECT_NEAR(box[2].asDouble(), w, 1e-3);
    EXPECT_NEAR(box[3].asDouble(), h, 1e-3);

    const Json::Value* item = findByType(root, "MenuItem");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ((*item)["user"].asInt(), 1);
    EXPECT_TRUE((*item)["enabled"].asBool());
    EXPECT_FALSE((*item)["selected"].asBool());
    const Json::Value& ib = (*item)["box"];
    EXPECT_LE(ib[0].asDouble(), kButtonX);
    EXPECT_GE(ib[0].asDouble() + ib[2].asDouble(), kButtonX);
    // The tapped point must be the centre of the item's box, not merely inside it.
    EXPECT_NEAR(ib[0].asDouble() + ib[2].asDouble() / 2, kButtonX, 1e-3);
    EXPECT_NEAR(ib[1].asDouble() + ib[3].asDouble() / 2, kButtonY, 1e-3);
}

TEST_F(DriverE2E, FramesAndTimeAdvanceExactly)
{
    // The counts add up from the first frame: 1 + 10 = 11, then one second at 60 frames gives 71,
    // then the tap gives 73. The dumps themselves take no frame.
    RunResult r = runScript("frames 10\ndump\nwait 1\ndump\ntap 1 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Json::Value> dumps = eventsOf(events, "dump");
    ASSERT_EQ(dumps.size(), 3u);
    // The driver runs the first frame (the first scene starts) before the first command.
    EXPECT_EQ(dumps[0]["frame"].asInt(), 11);
    EXPECT_NEAR(dumps[0]["t"].asDouble(), 11.0 / 60, 1e-3);
    EXPECT_EQ(dumps[1]["frame"].asInt(), 71);
    EXPECT_NEAR(dumps[1]["t"].asDouble(), 71.0 / 60, 1e-3);
    EXPECT_EQ(dumps[2]["frame"].asInt(), 73); // a tap is two frames
}

TEST_F(DriverE2E, ADragOffTheButtonDoesNotPressIt)
{
    // The press lands on the button but the release is 300 units away in y, so the callback must
    // not run and the label keeps its starting text.
    RunResult r = runScript("drag 360 400 360 700\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Json::Value> dumps = eventsOf(events, "dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["frame"].asInt(), 1 + 12); // the first frame; down, 10 moves, up
    const Json::Value* label = findByType(dumps[0]["root"], "Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["text"].asString(), "Varnel demo");
}

TEST_F(DriverE2E, ABadScriptLineGivesAnErrorEventAndExitTwo)
{
    RunResult r = runScript("frames 2\ntap 1\ndump\n");
    EXPECT_EQ(r.status, 2);
    std::vector<Json::Value> errors = eventsOf(events, "error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["msg"].asString().find("line 2"), std::string::npos) << errors[0]["msg"].asString();
    EXPECT_TRUE(eventsOf(events, "dump").empty()) << "lines after the bad one must not run";
    // A script error ends the run without an `end` event, which is how a reader of the events can
    // tell it from a normal finish.
    EXPECT_TRUE(eventsOf(events, "end").empty());
    // `rfind(text, 0)` can match at position 0 alone, so it tests whether the line starts with the
    // text.
    int errorLines = 0;
    for (const std::string& line : r.errLines())
        errorLines += line.rfind("varnel: script line 2:", 0) == 0;
    EXPECT_EQ(errorLines, 1) << r.err;
}

TEST_F(DriverE2E, ABadLineOfRawBytesStillGivesValidJson)
{
    // 0xff and 0xfe never occur in UTF-8, and 0xc3 needs a continuation byte but is followed by a
    // space, so the error message quotes input that JSON could not carry as it is.
    RunResult r = runScript("frames 1\n\xff\xfe\xc3 1\n");
    EXPECT_EQ(r.status, 2);
    std::vector<Json::Value> errors = eventsOf(events, "error");
    ASSERT_EQ(errors.size(), 1u); // parseEvents fails the test on a line that is not JSON
    // These three bytes are U+FFFD in UTF-8, the replacement character that stands in the message
    // for the invalid input.
    EXPECT_NE(errors[0]["msg"].asString().find("\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(DriverE2E, UnknownOptionMissingValueAndBadNumberExitTwoWithOneLine)
{
    // In order: an unknown option, an option without its value, a frame size that is not a size, a
    // negative time, an unknown start name, and a script without --headless.
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--bogus"},
        {"--headless", "--seed"},
        {"--headless", "--frame", "wide"},
        {"--headless", "--quit-after", "-1"},
        {"--headless", "--start", "nowhere", "--quit-after", "0"},
        {"--script", dir.write("s.txt", "dump\n")}, // scripts are headless only
    };
    for (const std::vector<std::string>& args : cases) {
        RunResult r = runVarnel(args);
        EXPECT_EQ(r.status, 2) << args.back();
        // This has to be a fatal check, since the next line indexes the first error line.
        ASSERT_EQ(r.errLines().size(), 1u) << r.err;
        EXPECT_EQ(r.errLines()[0].rfind("varnel: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(DriverE2E, MissingScriptFileExitsTwo)
{
    // The path lies in the test's own folder, where nothing has created it; the error must name
    // the file so that the user can find the mistake.
    RunResult r = runVarnel({"--headless", "--start", "demo", "--script", dir.file("no-such-script.txt")});
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find("no-such-script.txt"), std::string::npos);
}

TEST_F(DriverE2E, ScreenshotWritesAPngOfTheFrameSize)
{
    std::string a = dir.file("a.png"), b = dir.file("b.png");
    // The first picture has the size given by --frame, the second the size set by `resize`, so a
    // screenshot must follow the current frame size rather than the one at start.
    RunResult r =
        runScript("frames 1\nscreenshot " + a + "\nresize 300 500\nscreenshot " + b + "\n", {"--frame", "240x400"});
    ASSERT_EQ(r.status, 0) << r.err;
    PngSize sa = readPngSize(a);
    ASSERT_TRUE(sa.ok);
    EXPECT_EQ(sa.width, 240u);
    EXPECT_EQ(sa.height, 400u);
    PngSize sb = readPngSize(b);
    ASSERT_TRUE(sb.ok);
    EXPECT_EQ(sb.width, 300u);
    EXPECT_EQ(sb.height, 500u);
}

TEST_F(DriverE2E, AnUnwritableScreenshotIsABadLine)
{
    // The parent folders do not exist. Within a script the failed write counts as a script error,
    // with an `error` event and status 2.
    RunResult r = runScript("screenshot " + dir.file("no/such/dir/x.png") + "\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(eventsOf(events, "error").size(), 1u);
}

TEST_F(DriverE2E, QuitAfterEndsWithAnEndEventAndWritesTheScreenshot)
{
    std::string shot = dir.file("final.png");
    // No script is given, so --quit-after alone ends the run. One second is 60 frames with the
    // first frame included, hence frame 60 and time 1.0.
    RunResult r = runVarnel({"--headless", "--start", "demo", "--data-dir", dir.file("data"), "--events", eventsPath(),
                             "--quit-after", "1", "--screenshot", shot});
    ASSERT_EQ(r.status, 0) << r.err;
    events = readEvents(eventsPath());
    ASSERT_FALSE(events.empty());
    const Json::Value& end = events.back();
    EXPECT_EQ(end["ev"].asString(), "end");
    EXPECT_EQ(end["frame"].asInt(), 60);
    EXPECT_NEAR(end["t"].asDouble(), 1.0, 1e-3);
    EXPECT_EQ(eventsOf(events, "end").size(), 1u);
    PngSize s = readPngSize(shot);
    ASSERT_TRUE(s.ok);
    // Without --frame the picture has the default size of 480 by 800.
    EXPECT_EQ(s.width, 480u);
    EXPECT_EQ(s.height, 800u);
}

TEST_F(DriverE2E, QuitAfterStopsALongerScript)
{
    // The wait would take 600 frames, but half a second ends the run at frame 30, inside the wait.
    // The dump is never reached, and the status is still 0.
    RunResult r = runScript("wait 10\ndump\n", {"--quit-after", "0.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(eventsOf(events, "dump").empty());
    ASSERT_EQ(eventsOf(events, "end").size(), 1u);
    EXPECT_EQ(eventsOf(events, "end")[0]["frame"].asInt(), 30);
}

TEST_F(DriverE2E, TheBackKeyEndsTheDemoAndTheRestOfTheScriptIsSkipped)
{
    // Leaving by the back key is a normal end: status 0 and one `end` event, although a script
    // line remains.
    RunResult r = runScript("key back\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(eventsOf(events, "dump").empty());
    ASSERT_EQ(eventsOf(events, "end").size(), 1u);
    EXPECT_EQ(events.back()["ev"].asString(), "end");
}

TEST_F(DriverE2E, EveryCommandRunsInOneScript)
{
    // This checks that the lines are accepted, including the comment, the empty line and the
    // optional step count of `drag`; what the commands do is not examined here.
    RunResult r = runScript("# all commands\n"
                            "\n"
                            "wait 0.1\nframes 2\ndown 10 10\nmove 20 20\nup 20 20\nframes 1\ntap 5 5\n"
                            "drag 1 1 50 50 3\nkey other\nbackground\nwait 0.5\nforeground\nresize 480 800\n"
                            "host signin 1\nhost signin 0\nhost install com.example.app\n"
                            "host moreset aos png KR com.halvorn.varnel http://127.0.0.1:9/none.json 0 0\n"
                            "dump   # trailing comment\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(eventsOf(events, "error").empty());
    EXPECT_EQ(eventsOf(events, "dump").size(), 1u);
    EXPECT_EQ(events.back()["ev"].asString(), "end");
}

TEST_F(DriverE2E, EventsGoToStandardOutputWithDash)
{
    // With "-" for both options the script comes from the string passed as the second argument,
    // and the events are parsed from the captured output instead of a file.
    RunResult r =
        runVarnel({"--headless", "--start", "demo", "--data-dir", dir.file("data"), "--script", "-", "--events", "-"},
                  "frames 3\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Json::Value> ev = e2e::parseEvents(r.out);
    ASSERT_EQ(eventsOf(ev, "dump").size(), 1u);
    EXPECT_EQ(eventsOf(ev, "dump")[0]["frame"].asInt(), 1 + 3);
}

TEST_F(DriverE2E, StandardInputScriptConverses)
{
    // Here the program stays running while the test talks to it. It must run a line and deliver
    // its events before the next line arrives; otherwise `readUntil` would not see the first dump.
    e2e::Conversation c(
        {"--headless", "--start", "demo", "--data-dir", dir.file("data"), "--script", "-", "--events", "-"});
    ASSERT_TRUE(c.started());
    c.send("dump");
    Json::Value first = c.readUntil("dump");
    ASSERT_TRUE(first.isObject()) << "no dump before the next line was sent";
    const Json::Value* label = findByType(first["root"], "Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["text"].asString(), "Varnel demo");

    // The next command depends on what was read.
    const Json::Value* item = findByType(first["root"], "MenuItem");
    ASSERT_NE(item, nullptr);
    const Json::Value& b = (*item)["box"];
    // The tap point is the centre of the box just read, so this test works without the layout
    // constants.
    double x = b[0].asDouble() + b[2].asDouble() / 2, y = b[1].asDouble() + b[3].asDouble() / 2;
    c.send("tap " + std::to_string(x) + " " + std::to_string(y));
    c.send("dump");
    Json::Value second = c.readUntil("dump");
    ASSERT_TRUE(second.isObject());
    // The pointer has to be looked up again, because the old one leads into `first` and would
    // still show the text from before the tap.
    label = findByType(second["root"], "Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["text"].asString(), "tapped");

    // Closing the input is what ends the script, so it must come before waiting for `end` and for
    // the exit status.
    c.closeInput();
    EXPECT_TRUE(c.readUntil("end").isObject());
    EXPECT_EQ(c.wait(), 0);
}

} // namespace
