// The headless platform: virtual frames, lifecycle calls and the end of the application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "engine/services/Audio.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/RecordingAudio.h"

namespace {

using eng::Director;

// Records its lifecycle calls into a log that outlives it.
class ProbeApp : public eng::Application {
public:
    // The log is borrowed, not owned. Passing false for startOk still records the launch entries
    // and runs a scene, but makes the launch report failure.
    explicit ProbeApp(std::vector<std::string>* log, bool startOk = true) : log_(log), startOk_(startOk) {}
    // Tests hand a new ProbeApp to open() and never delete it, so this entry shows when the
    // platform disposes of the application.
    ~ProbeApp() override { log_->push_back("destroyed"); }
    void initSurfaceAttributes() override { log_->push_back("surface"); }
    bool applicationDidFinishLaunching() override
    {
        log_->push_back("start");
        auto* d = Director::getInstance();
        // Read during launch, so the entry proves that the platform passed on its frame size
        // before starting the application: 320 by 640 gives "frame 320x640".
        log_->push_back("frame " + std::to_string(int(d->getFrameSize().width)) + "x" +
                        std::to_string(int(d->getFrameSize().height)));
        d->setAnimationInterval(1.0 / 60);
        d->runWithScene(eng::Scene::create());
        return startOk_;
    }
    void applicationDidEnterBackground() override
    {
        log_->push_back("background");
        // Paired with startAnimation() on the return to the foreground; the frame counts in the
        // background test rely on both.
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override
    {
        log_->push_back("foreground");
        Director::getInstance()->startAnimation();
    }
    void applicationScreenSizeChanged(int w, int h) override
    {
        log_->push_back("size " + std::to_string(w) + "x" + std::to_string(h));
    }

private:
    std::vector<std::string>* log_;
    bool startOk_;
};

// The log belongs to the fixture while each platform is local to a test body. The platform
// therefore goes first, and the application's "destroyed" entry still has a vector to land in.
class HeadlessPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { Director::reset(); }
    void TearDown() override { Director::reset(); }
    std::vector<std::string> log;
};

TEST_F(HeadlessPlatformTest, StartHandsTheFrameSizeAndRunsTheLifecycleInOrder)
{
    headless::HeadlessPlatform platform(eng::Size(320, 640));
    ASSERT_TRUE(platform.open(GameApp::identity(), new ProbeApp(&log)));
    // Checked between open() and start(): the recording device is already in place before the
    // application launches.
    EXPECT_NE(dynamic_cast<headless::RecordingAudio*>(eng::Audio::getInstance()->device()), nullptr);
    ASSERT_TRUE(platform.start());
    EXPECT_EQ(log, (std::vector<std::string>{"surface", "start", "frame 320x640"}));
    EXPECT_TRUE(platform.isRunning());
}

TEST_F(HeadlessPlatformTest, EachFrameAdvancesExactlyTheInterval)
{
    headless::HeadlessPlatform platform;
    ASSERT_TRUE(platform.open(GameApp::identity(), new ProbeApp(&log)));
    ASSERT_TRUE(platform.start());
    // The return value is the number of frames really run, which is smaller than the request when
    // the application ends on the way.
    EXPECT_EQ(platform.stepFrames(90), 90);
    EXPECT_EQ(Director::getInstance()->frameCount(), 90u);
    // The director takes dt as a float: 1/60 s is not exact in float.
    EXPECT_NEAR(Director::getInstance()->totalTime(), 1.5, 1e-6);
    // 90 frames of 1/60 s make 1.5 s. The platform's own clock is held to a tighter tolerance than
    // the director's total, which adds up float steps.
    EXPECT_NEAR(platform.clock(), 1.5, 1e-9);
}

TEST_F(HeadlessPlatformTest, FramesForRoundsToTheNearestFrame)
{
    // framesFor() is static and takes the frame length from the director, so the interval must be
    // set first. At 1/60 s, 0.001 s is 0.06 of a frame and rounds to 0; a negative time also gives
    // 0 and not a negative count.
    Director::getInstance()->setAnimationInterval(1.0 / 60);
    EXPECT_EQ(headless::HeadlessPlatform::framesFor(1.0), 60);
    EXPECT_EQ(headless::HeadlessPlatform::framesFor(0.21), 13); // 12.6
    EXPECT_EQ(headless::HeadlessPlatform::framesFor(0.05), 3);  // 3.0 within rounding
    EXPECT_EQ(headless::HeadlessPlatform::framesFor(0.001), 0);
    EXPECT_EQ(headless::HeadlessPlatform::framesFor(0), 0);
    EXPECT_EQ(headless::HeadlessPlatform::framesFor(-1), 0);
}

TEST_F(HeadlessPlatformTest, InTheBackgroundVirtualTimePassesButTheDirectorRunsNothing)
{
    headless::HeadlessPlatform platform;
    ASSERT_TRUE(platform.open(GameApp::identity(), new ProbeApp(&log)));
    ASSERT_TRUE(platform.start());
    platform.stepFrames(10);
    platform.enterBackground();
    platform.stepFrames(30);
    EXPECT_EQ(Director::getInstance()->frameCount(), 10u);
    // The clock counts all 40 frames, 10 in front and 30 behind, while the director stays at 10.
    // After the return, five more steps bring it to 15, so the missed frames are not made up.
    EXPECT_NEAR(platform.clock(), 40.0 / 60, 1e-9);
    platform.enterForeground();
    platform.stepFrames(5);
    EXPECT_EQ(Director::getInstance()->frameCount(), 15u);
    // Entries 0 to 2 are the surface, start and frame size lines written at launch, so the
    // background call is the fourth.
    EXPECT_EQ(log[3], "background");
    EXPECT_EQ(log[4], "foreground");
}

TEST_F(HeadlessPlatformTest, ResizeReachesTheApplication)
{
    headless::HeadlessPlatform platform;
    ASSERT_TRUE(platform.open(GameApp::identity(), new ProbeApp(&log)));
    ASSERT_TRUE(platform.start());
    platform.resizeFrame(720, 1280);
    EXPECT_EQ(log.back(), "size 720x1280");
}

TEST_F(HeadlessPlatformTest, InputIsDispatchedAtTheNextFrame)
{
    headless::HeadlessPlatform platform;
    ASSERT_TRUE(platform.open(GameApp::identity(), new ProbeApp(&log)));
    ASSERT_TRUE(platform.start());
    platform.step(); // the scene runs
    std::vector<std::string> seen;
    auto touch = eng::TouchListener::create();
    touch->onTouchBegin = [&](eng::Touch* t, eng::Event*) {
        seen.push_back("began " + std::to_string(int(t->getLocation().x)) + "," +
                       std::to_string(int(t->getLocation().y)));
        return true;
    };
    touch->onTouchEnd = [&](eng::Touch*, eng::Event*) { seen.push_back("ended"); };
    auto keys = eng::KeyListener::create();
    keys->onKeyRelease = [&](eng::KeyCode k, eng::Event*) {
        seen.push_back(k == eng::KeyCode::Back ? "back" : "other");
    };
    auto* dispatcher = Director::getInstance()->getInputDispatcher();
    dispatcher->addFixedListener(touch, -1);
    dispatcher->addFixedListener(keys, -1);

    platform.deliverTouch(eng::TouchPhase::Began, {100, 200});
    // Delivery only queues the touch; the listener hears of it during the next step.
    EXPECT_TRUE(seen.empty());
    platform.step();
    platform.deliverTouch(eng::TouchPhase::Ended, {100, 200});
    // The key press has no handler here, so only the release adds an entry. The touch end and both
    // key events wait for the same step and keep the order in which they were delivered.
    platform.deliverKey(eng::KeyCode::Back, true);
    platform.deliverKey(eng::KeyCode::Back, false);
    platform.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,200", "ended", "back"}));
}

TEST_F(HeadlessPlatformTest, EndRequestedInAFrameEndsAfterThatFrameOnEndedFirst)
{
    headless::HeadlessPlatform platform;
    platform.setEndedCallback([&] { log.push_back("ended"); });
    ASSERT_TRUE(platform.open(GameApp::identity(), new ProbeApp(&log)));
    ASSERT_TRUE(platform.start());
    platform.step();
    // Posting the call makes end() run inside the next frame instead of between frames. That frame
    // is completed and counted, so stepFrames(100) returns 1.
    Director::getInstance()->getScheduler()->postToEngineThread([] { Director::getInstance()->end(); });
    EXPECT_EQ(platform.stepFrames(100), 1);
    EXPECT_FALSE(platform.isRunning());
    ASSERT_GE(log.size(), 2u);
    // The ended callback runs before the application is deleted, so a callback may still use it.
    // Afterwards step() returns false and no application instance is left.
    EXPECT_EQ(log[log.size() - 2], "ended");
    EXPECT_EQ(log.back(), "destroyed");
    EXPECT_FALSE(platform.step());
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

TEST_F(HeadlessPlatformTest, AFailedStartEndsTheApplication)
{
    headless::HeadlessPlatform platform;
    ASSERT_TRUE(platform.open(GameApp::identity(), new ProbeApp(&log, false)));
    EXPECT_FALSE(platform.start());
    EXPECT_FALSE(platform.isRunning());
    // The platform is still in scope here, so it was the failed start that deleted the
    // application, not the platform's destructor.
    EXPECT_EQ(log.back(), "destroyed");
}

TEST_F(HeadlessPlatformTest, DestroyingThePlatformEndsARunningApplication)
{
    {
        // The inner block destroys the platform while the application is still running, so the log
        // can be read after the destructor has done its work.
        headless::HeadlessPlatform platform;
        ASSERT_TRUE(platform.open(GameApp::identity(), new ProbeApp(&log)));
        ASSERT_TRUE(platform.start());
    }
    EXPECT_EQ(log.back(), "destroyed");
}

} // namespace
