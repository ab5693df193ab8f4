// The "something changed" mark the window platform draws by, and how long it may rest: every
// change to what draws marks the frame, frames in which nothing changes leave it clear, and
// the scheduler says when its next timer fires.
#include "core_support.h"

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/FrameChange.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "support/TestNames.h"

using namespace eng;
using namespace coretest;

namespace {

// One row of the table: the name becomes part of the test name, and the change is handed the
// running node together with its parent, since a node can also be removed from the parent's side.
struct ChangeCase {
    const char* name;
    std::function<void(Node& node, Node& parent)> change;
};

std::vector<ChangeCase> changes()
{
    // The drawing order row sets the order the node already has and must mark the frame all the
    // same. Removal by tag finds the node through the tag 5 that the test gives it.
    return {
        {"position", [](Node& n, Node&) { n.setPosition(3, 4); }},
        {"anchor", [](Node& n, Node&) { n.setAnchorPoint(Vec2(1, 1)); }},
        {"content size", [](Node& n, Node&) { n.setContentSize(Size(9, 9)); }},
        {"scale", [](Node& n, Node&) { n.setScaleX(2); }},
        {"rotation", [](Node& n, Node&) { n.setRotation(45); }},
        {"visibility", [](Node& n, Node&) { n.setVisible(false); }},
        {"opacity", [](Node& n, Node&) { n.setOpacity(10); }},
        {"colour",
         [](Node& n, Node&) {
             n.setColor(Color3B{1, 2, 3});
         }},
        {"cascade", [](Node& n, Node&) { n.setCascadeOpacityEnabled(true); }},
        {"drawing order", [](Node& n, Node&) { n.setLocalZOrder(n.getLocalZOrder()); }},
        {"child added", [](Node& n, Node&) { n.addChild(Node::create()); }},
        {"removed from its parent", [](Node& n, Node&) { n.removeFromParent(); }},
        {"children removed by tag", [](Node&, Node& p) { p.removeChildrenByTag(5); }},
    };
}

class FrameChangeByNode : public CoreTest, public ::testing::WithParamInterface<ChangeCase> {};

} // namespace

TEST_P(FrameChangeByNode, EveryChangeToWhatDrawsMarksTheFrame)
{
    auto node = runningNode();
    node->setTag(5);
    step(2); // the scene change is drawn
    // Taking returns the mark and clears it, so the quiet frames that follow start from a clear
    // one.
    FrameChange::take();
    step(3);
    ASSERT_FALSE(FrameChange::isMarked()) << "frames that change nothing leave it clear";
    // No frame is stepped after the change: the call itself has to set the mark.
    GetParam().change(*node, *scene_);
    EXPECT_TRUE(FrameChange::take());
    EXPECT_FALSE(FrameChange::isMarked()) << "taking it clears it";
}

// The row names contain spaces, which GoogleTest does not accept in a test name, so they are
// turned into identifiers.
INSTANTIATE_TEST_SUITE_P(Changes, FrameChangeByNode, ::testing::ValuesIn(changes()),
                         [](const auto& info) { return vtest::identifier(info.param.name); });

class FrameChangeTest : public CoreTest {
protected:
    // Whether stepping one frame marked the frame changed.
    bool stepMarks()
    {
        // Throws away any mark left from earlier calls, so the answer speaks for this one frame
        // alone.
        FrameChange::take();
        step(1);
        return FrameChange::take();
    }
};

TEST_F(FrameChangeTest, ARunningActionMarksEveryFrameUntilItEnds)
{
    auto node = runningNode();
    // The delay and the move last 0.1 seconds each, together 0.2 seconds or twelve frames of a
    // sixtieth, which is the count expected below.
    node->runAction(Sequence::create({DelayTime::create(0.1f), MoveBy::create(0.1f, Vec2(10, 0))}));
    int marked = 0;
    for (int i = 0; i < 12; ++i)
        marked += stepMarks();
    EXPECT_EQ(marked, 12) << "a delay inside a running action counts as well";
    // Two frames go by unmeasured, so an end that float rounding pushes one frame back does not
    // upset the check.
    step(2);
    EXPECT_FALSE(stepMarks());
}

TEST_F(FrameChangeTest, ATimerMarksOnlyWhenItChangesANode)
{
    auto node = runningNode();
    int polls = 0;
    node->schedule([&](float) { ++polls; }, "poll", 0);
    // The poll runs in both frames but touches no node, so running a timer is not a change in
    // itself.
    EXPECT_FALSE(stepMarks());
    EXPECT_FALSE(stepMarks());
    EXPECT_EQ(polls, 2);
    auto label = Label::createWithSystemFont("0", "Helvetica", 20);
    scene_->addChild(label);
    int ticks = 0;
    label->schedule([&](float) { label->setString(std::to_string(++ticks)); }, "clock", 1.0f);
    // Takes up the mark made by adding the label. The clock timer starts counting here too, so its
    // ticks after one and two seconds both fall within the 120 frames measured next.
    step(1);
    int marked = 0;
    for (int i = 0; i < 120; ++i)
        marked += stepMarks();
    EXPECT_EQ(marked, 2) << "the clock label's two ticks";
    label->setString(label->getString());
    EXPECT_FALSE(FrameChange::isMarked()) << "the same text is no change";
}

TEST_F(FrameChangeTest, SceneChangesInputAndTheViewMarkTheFrame)
{
    runScene();
    EXPECT_FALSE(stepMarks());
    director()->replaceScene(Scene::create());
    // The mark from the request is dropped when stepMarks begins, so this one has to come from the
    // scene change inside the frame.
    EXPECT_TRUE(stepMarks());
    touch(TouchPhase::Began, 10, 10);
    // No listener is registered, yet the frame that handles the touch is marked; the one after it
    // is clear again.
    EXPECT_TRUE(stepMarks());
    EXPECT_FALSE(stepMarks());
    FrameChange::take();
    director()->setFrameSize(Size(600, 900));
    // A new frame size marks at once, without a frame being stepped.
    EXPECT_TRUE(FrameChange::take());
}

TEST_F(FrameChangeTest, NodeTypesMarkWhatOnlyTheyDraw)
{
    scene_ = runScene();
    auto bar = ProgressTimer::create(Sprite::create());
    auto sprite = Sprite::create();
    scene_->addChild(bar);
    scene_->addChild(sprite);
    step(1);
    // Clears what adding the two nodes marked, so the checks below see nothing but the percentage
    // and the flip.
    FrameChange::take();
    bar->setPercentage(40);
    EXPECT_TRUE(FrameChange::take());
    sprite->setFlippedX(true);
    EXPECT_TRUE(FrameChange::take());
}

TEST_F(FrameChangeTest, TheSchedulerSaysWhenItsNextTimerFires)
{
    Scheduler* s = director()->getScheduler();
    // A negative answer means there is nothing to wait for, as opposed to 0, which means a timer
    // is due in the very next frame.
    EXPECT_LT(s->secondsUntilNextTimer(), 0) << "no timer at all";
    auto node = runningNode();
    node->schedule([](float) {}, "clock", 1.0f);
    EXPECT_NEAR(s->secondsUntilNextTimer(), 1.0, 1e-6);
    step(15, 1.0f / 60);
    // Fifteen frames of a sixtieth use up 0.25 of the one second interval.
    EXPECT_NEAR(s->secondsUntilNextTimer(), 0.75, 1e-4);
    node->scheduleOnce([](float) {}, 0.5f, "once");
    // The soonest timer decides: 0.5 seconds for the new one against 0.75 left on the clock.
    EXPECT_NEAR(s->secondsUntilNextTimer(), 0.5, 1e-6);
    auto offStage = Node::create(); // not running: its timers wait, so they do not count
    offStage->schedule([](float) {}, "poll", 0);
    EXPECT_NEAR(s->secondsUntilNextTimer(), 0.5, 1e-6);
    node->schedule([](float) {}, "poll", 0);
    EXPECT_EQ(s->secondsUntilNextTimer(), 0) << "every frame";
}

TEST_F(FrameChangeTest, ARestingLoopWakesForPacedTimersOnlyNotForPolls)
{
    Scheduler* s = director()->getScheduler();
    auto node = runningNode();
    node->schedule([](float) {}, "poll", 0);
    // The two questions differ for a poll: the next timer is due at once, while the paced answer
    // leaves out timers that fire in each frame.
    EXPECT_EQ(s->secondsUntilNextTimer(), 0);
    EXPECT_LT(s->secondsUntilNextPacedTimer(), 0) << "a poll alone sets no time to wake";
    node->schedule([](float) {}, "clock", 1.0f);
    EXPECT_NEAR(s->secondsUntilNextPacedTimer(), 1.0, 1e-6) << "the next timer with an interval";
    // The arguments after the name are the interval, the repeat count and the first delay, so this
    // timer waits a quarter of a second and then fires every frame.
    node->schedule([](float) {}, "later poll", 0, Scheduler::kRepeatForever, 0.25f);
    EXPECT_NEAR(s->secondsUntilNextPacedTimer(), 0.25, 1e-6) << "a poll's first delay is waited for";
    // A single step of half a second outlasts the 0.25 delay, which turns the timer into a plain
    // poll, and leaves the clock 0.5 of its second.
    step(1, 0.5f);
    EXPECT_NEAR(s->secondsUntilNextPacedTimer(), 0.5, 1e-4) << "once it polls, only the clock counts";
}
