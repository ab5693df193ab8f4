// Timers: interval, repeat count, first delay, restart, once; posted functions.
#include "core_support.h"

#include <atomic>
#include <thread>

#include "engine/core/Scheduler.h"
#include "support/TestNames.h"

using namespace eng;
using namespace coretest;

// Drives the engine's scheduler in fixed frames of 1/60 s and compares the frames in which
// callbacks ran with the expected ones. A test registers a callback through a node, or directly on
// the director's scheduler, then calls step(), which is the point where due timers and posted
// functions run. Callbacks write into locals of the test through reference captures, and a shared
// frame counter tells them which frame is being stepped. Most timing checks turn seconds into
// frames, so 0.5 s is 30 frames. The last tests post functions from other threads and rely on
// these running only inside step().
class CoreTimer : public CoreTest {
protected:
    // The frames (1-based from now) in which the node's timer "t" fired.
    std::vector<int> firedFrames(Node* n, float interval, unsigned repeat, float delay, int frames)
    {
        // The callback keeps references to these locals, so once this method has returned no
        // further frame may be stepped while "t" is still scheduled.
        std::vector<int> fired;
        // Stays 0 until the loop starts, so a call made during schedule() itself would show up as
        // frame 0.
        int frame = 0;
        n->schedule([&](float) { fired.push_back(frame); }, "t", interval, repeat, delay);
        // The loop counts in the captured variable itself, so the callback reads the number of the
        // frame that is running it.
        for (frame = 1; frame <= frames; ++frame)
            step(1);
        return fired;
    }
};

// One table row: the arguments for schedule(), how many frames to step, and the frames in which
// the callback must run. A delay of -1 means no separate first delay, so the first call comes
// after one interval.
struct TimerCase {
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> fired;
};

// Joins the timer fixture with gtest's parameter interface, which TEST_P needs for GetParam().
class CoreTimerTable : public CoreTimer, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(CoreTimerTable, FiresInTheExpectedFrames)
{
    const auto& c = GetParam();
    auto n = runningNode();
    EXPECT_EQ(firedFrames(n, c.interval, c.repeat, c.delay, c.frames), c.fired);
    // A timer with a finite repeat count must drop its key after its last call, so every such row
    // steps past that call: repeat 2 at 0.5 s ends in frame 90 of 200.
    EXPECT_EQ(n->isScheduled("t"), c.repeat == Node::kRepeatForever);
}

// Due times count from the moment of scheduling as delay plus a multiple of the interval, and a
// call runs in the first frame that reaches its due time. With delay 0.21 s and interval 0.5 s the
// calls are due at 0.21, 0.71 and 1.21 s, which is 12.6, 42.6 and 72.6 frames, hence 13, 43 and
// 73. With delay 0 and interval 1 s the second call is due at 1 s, so it comes in frame 60 and not
// 61.
INSTANTIATE_TEST_SUITE_P(Table, CoreTimerTable,
                         ::testing::Values(
                             // every second for ever
                             TimerCase{1.0f, Node::kRepeatForever, -1, 180, {60, 120, 180}},
                             // repeat 2 = three calls
                             TimerCase{0.5f, 2, -1, 200, {30, 60, 90}},
                             // repeat 0 = one call
                             TimerCase{0.5f, 0, -1, 200, {30}},
                             // first delay replaces the first interval
                             TimerCase{0.5f, 2, 0.21f, 200, {13, 43, 73}},
                             // delay 0: first call in the first frame, then every interval from the scheduling time
                             TimerCase{1.0f, 1, 0.0f, 200, {1, 60}},
                             // interval 0 = every frame
                             TimerCase{0.0f, 3, -1, 10, {1, 2, 3, 4}},
                             TimerCase{0.0f, Node::kRepeatForever, -1, 5, {1, 2, 3, 4, 5}},
                             // an interval shorter than a frame still fires at most once a frame
                             TimerCase{0.001f, 4, -1, 10, {1, 2, 3, 4, 5}}),
                         [](const ::testing::TestParamInfo<TimerCase>& info) {
                             // Names must be unique within the suite. Two rows share interval 0.5
                             // and repeat 2 and differ only in the delay, so the delay suffix
                             // keeps them apart.
                             const TimerCase& c = info.param;
                             const std::string repeat = c.repeat == Node::kRepeatForever
                                                            ? "RepeatForever"
                                                            : "Repeat" + std::to_string(c.repeat);
                             const std::string delay = c.delay < 0 ? "" : "_Delay" + vtest::number(c.delay) + "s";
                             return "Every" + vtest::number(c.interval) + "s_" + repeat + delay;
                         });

TEST_F(CoreTimer, AtMostOncePerFrameEvenWithALongFrame)
{
    auto n = runningNode();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "t", 0.1f);
    // One frame of 0.55 s spans five periods of 0.1 s, yet the missed periods must not be made up
    // by extra calls in that frame.
    step(1, 0.55f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoreTimer, ScheduleOnceFiresOnceAfterTheDelay)
{
    auto n = runningNode();
    std::vector<int> fired;
    int frame = 0;
    // 0.21 s is 12.6 frames, so the call falls in frame 13. The other 87 frames would reveal a
    // repeat.
    n->scheduleOnce([&](float) { fired.push_back(frame); }, 0.21f, "once");
    EXPECT_TRUE(n->isScheduled("once"));
    for (frame = 1; frame <= 100; ++frame)
        step(1);
    EXPECT_EQ(fired, (std::vector<int>{13}));
    // The key is released after the single call, with no unschedule() needed.
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(CoreTimer, ReschedulingARunningKeyRestartsItWithTheNewSettings)
{
    auto n = runningNode();
    std::vector<std::string> calls;
    n->schedule([&](float) { calls.push_back("old"); }, "t", 1.0f);
    // Stops 10 frames short of the first timer's 60, so a leftover period would fire early in the
    // next block.
    step(50);
    n->schedule([&](float) { calls.push_back("new"); }, "t", 0.5f, 1);
    // The new interval of 0.5 s is 30 frames counted from the second schedule() call; 29 frames
    // end just before it.
    step(29);
    EXPECT_TRUE(calls.empty()); // restarted: the old 1 s period does not carry over
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
    // Repeat 1 means two calls in all. The second is due 30 frames after the first, and the
    // remaining 70 frames would show a third one or a surviving old timer.
    step(100);
    EXPECT_EQ(calls, (std::vector<std::string>{"new", "new"}));
}

TEST_F(CoreTimer, UnscheduleFromInsideTheTimerItself)
{
    auto n = runningNode();
    int calls = 0;
    // Interval 0 calls back in every frame, so without the unschedule() ten frames would give ten
    // calls. The timer is removed while its own callback is still executing, which the scheduler
    // has to survive.
    n->schedule(
        [&](float) {
            if (++calls == 3)
                n->unschedule("t");
        },
        "t", 0);
    step(10);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(n->isScheduled("t"));
}

TEST_F(CoreTimer, RescheduleFromInsideTheTimerItself)
{
    auto n = runningNode();
    std::vector<int> fired;
    int frame = 0;
    // A chain: each call schedules the next, with captures that must survive.
    std::function<void(float)> next = [&](float) {
        // 0.1 s is 6 frames and each link counts from the call that made it, giving 6, 12 and 18.
        // The key "chain" is reused while its timer is finishing, so ending the old timer must not
        // delete the new one.
        fired.push_back(frame);
        if (fired.size() < 3)
            n->scheduleOnce(next, 0.1f, "chain");
    };
    n->scheduleOnce(next, 0.1f, "chain");
    for (frame = 1; frame <= 60; ++frame)
        step(1);
    EXPECT_EQ(fired, (std::vector<int>{6, 12, 18}));

    // Rescheduling a repeating timer with a new callback while the old one runs.
    std::vector<std::string> calls;
    // Captured by copy, so the string lives inside the callback object. Reading it after the inner
    // schedule() would touch freed memory if replacing the timer destroyed the running callback.
    std::string captured = "first";
    n->schedule(
        [&, captured](float) {
            calls.push_back(captured);
            n->schedule([&](float) { calls.push_back("second"); }, "swap", 0);
            calls.push_back(captured); // still valid: the running callback was kept alive
        },
        "swap", 0);
    // Frame 1 runs the old callback, which logs "first" twice. The replacement does not run in
    // that same frame and logs "second" in frame 2.
    step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "second"}));
}

TEST_F(CoreTimer, TimersTickOnlyWhileTheNodeIsRunning)
{
    scene_ = runScene();
    // Has no parent yet, so it is not running and its timer collects no time.
    auto n = Node::create();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "t", 0.5f);
    step(100);
    EXPECT_EQ(calls, 0);
    scene_->addChild(n);
    // The full 30 frames of 0.5 s are needed after addChild(): the 100 frames spent outside the
    // scene do not count towards the interval.
    step(30);
    EXPECT_EQ(calls, 1);
    // Passing false keeps the node's timers. They stand still outside the scene but stay
    // registered, which the final isScheduled() check confirms.
    n->removeFromParentAndCleanup(false);
    step(100);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(n->isScheduled("t"));
}

namespace {
// Counts the calls of update() and keeps the last time step, so a test can see both how often it
// ran and what it was given.
class Ticker : public Node {
public:
    void update(float dt) override
    {
        ++updates;
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0;
};
} // namespace

TEST_F(CoreTimer, ScheduleUpdateCallsUpdateEveryFrame)
{
    scene_ = runScene();
    auto t = makeRef<Ticker>();
    scene_->addChild(t);
    t->scheduleUpdate();
    step(4);
    EXPECT_EQ(t->updates, 4);
    EXPECT_FLOAT_EQ(t->lastDt, kDt);
    t->unscheduleUpdate();
    // The count must stay at 4 over these frames, which shows that unscheduleUpdate() took effect.
    step(4);
    EXPECT_EQ(t->updates, 4);
}

TEST_F(CoreTimer, UnscheduleAllCallbacksStopsEveryTimerOfTheNode)
{
    auto n = runningNode(), other = runningNode();
    int mine = 0, theirs = 0;
    n->schedule([&](float) { ++mine; }, "a");
    n->schedule([&](float) { ++mine; }, "b", 0.1f);
    // Uses the key "a" like the first node. Keys belong to a node, so clearing one node must leave
    // the other's timer of the same name running in all 10 frames.
    other->schedule([&](float) { ++theirs; }, "a");
    n->unscheduleAllCallbacks();
    step(10);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 10);
}

TEST_F(CoreTimer, EngineWideTimersHaveNoOwner)
{
    int calls = 0;
    auto* s = director()->getScheduler();
    // A null target ties the timer to no node, so it is looked up and removed by null plus its
    // key. 0.05 s is 3 frames, so 6 frames give 2 calls.
    s->schedule(
        nullptr, "global", [&](float) { ++calls; }, 0.05f, Scheduler::kRepeatForever, -1);
    step(6);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(s->isScheduled(nullptr, "global"));
    s->unschedule(nullptr, "global");
    step(6);
    EXPECT_EQ(calls, 2);
}

TEST_F(CoreTimer, TimerMadeInsideATimerStartsNextFrame)
{
    auto n = runningNode();
    std::vector<int> inner;
    int frame = 0;
    // The outer timer has delay 0 and runs in frame 1. The inner one has interval 0 and repeat 1,
    // so it makes two calls, in frames 2 and 3; starting in the frame that made it would give 1
    // and 2.
    n->scheduleOnce([&](float) { n->schedule([&](float) { inner.push_back(frame); }, "inner", 0, 1); }, 0, "outer");
    for (frame = 1; frame <= 5; ++frame)
        step(1);
    EXPECT_EQ(inner, (std::vector<int>{2, 3}));
}

// A timer restarted by another timer's callback starts afresh next frame, like a new one,
// whether it comes before or after the restarting timer in the scheduler's list.
TEST_F(CoreTimer, TimerRestartedByAnotherTimerStartsNextFrameWhereverItIs)
{
    // Runs both orders, because a scheduler walking its list could still reach a restarted timer
    // in the same frame when it stands after the restarter, and not when it stands before.
    for (const bool restartedComesFirst : {true, false}) {
        SCOPED_TRACE(restartedComesFirst ? "restarted timer first" : "restarted timer last");
        auto n = runningNode();
        std::vector<int> fired;
        int frame = 0;
        auto restarted = [&](float) { fired.push_back(frame); };
        auto restarter = [&](float) { n->schedule(restarted, "restarted", 0.05f, 0); };
        // Its 10 s period is 600 frames, so within the 10 frames stepped it can fire only because
        // of the restart. Scheduling it here or below decides its place in the list.
        if (restartedComesFirst)
            n->schedule(restarted, "restarted", 10.0f);
        n->scheduleOnce(restarter, 0, "restarter");
        if (!restartedComesFirst)
            n->schedule(restarted, "restarted", 10.0f);
        for (frame = 1; frame <= 10; ++frame)
            step(1);
        // Restarted in frame 1: three frames of 1/60 s from frame 2 on.
        EXPECT_EQ(fired, (std::vector<int>{4}));
        n->removeFromParent();
    }
}

// Posted functions ---------------------------------------------------------------

TEST_F(CoreTimer, FunctionsPostedFromAnotherThreadRunOnTheNextFrameInOrder)
{
    runScene();
    std::vector<int> ran;
    std::atomic<bool> posted{false};
    std::thread worker([&] {
        // The loop index is captured by value, since the function runs long after the loop has
        // moved on.
        for (int i = 0; i < 100; ++i)
            director()->getScheduler()->postToEngineThread([&ran, i] { ran.push_back(i); });
        posted = true;
    });
    // Joining first makes sure that all 100 functions are queued, and that an empty list
    // afterwards means none ran on the worker thread.
    worker.join();
    ASSERT_TRUE(posted);
    EXPECT_TRUE(ran.empty());
    step(1);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ran[i], i);
}

TEST_F(CoreTimer, ManyThreadsPostingAtOnceLoseNothing)
{
    // Atomic because the workers write it while the main thread polls it. The plain counter below
    // needs no lock, as the posted functions run on the thread that steps the frames.
    std::atomic<int> sum{0};
    int ran = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                director()->getScheduler()->postToEngineThread([&] { ++ran; });
            ++sum;
        });
    // Frames run while the workers post.
    while (sum < 4)
        step(1);
    for (auto& w : workers)
        w.join();
    // Functions posted after the last frame of the loop took its share are still waiting, and one
    // more frame runs them. The total is 4 workers times 250 posts.
    step(1);
    EXPECT_EQ(ran, 1000);
}

TEST_F(CoreTimer, AFunctionPostedByAPostedFunctionWaitsForTheNextFrame)
{
    std::vector<int> ran;
    auto* s = director()->getScheduler();
    // The inner post happens while the queue is being worked off. Holding it back for the next
    // frame means a function that keeps posting itself cannot stop a frame from ending.
    s->postToEngineThread([&] {
        ran.push_back(1);
        s->postToEngineThread([&] { ran.push_back(2); });
    });
    step(1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    step(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}
