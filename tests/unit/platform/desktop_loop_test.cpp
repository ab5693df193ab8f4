// The desktop loop on SDL's dummy video driver: a window without a screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Action.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "engine/services/Settings.h"
#include "host/EventStream.h"
#include "host/RunApplication.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/WindowPlace.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

// Drives the window loop from inside with a scripted application and checks what it recorded once
// the run is over. A test fills `atFrame` with steps keyed by frame count, then run() opens the
// event file, stores a known window place and hands a new ProbeApp to runApplication(). A
// per-frame timer set at launch looks up and runs the step for the current count, while listeners
// and callbacks write into the Probe. The Probe belongs to the fixture and outlives the
// application, so it can still be read after the application is deleted. The Director is a shared
// singleton and is reset around a test.
constexpr eng::Color4B kBackground{200, 30, 40, 255};

// Runs a step inside the frame that follows `key` completed frames; records what the loop did.
struct Probe {
    // The key is compared with the Director's frameCount(), which grows after the step's frame has
    // run. A step at key 3 therefore runs in the fourth frame, and a run ended there finishes with
    // a count of 4.
    std::map<unsigned long, std::function<void()>> atFrame;
    bool launched = false, destroyed = false;
    eng::Size frameAtLaunch;
    int backgrounds = 0, foregrounds = 0;
    std::vector<std::pair<int, int>> sizeChanges;
    std::vector<std::pair<eng::TouchPhase, eng::Vec2>> touches;
    std::vector<std::pair<eng::KeyCode, bool>> keys;
    unsigned long framesAtEnd = 0;
    std::string eventsPath;  // the run's event file
    bool endWritten = false; // its `end` event was there when the application was deleted
};

bool fileHas(const std::string& path, const std::string& part)
{
    // A file that cannot be opened gives empty text, so the answer is false for a non-empty
    // `part`.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find(part) != std::string::npos;
}

class ProbeApp : public eng::Application {
public:
    explicit ProbeApp(Probe& p) : p_(p) {}
    ~ProbeApp() override
    {
        // Deletion is the last moment the application can observe, so the final frame count and
        // the state of the event file are taken here. An empty `eventsPath` means that the run has
        // no event file, and `endWritten` then stays false.
        p_.destroyed = true;
        p_.framesAtEnd = eng::Director::getInstance()->frameCount();
        p_.endWritten = !p_.eventsPath.empty() && fileHas(p_.eventsPath, "\"ev\":\"end\"");
    }

    bool applicationDidFinishLaunching() override
    {
        auto* director = eng::Director::getInstance();
        p_.launched = true;
        p_.frameAtLaunch = director->getFrameSize();
        // The design has the same size as the window that run() asks for, so the scale is 1 and a
        // mouse position changes in its vertical direction alone. After a resize, Stretch lets the
        // design fill the new shape.
        director->setDesignSize(480, 800, eng::DesignPolicy::Stretch);
        auto scene = eng::Scene::create();
        // One opaque layer is the whole picture, so a single pixel in the middle is enough to
        // check a screenshot. It must stay the scene's first child, because background() finds it
        // by position.
        scene->addChild(eng::LayerColor::create(kBackground));
        director->runWithScene(scene);

        auto touch = eng::TouchListener::create();
        touch->onTouchBegin = [this](eng::Touch* t, eng::Event*) {
            p_.touches.push_back({eng::TouchPhase::Began, t->getLocation()});
            return true;
        };
        touch->onTouchMove = [this](eng::Touch* t, eng::Event*) {
            p_.touches.push_back({eng::TouchPhase::Moved, t->getLocation()});
        };
        touch->onTouchEnd = [this](eng::Touch* t, eng::Event*) {
            p_.touches.push_back({eng::TouchPhase::Ended, t->getLocation()});
        };
        director->getInputDispatcher()->addFixedListener(touch, -1);
        auto keys = eng::KeyListener::create();
        keys->onKeyPress = [this](eng::KeyCode k, eng::Event*) { p_.keys.push_back({k, true}); };
        keys->onKeyRelease = [this](eng::KeyCode k, eng::Event*) { p_.keys.push_back({k, false}); };
        director->getInputDispatcher()->addFixedListener(keys, -2);

        // An interval of 0 with endless repeats calls this on every frame. The null target and the
        // name "probe" are the timer's identity, and one test uses the same pair to remove it.
        director->getScheduler()->schedule(
            nullptr, "probe",
            [this](float) {
                // Frames without an entry do nothing. The count is read inside the callback, so
                // the step belongs to the frame now running and not to the one that scheduled the
                // timer.
                auto it = p_.atFrame.find(eng::Director::getInstance()->frameCount());
                if (it != p_.atFrame.end())
                    it->second();
            },
            0, eng::Scheduler::kRepeatForever, -1);
        return true;
    }
    void applicationDidEnterBackground() override { ++p_.backgrounds; }
    void applicationWillEnterForeground() override { ++p_.foregrounds; }
    void applicationScreenSizeChanged(int w, int h) override { p_.sizeChanges.push_back({w, h}); }

private:
    Probe& p_;
};

SDL_Window* theWindow()
{
    // SDL numbers windows from 1 upwards. Trying the ids in turn finds the one window without
    // assuming which number it got, and gives null if no id below 1000 is in use.
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id))
            return w;
    return nullptr;
}

void push(const SDL_Event& e)
{
    // SDL_PushEvent takes a non-const pointer and writes the timestamp into the event, so it gets
    // a copy. SDL copies the event into its queue, so the local may go away afterwards.
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
}

SDL_Event mouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, and motion and button events keep x, y and the window id in different
    // structs. Filling the wrong one would put the numbers where the reader of this event type
    // does not look.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.windowID = SDL_GetWindowID(theWindow());
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(theWindow());
    }
    return e;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym)
{
    SDL_Event e{};
    e.type = type;
    // The key code alone is set; the scancode and the modifiers stay zero.
    e.key.keysym.sym = sym;
    e.key.windowID = SDL_GetWindowID(theWindow());
    return e;
}

SDL_Event windowEvent(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(theWindow());
    return e;
}

using vtest::ScopedEnv;

class DesktopLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A test that ran earlier in this process may have left a scene, timers or a frame count
        // in the singleton, and the steps rely on counting from 0.
        eng::Director::reset();
        // Skipping in SetUp() keeps the test body from running, but TearDown() is still called.
        if (!dummyWindowWorks())
            GTEST_SKIP() << "SDL's dummy video driver cannot make a window with a renderer here";
        shot_ = folder_.file("last.png");
        probe_.eventsPath = folder_.file("events.jsonl");
    }
    void TearDown() override { eng::Director::reset(); }

    static bool dummyWindowWorks()
    {
        // The environment members are constructed before SetUp(), so this already initialises the
        // dummy driver.
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return false;
        SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 16, 16, 0);
        // The software renderer is asked for by flag, since the dummy driver has no graphics
        // context to accelerate with.
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        const bool ok = r != nullptr;
        if (r)
            SDL_DestroyRenderer(r);
        if (w)
            SDL_DestroyWindow(w);
        // SDL is shut down again so that the platform under test does its own start from nothing.
        // The result is kept in `ok` because the renderer is gone by now.
        SDL_Quit();
        return ok;
    }

    // The window platform run as the program runs it.
    int run(double quitAfter, bool screenshot = true)
    {
        // Tests that end the loop through a step pass 30 as `quitAfter`, far beyond the few frames
        // they need. If the step never took effect the run would still finish, and the frame
        // counts would show the difference.
        RunSettings settings;
        settings.quitAfter = quitAfter;
        if (screenshot)
            settings.screenshot = shot_;
        EventStream events;
        // The stream is opened on the path the Probe knows, because ~ProbeApp() reads that same
        // file while the stream is still alive.
        EXPECT_TRUE(events.open(probe_.eventsPath));
        // The window of the design's size at the top left, as a last run could have left it.
        eng::Settings::getInstance()->setStringForKey(sdl::kWindowPlaceKey, "0 0 480 800");
        sdl::SdlPlatform platform;
        // Steps run inside runApplication() and read the platform's counters through this pointer.
        // It is cleared before the local platform is destroyed on return.
        platform_ = &platform;
        // The application is given away: runApplication() deletes it before returning, which is
        // what `destroyed` records. Nothing here may keep or delete the pointer.
        const int status = runApplication(platform, GameApp::identity(), new ProbeApp(probe_), events, settings);
        platform_ = nullptr;
        endedBeforeDelete_ = probe_.endWritten;
        return status;
    }

    // These come first among the members so that the drivers are chosen before anything else in
    // the fixture is built, and remain so until the rest is gone.
    ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    Probe probe_;
    vtest::TempFolder folder_{"desktop-loop"};
    std::string shot_;
    bool endedBeforeDelete_ = false;
    sdl::SdlPlatform* platform_ = nullptr; // while run() runs
};

TEST_F(DesktopLoop, QuitAfterEndsTheRunAndWritesTheScreenshot)
{
    EXPECT_EQ(run(0), 0);
    EXPECT_TRUE(probe_.launched);
    EXPECT_TRUE(probe_.destroyed);
    EXPECT_TRUE(endedBeforeDelete_);
    EXPECT_EQ(probe_.frameAtLaunch, eng::Size(480, 800)) << "the view gets the drawable size before start";
    EXPECT_EQ(probe_.framesAtEnd, 1u) << "quit-after 0 runs exactly one frame";

    SDL_Surface* loaded = IMG_Load(shot_.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded picture may have three or four channels in some order. RGBA32 fixes the bytes in
    // memory as red, green, blue, alpha on any byte order, and the conversion makes a new surface,
    // so the loaded one can be freed at once.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 480);
    EXPECT_EQ(rgba->h, 800);
    // The centre pixel is at row 400, column 240. Rows are stepped by `pitch`, which may include
    // padding, and columns by 4 bytes.
    const auto* px = static_cast<const Uint8*>(rgba->pixels) + 400 * rgba->pitch + 240 * 4;
    EXPECT_EQ(int(px[0]), kBackground.r);
    EXPECT_EQ(int(px[1]), kBackground.g);
    EXPECT_EQ(int(px[2]), kBackground.b);
    SDL_FreeSurface(rgba);
}

TEST_F(DesktopLoop, AFinalScreenshotThatCannotBeWrittenIsExitTwoAfterANormalEnd)
{
    // The parent folders do not exist, so the write at the end of the run fails although the run
    // itself goes well. Exit code 2 reports that failure, while the `end` event must still be in
    // the file.
    shot_ = folder_.file("no-such-dir/sub/last.png");
    testing::internal::CaptureStderr();
    const int status = run(0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(endedBeforeDelete_) << "the run still ends normally";
    EXPECT_TRUE(probe_.destroyed);
    EXPECT_NE(err.find("varnel: cannot write the screenshot"), std::string::npos) << err;
}

TEST_F(DesktopLoop, EndRequestedByTheGameStopsTheLoop)
{
    // The step runs during the frame that starts at count 3. That frame is completed and counted,
    // which gives 4.
    probe_.atFrame[3] = [] { eng::Director::getInstance()->end(); };
    EXPECT_EQ(run(30, false), 0);
    EXPECT_TRUE(probe_.destroyed);
    EXPECT_EQ(probe_.framesAtEnd, 4u) << "the frame that asked to end is the last one";
}

TEST_F(DesktopLoop, ClosingTheWindowEndsTheRun)
{
    // The quit is queued while the frame at count 2 runs. That frame finishes as number 3, and the
    // queue is read before a fourth could start.
    probe_.atFrame[2] = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
    };
    EXPECT_EQ(run(30, false), 0);
    EXPECT_TRUE(probe_.destroyed);
    EXPECT_EQ(probe_.framesAtEnd, 3u) << "the quit is seen before the next frame runs";
}

TEST_F(DesktopLoop, MouseAndKeysReachTheGameInDesignUnits)
{
    // Window y grows downwards and design y grows upwards, so 200 from the top becomes 800 - 200 =
    // 600. The later point at 400 is halfway and maps to itself.
    probe_.atFrame[2] = [] { push(mouse(SDL_MOUSEBUTTONDOWN, 120, 200)); };
    probe_.atFrame[3] = [] { push(mouse(SDL_MOUSEMOTION, 240, 400)); };
    probe_.atFrame[4] = [] { push(mouse(SDL_MOUSEBUTTONUP, 240, 400)); };
    probe_.atFrame[5] = [] {
        // Press and release are queued in the same frame and must both arrive, in order, with
        // Escape translated to Back.
        push(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
        push(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    };
    probe_.atFrame[7] = [] { eng::Director::getInstance()->end(); };
    ASSERT_EQ(run(30, false), 0);

    ASSERT_EQ(probe_.touches.size(), 3u);
    EXPECT_EQ(probe_.touches[0].first, eng::TouchPhase::Began);
    EXPECT_EQ(probe_.touches[0].second, eng::Vec2(120, 600));
    EXPECT_EQ(probe_.touches[1].first, eng::TouchPhase::Moved);
    EXPECT_EQ(probe_.touches[1].second, eng::Vec2(240, 400));
    EXPECT_EQ(probe_.touches[2].first, eng::TouchPhase::Ended);
    const std::vector<std::pair<eng::KeyCode, bool>> backPressAndRelease = {{eng::KeyCode::Back, true},
                                                                            {eng::KeyCode::Back, false}};
    EXPECT_EQ(probe_.keys, backPressAndRelease);
}

TEST_F(DesktopLoop, MinimiseAndRestoreAreBackgroundAndForegroundOnce)
{
    // Three events that take the window away must add up to one background call, so the platform
    // has to remember which state it is in.
    probe_.atFrame[2] = [] {
        push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
        push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    };
    // This step is found when the count reaches 4, so frames must go on being counted while the
    // window is minimised. The second restore, one frame later, must not call the application
    // again.
    probe_.atFrame[4] = [] { push(windowEvent(SDL_WINDOWEVENT_RESTORED)); };
    probe_.atFrame[5] = [] { push(windowEvent(SDL_WINDOWEVENT_RESTORED)); };
    probe_.atFrame[7] = [] { eng::Director::getInstance()->end(); };
    ASSERT_EQ(run(30, false), 0);
    EXPECT_EQ(probe_.backgrounds, 1);
    EXPECT_EQ(probe_.foregrounds, 1);
}

TEST_F(DesktopLoop, WindowResizeReachesTheApplicationAndTheScreenshot)
{
    probe_.atFrame[2] = [] { SDL_SetWindowSize(theWindow(), 600, 900); };
    probe_.atFrame[5] = [] { eng::Director::getInstance()->end(); };
    ASSERT_EQ(run(30), 0);
    // Exactly one entry also shows that the starting size of 480 by 800 is not reported as a
    // change.
    const std::vector<std::pair<int, int>> expected = {{600, 900}};
    EXPECT_EQ(probe_.sizeChanges, expected);
    SDL_Surface* loaded = IMG_Load(shot_.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 600);
    EXPECT_EQ(loaded->h, 900);
    SDL_FreeSurface(loaded);
}

eng::Node* background()
{
    // Gives null before a scene runs or when it has no children. The steps use the result
    // unchecked, so they must run while the launch scene is in place.
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

TEST_F(DesktopLoop, FramesThatChangeNothingAreNeitherDrawnNorPresented)
{
    // A step runs before its frame is drawn, so a reading at count 3 excludes frame 3. The
    // readings at 3 and 9 thus enclose frames 3 to 8, and the colour change at 6 accounts for the
    // one shown.
    unsigned long atThree = 0, atNine = 0, atFifteen = 0;
    probe_.atFrame[3] = [&] { atThree = platform_->framesShown(); };
    probe_.atFrame[6] = [] { background()->setColor(eng::Color3B{10, 200, 30}); };
    probe_.atFrame[9] = [&] { atNine = platform_->framesShown(); };
    // A delay alters nothing visible, yet a running action makes its frames count as changed. It
    // starts before frame 10 is drawn and stops before frame 14 is, leaving 10, 11, 12 and 13.
    probe_.atFrame[10] = [] { background()->runAction(eng::RepeatForever::create(eng::DelayTime::create(1))); };
    probe_.atFrame[14] = [] { background()->stopAllActions(); };
    probe_.atFrame[15] = [&] { atFifteen = platform_->framesShown(); };
    probe_.atFrame[16] = [] { eng::Director::getInstance()->end(); };
    ASSERT_EQ(run(30), 0);
    EXPECT_EQ(atNine - atThree, 1u) << "six frames, one of them changed";
    EXPECT_EQ(atFifteen - atNine, 4u) << "the frames with a running action: 10 to 13";
    SDL_Surface* loaded = IMG_Load(shot_.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    const auto* px = static_cast<const Uint8*>(rgba->pixels) + 400 * rgba->pitch + 240 * 4;
    // Green was 30 at launch, so 200 can come only from the change made at frame 6.
    EXPECT_EQ(int(px[1]), 200) << "the change is in the picture";
    SDL_FreeSurface(rgba);
}

TEST_F(DesktopLoop, ARunningActionKeepsTheFrameRateAndQuietFramesRest)
{
    // Without the probe's own timer, which would keep every frame busy.
    unsigned long atStart = 0, atActionEnd = 0, atQuietEnd = 0, shownAtActionEnd = 0, shownAtStart = 0;
    probe_.atFrame[3] = [&] {
        auto* director = eng::Director::getInstance();
        // From here no further `atFrame` step can run, so the remaining work is done by the action
        // and by the "quiet" timer.
        director->getScheduler()->unschedule(nullptr, "probe");
        atStart = platform_->idleRests();
        shownAtStart = platform_->framesShown();
        // These callbacks run after the step has returned. What they capture by reference must
        // live in the test body, so the timer below fetches the Director again instead of using
        // the step's local `director`.
        background()->runAction(eng::Sequence::create({eng::DelayTime::create(0.25f), eng::CallFunc::create([&] {
                                                           atActionEnd = platform_->idleRests();
                                                           shownAtActionEnd = platform_->framesShown();
                                                       })}));
        // The timer fires once after 0.8 seconds. The action ends at about 0.25, which leaves
        // roughly half a second with nothing to draw for the loop to rest in.
        director->getScheduler()->schedule(
            nullptr, "quiet",
            [&](float) {
                atQuietEnd = platform_->idleRests();
                eng::Director::getInstance()->end();
            },
            0, 0, 0.8f);
    };
    ASSERT_EQ(run(30, false), 0);
    EXPECT_EQ(atActionEnd - atStart, 0u) << "the loop rested while an action ran";
    EXPECT_GT(shownAtActionEnd - shownAtStart, 1u) << "each frame of the action is shown";
    EXPECT_GT(atQuietEnd - atActionEnd, 0u) << "frames that change nothing rest";
}

TEST_F(DesktopLoop, AWindowEventDrawsTheUnchangedFrameAgain)
{
    unsigned long before = 0, after = 0;
    // The count is read before the event is queued. Of the frames from 4 to 6 none changes the
    // scene, so the one extra picture comes from the exposure.
    probe_.atFrame[4] = [&] {
        before = platform_->framesShown();
        push(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    };
    probe_.atFrame[7] = [&] { after = platform_->framesShown(); };
    probe_.atFrame[8] = [] { eng::Director::getInstance()->end(); };
    ASSERT_EQ(run(30, false), 0);
    EXPECT_EQ(after - before, 1u);
}

void expectNoDisplayRefusal()
{
    // The tests that call this do not use the fixture, so the singleton is reset here on both
    // sides.
    eng::Director::reset();
    Probe probe;
    // Capture starts before the platform exists and stops after it is destroyed, so the count of
    // one line covers messages from its whole life.
    testing::internal::CaptureStderr();
    EventStream events;
    int status = 0;
    {
        sdl::SdlPlatform platform;
        // The refusal comes before launch, but the application was already handed over and must be
        // deleted all the same.
        status = runApplication(platform, GameApp::identity(), new ProbeApp(probe), events, RunSettings{});
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(probe.launched);
    EXPECT_TRUE(probe.destroyed);
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_NE(err.find("xvfb-run"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    eng::Director::reset();
}

TEST(DesktopNoDisplay, UnusableVideoDriverSaysHowToRunHeadless)
{
    ScopedEnv video("SDL_VIDEODRIVER", "no-such-video-driver");
    expectNoDisplayRefusal();
}

// SDL would quietly pick its invisible off-screen driver here and run for ever.
TEST(DesktopNoDisplay, NoDisplayVariableSaysHowToRunHeadless)
{
    // A null value unsets the variable. All three must be absent: a driver named in the first, or
    // a display named in either of the others, would be a reason to open a window.
    ScopedEnv video("SDL_VIDEODRIVER", nullptr), x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    expectNoDisplayRefusal();
}

} // namespace
