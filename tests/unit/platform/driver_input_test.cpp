// Script lines and event lines at the edges: numbers that only look valid, bounds that
// keep a run from lasting hours, huge words echoed in errors, and text that is not UTF-8.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include <json/reader.h>

#include "engine/core/Director.h"
#include "host/DriverCommands.h"
#include "host/EventStream.h"
#include "support/TempFolder.h"

namespace {

bool parses(const std::string& line, std::string* error = nullptr)
{
    ScriptCommand c;
    std::string why;
    bool ok = parseScriptLine(line, &c, &why);
    if (error)
        *error = why;
    return ok;
}

TEST(DriverScriptNumbers, NumbersMustBeWholeDecimalWords)
{
    // A NUL byte ends the C string early and hexadecimal is C's, not the script's.
    const std::string cases[] = {
        std::string("tap 1\0junk 2", 12),
        std::string("frames 5\0x", 10),
        std::string("wait 1\0", 7),
        "wait 0x10",
        "tap 0x10 20",
        "drag 0x1p3 1 2 3",
        "tap 1e3 0X2",
    };
    for (const std::string& line : cases)
        EXPECT_FALSE(parses(line)) << line;
    for (const char* line : {"tap 1e2 2.5", "wait .5", "tap -3 +4", "wait 1E-2"})
        EXPECT_TRUE(parses(line)) << line;
}

TEST(DriverScriptNumbers, WaitIsBoundedLikeFrames)
{
    // `frames` stops at 100000000 frames; `wait` may not ask for more than that either.
    EXPECT_TRUE(parses("frames 100000000"));
    EXPECT_FALSE(parses("frames 100000001"));
    EXPECT_TRUE(parses("wait 1000000"));
    EXPECT_FALSE(parses("wait 1000001"));
    EXPECT_FALSE(parses("wait 10000000")); // 6e8 frames at 60 per second
}

TEST(DriverScriptNumbers, AHugeWordIsNotEchoedWhole)
{
    std::string error;
    ASSERT_FALSE(parses(std::string(1 << 20, 'z'), &error));
    EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
    EXPECT_NE(error.find("zzz"), std::string::npos) << "the start of the word is still shown";
    ASSERT_FALSE(parses("tap " + std::string(100000, '9') + " 1", &error));
    EXPECT_LT(error.size(), 200u);
}

class EventLineEncoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::reset();
        path = folder.file("events.jsonl");
        ASSERT_TRUE(events.open(path));
    }
    void TearDown() override { events.close(); }
    std::string readAll()
    {
        events.close();
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    vtest::TempFolder folder{"platform"};
    std::string path;
    EventStream events;
};

bool isValidUtf8(const std::string& s) { return toValidUtf8(s) == s; }

TEST_F(EventLineEncoding, EveryStringFieldIsWrittenAsValidUtf8)
{
    // Texts from script input (an install id, a catalogue address) reach host calls and
    // HTTP answers; the line must stay UTF-8 JSON whatever the bytes.
    Json::Value f(Json::objectValue);
    f["url"] = std::string("http://127.0.0.1/\xff\xfe.json");
    Json::Value args(Json::arrayValue);
    args.append(std::string("com.\xc3"));
    f["args"] = args;
    events.write("http", f);
    std::string text = readAll();
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(isValidUtf8(text));
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    Json::Value v;
    std::string errs;
    ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &v, &errs)) << errs;
    EXPECT_EQ(v["url"].asString(), "http://127.0.0.1/\xEF\xBF\xBD\xEF\xBF\xBD.json");
    EXPECT_EQ(v["args"][0].asString(), "com.\xEF\xBF\xBD");
}

} // namespace
