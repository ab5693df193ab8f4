// The event stream's hooks: scene starts, host calls, effects played and HTTP answers
// each become one line.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <json/reader.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/services/HostCalls.h"
#include "engine/services/Http.h"
#include "host/DemoScene.h"
#include "host/EventStream.h"
#include "platform/headless/RecordingAudio.h"
#include "support/TempFolder.h"

namespace {

using eng::Director;

// Each test gets its own stream file, hooked before the body runs. The body drives the engine and
// then reads the file back through lines(), so what it checks is the JSON on disk and not the
// stream's state in memory.
class EventHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::reset();
        eng::Files::getInstance()->setAssetRoot(VARNEL_ASSETS);
        eng::Audio::getInstance()->setDevice(std::make_unique<headless::RecordingAudio>());
        eng::HostCalls::getInstance()->clear();
        path = folder.file("events.jsonl");
        ASSERT_TRUE(events.open(path));
        // Hooking comes last, once the engine is reset and the file is open, so preparing the
        // engine cannot add a line. The tests compare exact line counts and would fail on one
        // extra.
        events.hook();
    }
    void TearDown() override
    {
        // Detached before the stream closes and the director resets, so nothing done during
        // teardown is reported to a closed stream.
        events.unhook();
        events.close();
        eng::HostCalls::getInstance()->clear();
        Director::reset();
    }
    // Closes the stream before reading, so call it once, after the last action that should write.
    // TearDown closes again, so close() has to accept a second call. A line that fails to parse
    // fails the test but still adds a value, which keeps the size equal to the number of lines.
    std::vector<Json::Value> lines()
    {
        events.close();
        std::vector<Json::Value> out;
        std::ifstream in(path);
        Json::CharReaderBuilder b;
        std::unique_ptr<Json::CharReader> reader(b.newCharReader());
        for (std::string line; std::getline(in, line);) {
            Json::Value v;
            std::string errs;
            EXPECT_TRUE(reader->parse(line.data(), line.data() + line.size(), &v, &errs)) << line;
            out.push_back(v);
        }
        return out;
    }
    void frame() { Director::getInstance()->stepFrame(1.0f / 60); }

    vtest::TempFolder folder{"platform"};
    std::string path;
    EventStream events;
};

TEST_F(EventHooksTest, SceneStartNamesTheFirstChild)
{
    Director::getInstance()->runWithScene(DemoLayer::scene());
    frame();
    Director::getInstance()->replaceScene(eng::Scene::create());
    frame();
    std::vector<Json::Value> l = lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]["ev"].asString(), "scene");
    EXPECT_EQ(l[0]["type"].asString(), "DemoLayer");
    // The number is the count of frames finished before the scene starts: 0 for the first scene, 1
    // for the one that replaces it after a single step.
    EXPECT_EQ(l[0]["frame"].asInt(), 0);
    EXPECT_EQ(l[1]["type"].asString(), "Scene");
    EXPECT_EQ(l[1]["frame"].asInt(), 1);
}

TEST_F(EventHooksTest, HostCallsToRegisteredMethodsOnlyWithArgumentsInOrder)
{
    auto* host = eng::HostCalls::getInstance();
    host->registerMethod("com/x/Net", "doIt", "(ILjava/lang/String;I)V", [](const eng::HostArgs&) { return ""; });
    host->callStatic("com/x/Net", "doIt", "(ILjava/lang/String;I)V", {7, std::string("name"), -1});
    // This name was never registered, so the call leaves no line and the count below stays at one.
    host->callStatic("com/x/Net", "missing", "()V", {});
    std::vector<Json::Value> l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]["ev"].asString(), "host");
    EXPECT_EQ(l[0]["class"].asString(), "com/x/Net");
    EXPECT_EQ(l[0]["method"].asString(), "doIt");
    EXPECT_EQ(l[0]["sig"].asString(), "(ILjava/lang/String;I)V");
    ASSERT_EQ(l[0]["args"].size(), 3u);
    EXPECT_EQ(l[0]["args"][0].asInt(), 7);
    EXPECT_EQ(l[0]["args"][1].asString(), "name");
    EXPECT_EQ(l[0]["args"][2].asInt(), -1);
}

TEST_F(EventHooksTest, OnlyEffectsActuallyPlayedAreWritten)
{
    auto* audio = eng::Audio::getInstance();
    ASSERT_TRUE(audio->playEffect("sound/02.ogg"));
    EXPECT_FALSE(audio->playEffect("sound/none.ogg"));
    std::vector<Json::Value> l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]["ev"].asString(), "sound");
    EXPECT_EQ(l[0]["file"].asString(), "sound/02.ogg");
}

TEST_F(EventHooksTest, HttpAnswersAreWrittenWhenDelivered)
{
    bool answered = false;
    eng::HttpClient::getInstance()->get("ftp://example.invalid/x", [&](const eng::HttpResponse&) { answered = true; });
    // The answer arrives while frames are stepped, so the loop gives it up to five and stops at
    // the first that brings it.
    for (int i = 0; i < 5 && !answered; ++i)
        frame();
    ASSERT_TRUE(answered);
    std::vector<Json::Value> l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]["ev"].asString(), "http");
    EXPECT_EQ(l[0]["url"].asString(), "ftp://example.invalid/x");
    EXPECT_FALSE(l[0]["ok"].asBool());
    EXPECT_EQ(l[0]["status"].asInt(), 0);
    EXPECT_EQ(l[0]["bytes"].asInt(), 0);
}

TEST_F(EventHooksTest, UnhookStopsTheLines)
{
    events.unhook();
    // A played effect and a scene start each write a line in the tests above, so an empty file
    // shows that both hooks are gone.
    eng::Audio::getInstance()->playEffect("sound/02.ogg");
    Director::getInstance()->runWithScene(eng::Scene::create());
    frame();
    EXPECT_TRUE(lines().empty());
}

} // namespace
