// Frame order, scene changes, stopped animation, reset, view mapping, end.
#include "core_support.h"

#include "engine/core/Action.h"
#include "engine/core/Clock.h"
#include "engine/core/Events.h"
#include "engine/render/DrawList.h"
#include "support/TestNames.h"

using namespace eng;
using namespace coretest;

// The fixture adds nothing to CoreTest; it gives these tests their own suite name and, through
// CoreTest, the log, the step and touch helpers and the director.
class CoreDirector : public CoreTest {};

TEST_F(CoreDirector, OneFrameRunsInputPostedTimersActionsThenTheSceneChange)
{
    auto first = ProbeScene::make(&log, "first");
    director()->runWithScene(first);
    step(1);
    // Dropping the first scene's entry leaves in the log just what the one measured frame does.
    log.clear();

    auto l = TouchListener::create();
    l->onTouchBegin = [&](Touch*, Event*) {
        log.push_back("input");
        return false;
    };
    director()->getInputDispatcher()->addFixedListener(l, -1);
    director()->onSceneStarted = [&](Scene*) { log.push_back("started"); };
    // Requested in reverse order of how they must run.
    director()->replaceScene(ProbeScene::make(&log, "second"));
    // The action and the timer belong to the old scene, so finding them before first.exit also
    // proves that a scene about to be replaced still gets its full frame.
    first->runAction(CallFunc::create([&] { log.push_back("action"); }));
    first->scheduleOnce([&](float) { log.push_back("timer"); }, 0, "t");
    director()->getScheduler()->postToEngineThread([&] { log.push_back("posted"); });
    touch(TouchPhase::Began, 1, 1);
    step(1);
    // The old scene leaves before the new one enters, and the hook is called last, after the new
    // scene's entry.
    EXPECT_EQ(
        log, (std::vector<std::string>{"input", "posted", "timer", "action", "first.exit", "second.enter", "started"}));
}

TEST_F(CoreDirector, RunWithSceneTakesEffectAtTheEndOfTheNextFrame)
{
    Scene* started = nullptr;
    director()->onSceneStarted = [&](Scene* s) { started = s; };
    auto s = ProbeScene::make(&log, "s");
    director()->runWithScene(s);
    // The request only fills the pending slot; the running slot stays null until a frame has been
    // stepped.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getPendingScene(), s.get());
    step(1);
    EXPECT_EQ(director()->getRunningScene(), s.get());
    EXPECT_EQ(started, s.get());
    EXPECT_TRUE(s->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"s.enter"}));
}

TEST_F(CoreDirector, ReplacedSceneExitsStopsItsListenersAndTimersAndIsReleased)
{
    bool oldGone = false;
    int oldTimer = 0, oldTouches = 0;
    // Held outside the block so that the listener outlives its node and can still be asked whether
    // it is registered.
    RefPtr<TouchListener> keptListener;
    {
        // The block ends the test's own references to the scene and its child. From then on the
        // engine alone keeps them, so oldGone shows whether the change let go of the scene.
        auto old = ProbeScene::make(&log, "old", &oldGone);
        director()->runWithScene(old);
        step(1);
        auto child = ProbeNode::make(&log, "child");
        old->addChild(child);
        // An interval of 0 fires once a frame, which makes oldTimer a count of the frames the old
        // scene lived through: two before the request and a third in the frame of the change.
        child->schedule([&](float) { ++oldTimer; }, "t", 0);
        keptListener = TouchListener::create();
        keptListener->onTouchBegin = [&](Touch*, Event*) {
            ++oldTouches;
            return false;
        };
        director()->getInputDispatcher()->addNodeListener(keptListener, child);
    }
    step(2);
    EXPECT_EQ(oldTimer, 2);
    auto next = ProbeScene::make(&log, "next");
    director()->replaceScene(next);
    step(1);
    EXPECT_EQ(oldTimer, 3); // the old scene's timers still ran in the frame of the change
    EXPECT_TRUE(oldGone);
    EXPECT_FALSE(keptListener->isRegistered()); // its node went with the scene
    // The child enters after its scene because it is added to one already running; on the way out
    // the child leaves before its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"old.enter", "child.enter", "child.exit", "old.exit", "next.enter"}));
    touch(TouchPhase::Began, 1, 1);
    step(5);
    EXPECT_EQ(oldTimer, 3);
    EXPECT_EQ(oldTouches, 0);
}

TEST_F(CoreDirector, KeptOldSceneGetsNoEventsOrTimersAfterTheChange)
{
    // The test keeps its reference to the old scene, so the nodes stay alive after the change.
    // Silence must then come from the scene no longer running, not from its destruction.
    auto old = runScene();
    auto n = Node::create();
    old->addChild(n);
    int timer = 0, touches = 0;
    n->schedule([&](float) { ++timer; }, "t", 0);
    auto l = TouchListener::create();
    l->onTouchBegin = [&](Touch*, Event*) {
        ++touches;
        return false;
    };
    director()->getInputDispatcher()->addNodeListener(l, n);
    director()->replaceScene(Scene::create());
    step(1);
    // The frame of the change still ran the old timer, so the count starts again here.
    timer = 0;
    touch(TouchPhase::Began, 1, 1);
    step(3);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(touches, 0);
    EXPECT_FALSE(old->isRunning());
}

TEST_F(CoreDirector, TimeAndFrameCountAdvanceWithTheFrames)
{
    EXPECT_EQ(director()->frameCount(), 0u);
    step(3);
    step(2, 0.1f);
    EXPECT_EQ(director()->frameCount(), 5u);
    // With kDt at a sixtieth of a second this is 3/60 + 2 x 0.1 = 0.25 seconds: the total adds up
    // the steps' own lengths, not a fixed length per frame.
    EXPECT_NEAR(director()->totalTime(), 3 * kDt + 0.2, 1e-6);
}

TEST_F(CoreDirector, StoppedAnimationRunsOnlyInputAndPostedFunctions)
{
    auto scene = runScene();
    auto n = Node::create();
    scene->addChild(n);
    int timer = 0, touches = 0, posted = 0;
    n->schedule([&](float) { ++timer; }, "t", 0);
    n->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    auto l = TouchListener::create();
    l->onTouchBegin = [&](Touch*, Event*) {
        ++touches;
        return false;
    };
    director()->getInputDispatcher()->addFixedListener(l, 1);
    // Starting the scene has already used up frames, so the later check compares with this count
    // and not with zero.
    unsigned long frames = director()->frameCount();

    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    auto next = Scene::create();
    // A change requested while animation is stopped stays pending through all ten steps and is
    // carried out by the first frame after the restart.
    director()->replaceScene(next);
    director()->getScheduler()->postToEngineThread([&] { ++posted; });
    touch(TouchPhase::Began, 1, 1);
    step(10);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    EXPECT_EQ(director()->getRunningScene(), scene.get());
    EXPECT_EQ(director()->frameCount(), frames);

    director()->startAnimation();
    step(1);
    EXPECT_EQ(timer, 1);
    // The move covers 60 units in 0.1 seconds, six frames, so one frame gives 10. Had the ten
    // stopped steps counted, the node would already be at 60.
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    // The timer and the move of the old scene ran in this same frame, before the change at its
    // end.
    EXPECT_EQ(director()->getRunningScene(), next.get());
}

TEST_F(CoreDirector, FixedClockAdvancesWithTheFrames)
{
    clockFix(1000000);
    step(60);
    // Sixty frames make one second. The next thirty bring the time to 1.5 seconds, which still
    // reads as 1000001 because the clock gives whole seconds; the fraction is kept, so thirty more
    // reach 1000002.
    EXPECT_EQ(clockNow(), 1000001);
    step(30);
    EXPECT_EQ(clockNow(), 1000001);
    step(30);
    EXPECT_EQ(clockNow(), 1000002);
    // Undoes clockFix, so that the fixed time is not carried into whatever runs next.
    clockUnfix();
}

TEST_F(CoreDirector, ResetDropsEverythingAndRestoresDefaults)
{
    // The test holds on to this scene so that its running actions can still be counted after the
    // reset has dropped it.
    auto s = ProbeScene::make(&log, "s");
    director()->runWithScene(s);
    step(1);
    director()->replaceScene(ProbeScene::make(&log, "pending"));
    s->schedule([](float) {}, "t", 1);
    s->runAction(MoveBy::create(1, Vec2(1, 1)));
    director()->getInputDispatcher()->addFixedListener(KeyListener::create(), 1);
    int posted = 0;
    director()->getScheduler()->postToEngineThread([&] { ++posted; });
    touch(TouchPhase::Began, 1, 1);
    // The view and design sizes differ from the defaults and from one another, so a value the
    // reset forgot would show in the size checks below.
    director()->createView("v", Size(960, 1600));
    director()->setDesignSize(320, 480, DesignPolicy::Stretch);
    director()->stopAnimation();
    director()->end();
    director()->onSceneStarted = [](Scene*) {};

    Director::reset();
    // The running scene gets a proper exit, while the pending one is dropped without ever
    // entering.
    EXPECT_EQ(log, (std::vector<std::string>{"s.enter", "s.exit"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getPendingScene(), nullptr);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(director()->getActionManager()->targetCount(), 0u);
    EXPECT_EQ(director()->getInputDispatcher()->listenerCount(), 0u);
    EXPECT_EQ(director()->queuedInputCount(), 0u);
    EXPECT_EQ(director()->frameCount(), 0u);
    EXPECT_EQ(director()->totalTime(), 0.0);
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(director()->isEndRequested());
    EXPECT_FALSE(director()->hasView());
    EXPECT_EQ(director()->getFrameSize(), Size(480, 800));
    EXPECT_EQ(director()->getDesignSize(), Size(480, 800));
    EXPECT_FALSE(static_cast<bool>(director()->onSceneStarted));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
    // A function posted before the reset must be gone from the queue, not merely late, so one more
    // frame is run before looking at the count.
    step(1);
    EXPECT_EQ(posted, 0);
}

TEST_F(CoreDirector, EndOnlySetsTheFlag)
{
    auto s = runScene();
    director()->end();
    EXPECT_TRUE(director()->isEndRequested());
    step(1); // the platform loop decides to stop; the director keeps working
    EXPECT_EQ(director()->getRunningScene(), s.get());
}

TEST_F(CoreDirector, DefaultsAndView)
{
    EXPECT_FALSE(director()->hasView());
    // The design size the engine tests run with (tests/environment/EngineServices.cpp).
    EXPECT_EQ(director()->getFrameSize(), Size(480, 800));
    EXPECT_EQ(director()->getDesignSize(), Size(480, 800));
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    director()->createView("Varnel", Size(720, 1280));
    EXPECT_TRUE(director()->hasView());
    EXPECT_EQ(director()->viewName(), "Varnel");
    EXPECT_EQ(director()->getFrameSize(), Size(720, 1280));
    // A view changes the frame size alone; the window size the game lays itself out by remains the
    // design size.
    EXPECT_EQ(director()->getWinSize(), Size(480, 800));
}

TEST_F(CoreDirector, TheDefaultViewSizeIsTheApplicationsAndResetReturnsToIt)
{
    // The default view size survives a reset, as the end of this test shows, so it has to be put
    // back by hand or later tests would start at 300 x 500.
    const Size saved = director()->getDefaultViewSize();
    director()->setDefaultViewSize(Size(600, 1000));
    EXPECT_EQ(director()->getFrameSize(), Size(600, 1000)) << "a director without a view follows at once";
    EXPECT_EQ(director()->getDesignSize(), Size(600, 1000));
    director()->createView("v", Size(720, 1280));
    // The new default is stored although the view hides it for now; the reset below drops the view
    // and brings it out.
    director()->setDefaultViewSize(Size(300, 500));
    EXPECT_EQ(director()->getFrameSize(), Size(720, 1280)) << "a view keeps its own size";
    // One side of zero is enough to make the size empty, whatever the other side is.
    director()->setDefaultViewSize(Size(0, 10));
    EXPECT_EQ(director()->getDefaultViewSize(), Size(300, 500)) << "an empty size is ignored";
    Director::reset();
    EXPECT_EQ(director()->getFrameSize(), Size(300, 500));
    EXPECT_EQ(director()->getDesignSize(), Size(300, 500));
    director()->setDefaultViewSize(saved);
}

// One row of the mapping table. The pixel is counted from the top left corner of the frame, the
// design point from the bottom left of the design area, so pixel 0, 0 of an unscaled frame is
// design point 0, 800.
struct MapCase {
    Size frame;
    Vec2 pixel, design;
};

class CoreFrameToDesign : public CoreTest, public ::testing::WithParamInterface<MapCase> {};

// A frame of the design's proportions is stretched, any other letterboxed: 720 x 1280 puts the
// design on 720 x 1200 from row 40, 800 x 600 on 360 x 600 from column 220, 1280 x 720 on
// 432 x 720 from column 424; a pixel on a bar lands outside the design area.
TEST_P(CoreFrameToDesign, StretchesOrLetterboxesAndFlipsY)
{
    const auto& c = GetParam();
    director()->createView("v", c.frame);
    director()->setDesignSize(480, 800, DesignPolicy::Stretch);
    // For 720 x 1280 the scale is 1.5 and the bar 40 rows: pixel 360, 340 gives x = 360 / 1.5 =
    // 240 and y = 800 - (340 - 40) / 1.5 = 600. Pixel 0, 10 lies on the bar and gives 800 + 30 /
    // 1.5 = 820, which is not clamped to the design area.
    Vec2 got = director()->frameToDesign(c.pixel);
    EXPECT_NEAR(got.x, c.design.x, 1e-3);
    EXPECT_NEAR(got.y, c.design.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoreFrameToDesign,
    ::testing::Values(MapCase{{480, 800}, {0, 0}, {0, 800}}, MapCase{{480, 800}, {100, 700}, {100, 100}},
                      MapCase{{960, 1600}, {0, 0}, {0, 800}}, MapCase{{960, 1600}, {960, 1600}, {480, 0}},
                      MapCase{{960, 1600}, {480, 400}, {240, 600}}, MapCase{{482, 800}, {241, 0}, {240, 800}},
                      MapCase{{720, 1280}, {360, 340}, {240, 600}}, MapCase{{720, 1280}, {0, 10}, {0, 820}},
                      MapCase{{800, 600}, {400, 150}, {240, 600}}, MapCase{{800, 600}, {200, 150}, {-80.0f / 3, 600}},
                      MapCase{{1280, 720}, {424, 720}, {0, 0}}, MapCase{{1280, 720}, {856, 0}, {480, 800}}),
    [](const ::testing::TestParamInfo<MapCase>& info) {
        // GoogleTest wants a unique name for each row, made of letters, digits and underscores.
        // The name is built from frame and pixel, so two rows sharing both would collide.
        const MapCase& c = info.param;
        return "Frame" + vtest::number(c.frame.width) + "x" + vtest::number(c.frame.height) + "_Pixel" +
               vtest::number(c.pixel.x) + "x" + vtest::number(c.pixel.y);
    });

TEST_F(CoreDirector, BuildDrawListVisitsTheRunningScene)
{
    DrawList list;
    director()->buildDrawList(list);
    // With no running scene the list is simply empty. A bare scene adds no item of its own either,
    // which is why one coloured layer later gives a size of exactly 1.
    EXPECT_EQ(list.size(), 0u);
    auto s = runScene();
    s->addChild(LayerColor::create(Color4B(10, 20, 30, 40)));
    director()->buildDrawList(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].kind, DrawItem::Kind::Rect);
    EXPECT_EQ(list.items()[0].color, Color4B(10, 20, 30, 40));
    // A colour layer made without a size covers the design area, so its corner opposite the origin
    // is 480, 800.
    EXPECT_EQ(list.items()[0].corners[2], Vec2(480, 800));
    director()->buildDrawList(list); // rebuilt, not appended
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(CoreDirector, InputQueuedByAHandlerWaitsForTheNextFrame)
{
    runScene();
    int began = 0;
    auto l = TouchListener::create();
    l->onTouchBegin = [&](Touch*, Event*) {
        // Only the first call queues another touch; without this condition the handler would feed
        // itself a new one in each frame.
        if (++began == 1)
            touch(TouchPhase::Began, 2, 2);
        return false;
    };
    director()->getInputDispatcher()->addFixedListener(l, 1);
    touch(TouchPhase::Began, 1, 1);
    step(1);
    // The new touch is queued while the frame is handing out input, yet it is not handed out in
    // that same frame, so a handler that queues input cannot keep a frame from ending.
    EXPECT_EQ(began, 1);
    step(1);
    EXPECT_EQ(began, 2);
}

TEST_F(CoreDirector, TheViewTitleFollowsTheGameAndTellsTheWindowOfEachChange)
{
    Director* d = Director::getInstance();
    d->createView("Varnel", Size(480, 800));
    EXPECT_EQ(d->viewTitle(), "Varnel");
    std::vector<std::string> told;
    d->onViewTitleChanged = [&told](const std::string& t) { told.push_back(t); };
    d->setViewTitle("Varnel \u2014 Deal #7");
    // Setting the title it already has is no change, so the hook is not called a second time.
    d->setViewTitle("Varnel \u2014 Deal #7");
    d->setViewTitle("Varnel");
    EXPECT_EQ(told, (std::vector<std::string>{"Varnel \u2014 Deal #7", "Varnel"})) << "one call a change";
    // Leaves a title other than the view's name and a hook in place, so that the reset has both to
    // clear.
    d->setViewTitle("Varnel \u2014 Deal #8");
    // The pointer d is used again afterwards: the test relies on the reset restoring the director
    // in place, not replacing the object.
    Director::reset();
    EXPECT_EQ(d->viewTitle(), "");
    EXPECT_FALSE(d->onViewTitleChanged) << "the window's hook does not outlive a reset";
}
