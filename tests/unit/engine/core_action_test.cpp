// Action timing: end in the first frame where the time reaches the duration, exact end
// state, zero-length steps in the same frame, composites and pausing.
#include "core_support.h"

#include <cmath>

#include "engine/core/Action.h"
#include "support/TestNames.h"

using namespace eng;
using namespace coretest;

// Adds nothing to CoreTest; it gives these tests their own suite name and is the base of the
// parameterized fixture below.
class CoreAction : public CoreTest {};

TEST_F(CoreAction, MoveToEndsInFrame12At60HzWithTheExactEndPosition)
{
    auto n = runningNode();
    n->setPosition(3.3f, 7.7f);
    n->runAction(MoveTo::create(0.2f, Vec2(123.456f, -98.765f)));
    // 0.2 s times 60 is 12 frames. Adding 1/60 twelve times in floating point may fall slightly
    // short of 0.2, and that must not push the end to frame 13.
    int frame = framesUntil([&] { return n->getNumberOfRunningActions() == 0; });
    EXPECT_EQ(frame, 12);
    EXPECT_EQ(n->getPosition(), Vec2(123.456f, -98.765f)); // exact, not approximately
}

// One row of the timing table: frames is duration / dt rounded up, and at least 1.
struct DurationCase {
    float duration, dt;
    int frames;
};

class CoreActionDuration : public CoreAction, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(CoreActionDuration, EndsInTheFirstFrameThatReachesTheDuration)
{
    const auto& c = GetParam();
    auto n = runningNode();
    n->runAction(MoveBy::create(c.duration, Vec2(10, 0)));
    int frame = framesUntil([&] { return n->getNumberOfRunningActions() == 0; }, 10000, c.dt);
    EXPECT_EQ(frame, c.frames);
    EXPECT_EQ(n->getPositionX(), 10.0f);
}

// 0.21 s at 60 Hz is 12.6 steps, so it ends in frame 13, and 0.25 s at 10 Hz is 2.5 steps, so
// frame 3. The 10 s row gives rounding errors 600 frames to build up, and the zero row still needs
// one frame to run.
INSTANTIATE_TEST_SUITE_P(Table, CoreActionDuration,
                         ::testing::Values(DurationCase{1.0f / 60, 1.0f / 60, 1}, DurationCase{0.05f, 1.0f / 60, 3},
                                           DurationCase{0.1f, 1.0f / 60, 6}, DurationCase{0.21f, 1.0f / 60, 13},
                                           DurationCase{0.5f, 1.0f / 60, 30}, DurationCase{1.0f, 1.0f / 60, 60},
                                           DurationCase{10.0f, 1.0f / 60, 600}, DurationCase{0.3f, 0.1f, 3},
                                           DurationCase{0.25f, 0.1f, 3}, DurationCase{0.0f, 1.0f / 60, 1}),
                         [](const auto& info) {
                             // Names of gtest cases may hold only letters, digits and underscores
                             // and must be unique, so the numbers are turned into text by a helper
                             // and both parameters go into the name.
                             return "Duration" + vtest::number(info.param.duration) + "s_At" +
                                    vtest::number(1.0 / info.param.dt) + "Hz";
                         });

TEST_F(CoreAction, MoveToIsLinearOnTheWay)
{
    auto n = runningNode();
    n->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    // 15 frames are 0.25 s, a quarter of the way to 60.
    step(15);
    EXPECT_NEAR(n->getPositionX(), 15, 1e-3);
    step(15);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
}

TEST_F(CoreAction, PropertyActionsApplyTheirExactEndValues)
{
    auto n = runningNode();
    n->setOpacity(10);
    n->setColor(Color3B(0, 0, 0));
    n->setRotation(5);
    // At 60 Hz the parts end in different frames: the rotation in 6, the fade in 12, the tint in
    // 15 and the scale in 18. The check after 15 frames therefore finds three finished parts
    // holding their end values while the scale is still under way.
    n->runAction(Spawn::create({ScaleTo::create(0.3f, 1.7f, 0.4f), FadeTo::create(0.2f, 201),
                                TintTo::create(0.25f, 166, 33, 250), RotateBy::create(0.1f, 720)}));
    step(15);
    EXPECT_EQ(n->getOpacity(), 201);
    EXPECT_EQ(n->getColor(), Color3B(166, 33, 250));
    // 5 + 720 is kept as 725; the angle is not wrapped to a single turn.
    EXPECT_EQ(n->getRotation(), 725.0f);
    EXPECT_NE(n->getScaleX(), 1.7f);
    // The node counts the Spawn as one action, however many parts it has.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    step(3);
    EXPECT_EQ(n->getScaleX(), 1.7f);
    EXPECT_EQ(n->getScaleY(), 0.4f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(CoreAction, FadeInAndFadeOutGoToOpaqueAndTransparent)
{
    auto n = runningNode();
    n->setOpacity(0);
    n->runAction(FadeIn::create(0.1f));
    // Three of the six frames, so the opacity must lie strictly between the two ends.
    step(3);
    EXPECT_GT(n->getOpacity(), 0);
    EXPECT_LT(n->getOpacity(), 255);
    step(3);
    EXPECT_EQ(n->getOpacity(), 255);
    n->runAction(FadeOut::create(0.1f));
    step(6);
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(CoreAction, ZeroLengthActionsCompleteInTheFrameTheyStart)
{
    auto n = runningNode();
    int calls = 0;
    n->runAction(CallFunc::create([&] { ++calls; }));
    n->runAction(DelayTime::create(0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 2);
    EXPECT_EQ(calls, 0); // starts with the next frame's action step
    step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    // Further frames show that a finished callback is dropped and not called again.
    step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoreAction, SequenceRunsZeroLengthStepsInTheSameFrameAndCarriesLeftoverTime)
{
    auto n = runningNode();
    std::vector<int> at;
    int frame = 0;
    n->runAction(Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { at.push_back(frame); }),
                                   DelayTime::create(0), CallFunc::create([&] { at.push_back(frame); }),
                                   MoveBy::create(0.1f, Vec2(0, 10)), CallFunc::create([&] { at.push_back(frame); })}));
    // The callbacks capture frame by reference, so it has to be set before each step. The first
    // move ends in frame 6, where both callbacks and the zero delay between them also run; the
    // second move then takes six more frames and ends in 12.
    for (frame = 1; frame <= 20 && n->getNumberOfRunningActions() > 0; ++frame)
        step(1);
    EXPECT_EQ(at, (std::vector<int>{6, 6, 12}));
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
}

TEST_F(CoreAction, SequenceCarriesLeftoverTimeIntoTheNextStep)
{
    // At dt = 0.1 a 0.15 s step ends in frame 2 with 0.05 s to spare, which the next
    // 0.15 s step uses: 0.3 s in total ends in frame 3, not frame 4.
    auto n = runningNode();
    n->runAction(Sequence::create({MoveBy::create(0.15f, Vec2(30, 0)), MoveBy::create(0.15f, Vec2(0, 30))}));
    step(2, 0.1f);
    EXPECT_EQ(n->getPositionX(), 30.0f);
    // After 0.2 s the second move has used 0.05 of its 0.15 s, a third of 30.
    EXPECT_NEAR(n->getPositionY(), 10.0f, 1e-3);
    int frame = framesUntil([&] { return n->getNumberOfRunningActions() == 0; }, 10, 0.1f);
    // The count starts at this call, so 1 here means the third frame overall.
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(n->getPosition(), Vec2(30, 30));
}

TEST_F(CoreAction, SpawnLastsAsLongAsItsLongestAction)
{
    auto n = runningNode();
    auto spawn = Spawn::create({MoveBy::create(0.1f, Vec2(10, 0)), ScaleTo::create(0.5f, 3)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    n->runAction(spawn);
    // Six frames finish the 0.1 s move. The scale needs 30 in all, which leaves the 24 counted
    // below.
    step(6);
    EXPECT_EQ(n->getPositionX(), 10.0f);
    EXPECT_LT(n->getScale(), 3.0f);
    int frame = framesUntil([&] { return n->getNumberOfRunningActions() == 0; });
    EXPECT_EQ(frame, 24);
    EXPECT_EQ(n->getScale(), 3.0f);
}

TEST_F(CoreAction, SpawnDrivesASequenceAndCallsItsCallbacksOnce)
{
    auto n = runningNode();
    int start = 0, middle = 0;
    // The delay keeps the Spawn alive until frame 30, long after the sequence has ended in frame
    // 12. The 18 frames in between would expose a finished part that was driven again and repeated
    // its callback or its move.
    n->runAction(
        Spawn::create({CallFunc::create([&] { ++start; }),
                       Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { ++middle; }),
                                         MoveBy::create(0.1f, Vec2(0, 10))}),
                       DelayTime::create(0.5f)}));
    step(1);
    EXPECT_EQ(start, 1);
    step(5);
    EXPECT_EQ(middle, 1);
    EXPECT_EQ(n->getPositionX(), 10.0f);
    step(24);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(middle, 1);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(CoreAction, RepeatRunsItsActionTheGivenNumberOfTimes)
{
    auto n = runningNode();
    int calls = 0;
    // Four rounds of 0.1 s make 24 frames, so neither the callback nor the restart may cost a
    // frame. Each round moves on from where the last one left the node, which adds up to 4.
    n->runAction(
        Repeat::create(Sequence::create({MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] { ++calls; })}), 4));
    int frame = framesUntil([&] { return n->getNumberOfRunningActions() == 0; });
    EXPECT_EQ(frame, 24);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(n->getPositionX(), 4.0f);
}

TEST_F(CoreAction, RepeatOfZeroLengthActionsRunsAllInOneFrame)
{
    auto n = runningNode();
    int calls = 0;
    // With no duration to spread the rounds over, all five have to run within a single update.
    n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 5));
    step(1);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(CoreAction, RepeatForeverKeepsRestartingAndNeverEnds)
{
    auto n = runningNode();
    int calls = 0;
    n->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })})));
    // One round lasts 30 frames, so the tenth callback falls exactly on frame 300; timing that
    // slipped by even one frame would give 9.
    step(300); // 5 s
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    // A zero-length body runs once a frame rather than looping for ever.
    auto m = runningNode();
    int fast = 0;
    m->runAction(RepeatForever::create(CallFunc::create([&] { ++fast; })));
    step(7);
    EXPECT_EQ(fast, 7);
}

TEST_F(CoreAction, JumpByHopsAndLandsExactly)
{
    auto n = runningNode();
    n->setPosition(100, 100);
    // The hop is added to the straight path: half way, x is 100 + 30 and y is 100 plus the full
    // height of 40. At the end the height is back to zero.
    n->runAction(JumpBy::create(0.5f, Vec2(60, 0), 40, 1));
    step(15); // half way: top of the arc
    EXPECT_NEAR(n->getPositionX(), 130, 1e-2);
    EXPECT_NEAR(n->getPositionY(), 140, 1e-2);
    step(15);
    EXPECT_EQ(n->getPosition(), Vec2(160, 100));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);

    auto m = runningNode();
    m->setPosition(0, 0);
    // Two hops, with end coordinates that have no exact binary form, so a landing that was only
    // interpolated could miss the equality check.
    m->runAction(JumpTo::create(0.2f, Vec2(17.3f, 9.1f), 10, 2));
    step(12);
    EXPECT_EQ(m->getPosition(), Vec2(17.3f, 9.1f));
}

TEST_F(CoreAction, EaseExponentialInStartsSlowAndEndsExactly)
{
    auto n = runningNode();
    n->runAction(EaseExponentialIn::create(MoveTo::create(1.0f, Vec2(100, 0))));
    step(30);
    // The curve is 2^(10 (t - 1)); at t = 0.5 that is 1/32, or about 3.1 of the 100 units.
    EXPECT_NEAR(n->getPositionX(), 100 * std::pow(2.0f, -5.0f), 0.05);
    // At frame 59 the curve gives about 0.89, so the last frame has to jump to the exact end.
    step(29);
    EXPECT_LT(n->getPositionX(), 100.0f);
    step(1);
    EXPECT_EQ(n->getPositionX(), 100.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(CoreAction, EaseOfASequenceDrivesItsSteps)
{
    auto n = runningNode();
    int calls = 0;
    n->runAction(EaseExponentialIn::create(Sequence::create(
        {MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++calls; }), MoveBy::create(0.5f, Vec2(0, 10))})));
    // The easing bends the time the sequence sees: the callback at its middle is reached when
    // 2^(10 (t - 1)) is 0.5, which is t = 0.9 or about frame 54. The jump in frame 60 must
    // complete the second move without calling it again.
    step(59);
    EXPECT_EQ(calls, 1);
    step(1);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
    EXPECT_EQ(calls, 1);
}

TEST_F(CoreAction, CallFuncNReceivesTheNode)
{
    auto n = runningNode();
    Node* got = nullptr;
    n->runAction(Sequence::create({DelayTime::create(0.05f), CallFuncN::create([&](Node* who) { got = who; })}));
    // The delay takes three frames, so nothing has been called after two.
    step(2);
    EXPECT_EQ(got, nullptr);
    step(1);
    EXPECT_EQ(got, n.get());
}

TEST_F(CoreAction, RemoveSelfRemovesAndReleasesTheNode)
{
    scene_ = runScene();
    bool gone = false;
    Node* raw = nullptr;
    {
        auto n = ProbeNode::make(nullptr, "n", &gone);
        // Once the block ends, the test holds no owning reference, so the node can die with its
        // removal. From then on raw dangles; it may be followed only while gone is still false.
        raw = n.get();
        scene_->addChild(n);
        n->runAction(Sequence::create({MoveBy::create(0.1f, Vec2(5, 0)), RemoveSelf::create()}));
    }
    step(5);
    EXPECT_FALSE(gone);
    EXPECT_EQ(raw->getParent(), scene_.get());
    step(1);
    EXPECT_TRUE(gone);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // The node is removed by its own action during the action step, and the manager must still let
    // go of its entry.
    EXPECT_EQ(director()->getActionManager()->targetCount(), 0u);
}

TEST_F(CoreAction, ActionsPauseWhileTheNodeIsNotRunningAndResumeAfterwards)
{
    scene_ = runScene();
    auto n = Node::create();
    // The action is accepted and counted, but its time does not run until the node is in the
    // running scene.
    n->runAction(MoveBy::create(0.1f, Vec2(60, 0))); // not in a scene yet
    step(10);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    scene_->addChild(n);
    step(3);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    // Passing false keeps the actions, and n keeps the node alive outside the scene. The three
    // frames before and the three after add up to the 0.1 s; the ten in between do not count.
    n->removeFromParentAndCleanup(false); // kept, paused
    step(10);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    scene_->addChild(n);
    step(3);
    EXPECT_EQ(n->getPositionX(), 60.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(CoreAction, StopByTagAndCount)
{
    auto n = runningNode();
    auto a = MoveBy::create(1, Vec2(10, 0));
    a->setTag(5);
    n->runAction(a);
    n->runAction(RotateBy::create(1, 90));
    n->runAction(RepeatForever::create(DelayTime::create(0.2f)));
    EXPECT_EQ(n->getNumberOfRunningActions(), 3);
    EXPECT_EQ(n->getActionByTag(5), a.get());
    // The move is stopped before its first frame, so x must stay at 0 after the steps below, while
    // the other two actions go on.
    n->stopActionByTag(5);
    EXPECT_EQ(n->getActionByTag(5), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2);
    step(6);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(CoreAction, StopActionStopsOnlyThatOne)
{
    auto n = runningNode();
    auto move = n->runAction(MoveBy::create(1, Vec2(10, 0)));
    n->runAction(MoveBy::create(1, Vec2(0, 10)));
    step(30);
    n->stopAction(move);
    // The stopped move stays where 30 of its 60 frames brought it, at 5, while the other one
    // completes.
    step(30);
    EXPECT_NEAR(n->getPositionX(), 5, 1e-3);
    EXPECT_EQ(n->getPositionY(), 10.0f);
}

TEST_F(CoreAction, MovesOnTheSameNodeAddUp)
{
    auto n = runningNode();
    // Relative actions must apply only their own change in each frame. If either wrote a position
    // worked out from its start point, it would wipe out what the other had added.
    n->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    n->runAction(JumpBy::create(0.5f, Vec2(0, 12), 20, 2));
    step(15);
    EXPECT_NEAR(n->getPositionX(), 15, 1e-3);
    step(15);
    EXPECT_EQ(n->getPosition(), Vec2(30, 12));
    // A MoveTo still lands exactly on its point when something else moved the node meanwhile.
    n->runAction(MoveTo::create(0.5f, Vec2(100, 100)));
    // This move ends after 15 frames, half way through the MoveTo, which must absorb the extra
    // offset by the time it ends.
    n->runAction(MoveBy::create(0.25f, Vec2(5, 5)));
    step(30);
    EXPECT_EQ(n->getPosition(), Vec2(100, 100));
}

TEST_F(CoreAction, ClonesRunIndependently)
{
    auto a = runningNode(), b = runningNode();
    auto seq = Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(0, 10))});
    a->runAction(seq);
    step(6);
    // The clone is taken when the original has finished its first step. It must start from the
    // beginning and share no progress, so b runs six frames behind a.
    b->runAction(seq->clone());
    step(6);
    EXPECT_EQ(a->getPosition(), Vec2(10, 10));
    EXPECT_EQ(b->getPositionX(), 10.0f);
    EXPECT_NEAR(b->getPositionY(), 0, 1e-3); // the second step has just begun
    step(6);
    EXPECT_EQ(b->getPosition(), Vec2(10, 10));
}

TEST_F(CoreAction, NullPartsAreRefusedWithoutCrashing)
{
    auto n = runningNode();
    EXPECT_EQ(n->runAction(nullptr), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseExponentialIn::create(nullptr), nullptr);
    // A null entry is skipped and the rest of the sequence is kept; the move still ends in frame
    // 6.
    auto seq = Sequence::create({nullptr, MoveBy::create(0.1f, Vec2(1, 0))});
    ASSERT_NE(seq, nullptr);
    n->runAction(seq);
    step(6);
    EXPECT_EQ(n->getPositionX(), 1.0f);
}
