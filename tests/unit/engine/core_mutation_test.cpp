// Changing the scene graph, listeners, timers and actions from inside callbacks. These
// run under AddressSanitizer in CI: any use of freed memory fails them.
#include "core_support.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Action.h"
#include "engine/core/Events.h"
#include "engine/render/DrawList.h"

using namespace eng;
using namespace coretest;

// Runs each change from inside the callback that makes it most awkward. The tests drop their own
// references first, so that the removal really destroys the object while engine code is still
// working with it.
class CoreMutation : public CoreTest {
protected:
    InputDispatcher* dispatcher() { return director()->getInputDispatcher(); }
    // Puts both phases in before the single step, so the end of the touch is handled in the same
    // frame as its beginning, right after whatever the begin callback changed.
    void tap()
    {
        touch(TouchPhase::Began, 1, 1);
        touch(TouchPhase::Ended, 1, 1);
        step(1);
    }
};

TEST_F(CoreMutation, NodeRemovesItselfFromItsOwnTouchCallback)
{
    auto scene = runScene();
    bool gone = false;
    int ended = 0;
    {
        auto n = ProbeNode::make(nullptr, "n", &gone);
        scene->addChild(n);
        auto l = TouchListener::create();
        // The callback captures a plain pointer. A counted one would let the node's own listener
        // keep the node alive, and it would never be destroyed.
        Node* raw = n.get();
        l->onTouchBegin = [raw](Touch*, Event*) {
            raw->removeFromParent(); // last reference: destroyed while its listener runs
            return true;
        };
        l->onTouchEnd = [&](Touch*, Event*) { ++ended; };
        dispatcher()->addNodeListener(l, n);
    }
    // The begin callback claims the touch by returning true, but its listener goes away with the
    // node, so the end that follows in the same frame must find no one to call.
    tap();
    EXPECT_TRUE(gone);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
    // A second tap shows that no stale entry for the dead node is left behind.
    tap();
}

// A node that goes away mid-touch takes its listener (and what that holds) with it at
// once, not at the end of the touch.
TEST_F(CoreMutation, NodeDestroyedMidTouchReleasesItsClaimingListenerAtOnce)
{
    auto scene = runScene();
    bool heldGone = false;
    {
        auto n = Node::create();
        scene->addChild(n);
        auto l = TouchListener::create();
        RefPtr<ProbeNode> held = ProbeNode::make(nullptr, "held", &heldGone);
        l->onTouchBegin = [held](Touch*, Event*) { return true; };
        dispatcher()->addNodeListener(l, n);
        touch(TouchPhase::Began, 1, 1);
        step(1);
        ASSERT_TRUE(dispatcher()->isTouchActive());
        // The touch is still claimed here. The scene lets go now and the local handle at the
        // closing brace, and the claim must not keep the listener alive any longer than that.
        n->removeFromParent();
    }
    // Checked before the touch ends, since a release put off until then would also pass the later
    // check.
    EXPECT_TRUE(heldGone);
    touch(TouchPhase::Ended, 1, 1);
    step(1);
    EXPECT_TRUE(heldGone);
}

TEST_F(CoreMutation, ListenerRemovesALaterListenerAndItself)
{
    auto scene = runScene();
    auto first = TouchListener::create();
    auto second = TouchListener::create();
    auto third = TouchListener::create();
    // The callback removes itself through a plain pointer, because the counted handle is cleared
    // before the tap.
    InputListener* self = first.get();
    first->onTouchBegin = [&, self](Touch*, Event*) {
        log.push_back("first");
        dispatcher()->removeListener(second);
        dispatcher()->removeListener(self);
        // Returning false leaves the touch unclaimed, so it goes on to the listeners after this
        // one.
        return false;
    };
    second->onTouchBegin = [&](Touch*, Event*) {
        log.push_back("second");
        return false;
    };
    third->onTouchBegin = [&](Touch*, Event*) {
        log.push_back("third");
        return false;
    };
    // Lower numbers are called first, so the first listener runs while the second is still waiting
    // for its turn.
    dispatcher()->addFixedListener(first, -3);
    dispatcher()->addFixedListener(second, -2);
    dispatcher()->addFixedListener(third, -1);
    first = nullptr; // only the dispatcher holds it now
    tap();
    tap();
    // First tap: the first listener runs and removes the second before its turn, and the third is
    // still reached. Second tap: the third alone is left.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "third"}));
}

TEST_F(CoreMutation, ClaimingListenerIsRemovedBeforeTheEnd)
{
    runScene();
    int ended = 0;
    auto l = TouchListener::create();
    l->onTouchBegin = [](Touch*, Event*) { return true; };
    l->onTouchEnd = [&](Touch*, Event*) { ++ended; };
    dispatcher()->addFixedListener(l, 1);
    touch(TouchPhase::Began, 1, 1);
    step(1);
    // The listener has already claimed the touch, so the dispatcher must forget that claim as well
    // as the entry in its list. Clearing the local handle next drops the test's reference before
    // the end arrives.
    dispatcher()->removeListener(l);
    l = nullptr;
    touch(TouchPhase::Ended, 1, 1);
    step(1);
    EXPECT_EQ(ended, 0);
}

TEST_F(CoreMutation, ReplaceSceneFromATouchCallback)
{
    bool oldGone = false;
    {
        auto first = ProbeScene::make(&log, "first", &oldGone);
        director()->runWithScene(first);
        step(1);
        auto button = Node::create();
        first->addChild(button);
        auto l = TouchListener::create();
        l->setSwallowsTouches(true);
        l->onTouchBegin = [&](Touch*, Event*) { return true; };
        // The button and this listener belong to the scene being replaced. The change has to wait
        // until the callback has returned, as the code after the request still runs on captured
        // state.
        l->onTouchEnd = [&](Touch*, Event*) {
            log.push_back("tapped");
            director()->replaceScene(ProbeScene::make(&log, "second"));
            log.push_back("after replace");
        };
        dispatcher()->addNodeListener(l, button);
    }
    touch(TouchPhase::Began, 1, 1);
    touch(TouchPhase::Ended, 1, 1);
    step(1);
    // The request takes effect after the callback: "after replace" is logged before the old scene
    // exits, and the old scene exits before the new one enters.
    EXPECT_EQ(log, (std::vector<std::string>{"first.enter", "tapped", "after replace", "first.exit", "second.enter"}));
    // The local handles ended with the block, so nothing but the engine could still hold the old
    // scene, and it has let go within the same frame.
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
    tap();
}

TEST_F(CoreMutation, ReplaceSceneFromATimerOfTheOldScene)
{
    bool oldGone = false;
    int ticks = 0;
    {
        auto first = ProbeScene::make(&log, "first", &oldGone);
        director()->runWithScene(first);
        step(1);
        Node* raw = first.get();
        // The interval of 0.1 s is six frames, so the timer fires in the last of the six steps
        // below, and the scene must be replaced in that same step.
        first->schedule(
            [&, raw](float) {
                ++ticks;
                director()->replaceScene(ProbeScene::make(&log, "second"));
                raw->unschedule("t"); // and touch itself after asking for the change
            },
            "t", 0.1f);
        // This action would never finish by itself, so a target count of 0 afterwards shows that
        // the old scene's actions were taken away with it.
        first->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    }
    step(6);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(log.back(), "second.enter");
    EXPECT_EQ(director()->getActionManager()->targetCount(), 0u);
    // Twenty more frames would cover three further intervals, had the timer survived its scene.
    step(20);
    EXPECT_EQ(ticks, 1);
}

TEST_F(CoreMutation, NodeRemovesItselfInItsOwnTimer)
{
    auto scene = runScene();
    bool gone = false;
    int calls = 0;
    {
        auto n = ProbeNode::make(nullptr, "n", &gone);
        scene->addChild(n);
        // Once the block ends, the scene holds the one remaining reference, so the removal in the
        // callback gives up the last owner the test knows of.
        Node* raw = n.get();
        n->schedule(
            [&, raw](float) {
                ++calls;
                raw->removeFromParent();
                EXPECT_FALSE(gone); // kept alive until the callback returns
                raw->setPosition(1, 1);
            },
            "t", 0);
    }
    // With interval 0 the timer would fire in each of the three steps. One call shows that removal
    // stopped it at once.
    step(3);
    EXPECT_TRUE(gone);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoreMutation, TimerRemovesAnotherNodeWhoseTimerComesLater)
{
    auto scene = runScene();
    bool gone = false;
    int laterCalls = 0;
    auto first = Node::create();
    scene->addChild(first);
    Node* later = nullptr;
    // Registered before the other timer, so it runs first in the frame. The last argument limits
    // it to a single run, as a second one would use a pointer to a destroyed node.
    first->schedule([&](float) { later->removeFromParent(); }, "kill", 0, 0);
    {
        auto n = ProbeNode::make(nullptr, "later", &gone);
        later = n.get();
        scene->addChild(n);
        n->schedule([&](float) { ++laterCalls; }, "t", 0);
    }
    step(3);
    EXPECT_TRUE(gone);
    // The removed node's timer was due in the very same frame and must be skipped, although the
    // pass over the timers had already begun.
    EXPECT_EQ(laterCalls, 0);
}

TEST_F(CoreMutation, ActionCallbackRemovesAnotherNodeWithRunningActions)
{
    auto scene = runScene();
    bool gone = false;
    auto killer = Node::create();
    scene->addChild(killer);
    Node* victim = nullptr;
    {
        auto n = ProbeNode::make(nullptr, "victim", &gone);
        victim = n.get();
        scene->addChild(n);
    }
    // The killer's action is added before the victim's two, so the victim goes away while its own
    // actions are still waiting for their turn in the same pass.
    killer->runAction(CallFunc::create([&] { victim->removeFromParent(); }));
    victim->runAction(MoveBy::create(1, Vec2(100, 0)));
    // The delay is six frames and the test steps three, so this removal cannot be what destroys
    // the victim. It is there to be pending when the node goes.
    victim->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}));
    step(3);
    EXPECT_TRUE(gone);
    EXPECT_EQ(director()->getActionManager()->targetCount(), 0u);
}

TEST_F(CoreMutation, StopAllActionsFromInsideASequenceStopsWhatFollows)
{
    auto scene = runScene();
    auto n = Node::create();
    scene->addChild(n);
    int after = 0;
    // The first call empties the node's list of actions while the sequence from that list is still
    // being stepped. The sequence must then not go on to its second call, which would otherwise
    // follow in the same frame.
    n->runAction(
        Sequence::create({CallFunc::create([&] { n->stopAllActions(); }), CallFunc::create([&] { ++after; })}));
    // Started after the sequence, so it is stopped before its first step, and the position stays
    // at exactly 0.
    n->runAction(MoveBy::create(1, Vec2(10, 0)));
    step(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(CoreMutation, RemoveSelfInTheMiddleOfASequenceEndsIt)
{
    auto scene = runScene();
    bool gone = false;
    int after = 0;
    {
        auto n = ProbeNode::make(nullptr, "n", &gone);
        scene->addChild(n);
        // Both actions take no time, so without the stop the callback would run in the same step
        // as the removal.
        n->runAction(Sequence::create({RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    }
    step(2);
    EXPECT_TRUE(gone);
    EXPECT_EQ(after, 0); // removal with cleanup stops the node's actions
}

TEST_F(CoreMutation, ActionStartsAnotherActionAndRunsNewNodes)
{
    auto scene = runScene();
    auto n = Node::create();
    scene->addChild(n);
    std::vector<RefPtr<Node>> made;
    // The delay is three frames, so the callback runs 20 times in 60 frames. Each time it gives an
    // action to a new node and another to the node being stepped, so both the list of targets and
    // this target's own actions grow during the pass.
    n->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] {
                                                             auto m = Node::create();
                                                             scene->addChild(m);
                                                             m->runAction(MoveBy::create(0.05f, Vec2(1, 0)));
                                                             n->runAction(RotateBy::create(0.05f, 1));
                                                             made.push_back(m);
                                                         })})));
    step(60);
    EXPECT_EQ(made.size(), 20u);
    // The first node was made long enough ago for its move of 0.05 s to have finished.
    EXPECT_EQ(made.front()->getPositionX(), 1.0f);
    // The repeat itself and the rotation started in the last frame, which steps from the next.
    EXPECT_EQ(n->getNumberOfRunningActions(), 2);
    // The last node was made in the final frame, and its move has not been stepped yet.
    EXPECT_EQ(made.back()->getPositionX(), 0.0f);
    EXPECT_GT(n->getRotation(), 0.0f);
}

namespace {
// Adds a child to itself and removes an older one every time it is drawn.
class GrowingNode : public Node {
public:
    // Runs in the middle of the parent's visit, after the children with a negative z and before
    // the others, so changing the list here is changing it under the loop that walks it.
    void draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color) override
    {
        Node::draw(out, world, opacity, color);
        ++draws;
        if (!getChildren().empty())
            removeChild(getChildren().front());
        // The two new children go to opposite ends, one with the highest z and one with the
        // lowest. The visit therefore sees insertions both before and after the place it has
        // reached.
        addChild(LayerColor::create(Color4B(1, 2, 3, 255), 1, 1), draws);
        addChild(LayerColor::create(Color4B(1, 2, 3, 255), 1, 1), -draws);
    }
    int draws = 0;
};
} // namespace

TEST_F(CoreMutation, AddingAndRemovingChildrenDuringVisit)
{
    auto scene = runScene();
    auto g = makeRef<GrowingNode>();
    scene->addChild(g);
    DrawList list;
    for (int i = 0; i < 5; ++i)
        director()->buildDrawList(list);
    EXPECT_EQ(g->draws, 5);
    // The first draw has nothing to remove and leaves two children. Each later one adds one on
    // balance: 2, 3, 4, 5, 6.
    EXPECT_EQ(g->getChildrenCount(), 6u); // each draw removed one child and added two
    // Children added while drawing show from the next frame on.
    EXPECT_EQ(list.size(), 5u); // the five children present when the visit began
}

TEST_F(CoreMutation, RemovingTheParentFromAChildsCallback)
{
    auto scene = runScene();
    bool parentGone = false, childGone = false;
    {
        auto parent = ProbeNode::make(nullptr, "p", &parentGone);
        auto child = ProbeNode::make(nullptr, "c", &childGone);
        parent->addChild(child);
        scene->addChild(parent);
        Node* p = parent.get();
        // The action and the timer both remove the parent through the same plain pointer.
        // Whichever runs first destroys the parent and the child, so the other must be dropped
        // before its turn or it would use freed memory.
        child->runAction(CallFuncN::create([p](Node*) { p->removeFromParent(); }));
        child->schedule([p](float) { p->removeFromParent(); }, "again", 0);
    }
    step(2);
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
}

TEST_F(CoreMutation, ChildRemovesItselfDuringItsOwnExit)
{
    auto scene = runScene();
    bool gone = false;
    // Asks for its own removal while its parent is already being taken down, so the parent's list
    // of children shrinks during the walk that tells them to exit.
    class SelfRemover : public Node {
    public:
        void onExit() override
        {
            Node::onExit();
            removeFromParent();
        }
    };
    auto parent = Node::create();
    scene->addChild(parent);
    {
        auto c = makeRef<SelfRemover>();
        parent->addChild(c);
        // Sits below the self-removing node, so its flag shows that the whole branch was released
        // and not just detached.
        auto probe = ProbeNode::make(nullptr, "x", &gone);
        c->addChild(probe);
    }
    parent->removeFromParent();
    // Gives up the test's reference to the parent. The branch must be gone by now whichever of the
    // two removals released it.
    parent = nullptr;
    EXPECT_TRUE(gone);
}

TEST_F(CoreMutation, KeyListenerRemovesItsNodeAndAnotherListener)
{
    auto scene = runScene();
    int laterCalls = 0;
    auto later = KeyListener::create();
    later->onKeyRelease = [&](KeyCode, Event*) { ++laterCalls; };
    // The node's listener is called before this one with its positive priority, so it can remove
    // it while the same key event is still being passed on.
    dispatcher()->addFixedListener(later, 5);
    {
        auto n = Node::create();
        scene->addChild(n);
        auto l = KeyListener::create();
        Node* raw = n.get();
        l->onKeyRelease = [&, raw](KeyCode, Event*) {
            raw->removeFromParent();
            dispatcher()->removeListener(later);
        };
        dispatcher()->addNodeListener(l, n);
    }
    // The false stands for a release, which is why the listeners set the release callback.
    key(KeyCode::Back, false);
    step(1);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(CoreMutation, RemoveChildrenByTagFromATimerOfOneOfThem)
{
    auto scene = runScene();
    auto parent = Node::create();
    scene->addChild(parent);
    bool gone[3] = {};
    // Three children with the tag, of which the middle one runs the timer, so the sweep removes
    // one before it, itself and one after it.
    for (int i = 0; i < 3; ++i)
        parent->addChild(ProbeNode::make(nullptr, "t", &gone[i]), 0, 8);
    // Has another tag and must be the one child left.
    parent->addChild(Node::create(), 0, 9);
    // Children with an equal z keep the order in which they were added, so index 1 is the second
    // of the three.
    Node* middle = parent->getChildren()[1];
    Node* raw = parent.get();
    middle->schedule([raw](float) { raw->removeChildrenByTag(8); }, "sweep", 0);
    step(1);
    EXPECT_TRUE(gone[0] && gone[1] && gone[2]);
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildren()[0]->getTag(), 9);
    // Two more frames check that the timer of the destroyed node is not called again.
    step(2);
}

TEST_F(CoreMutation, RemoveChildrenByTagWhileTheirExitChangesTheSiblings)
{
    // The first one's exit removes the second itself, re-tags the third and adds a new one
    // with the tag: those tagged at the call go (once each); the rest stays, no endless loop.
    class Hook : public Node {
    public:
        std::function<void()> onExitDo;
        void onExit() override
        {
            Node::onExit();
            // The hook is emptied before it is called, so a second exit would not run it again,
            // and the function stays alive in the local while it runs.
            if (auto f = std::exchange(onExitDo, nullptr))
                f();
        }
    };
    auto scene = runScene();
    auto parent = Node::create();
    scene->addChild(parent);
    auto first = makeRef<Hook>();
    parent->addChild(first, 0, 8);
    bool secondGone = false;
    parent->addChild(ProbeNode::make(&log, "second", &secondGone), 0, 8);
    RefPtr<Node> third = ProbeNode::make(&log, "third");
    parent->addChild(third, 0, 8);
    Node* raw = parent.get();
    // A plain pointer is enough, as the hook uses it once, during the first child's exit, before
    // anything else has removed the second.
    Node* second = parent->getChildren()[1];
    // Runs inside the removal below and upsets the set it works on in three ways: one match is
    // already gone, one no longer matches and a new one has appeared.
    first->onExitDo = [&, raw, second] {
        raw->removeChild(second);
        third->setTag(3);
        raw->addChild(Node::create(), 0, 8);
    };
    parent->removeChildrenByTag(8);
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(third->getParent(), parent.get());
    // What remains is the third child, now with tag 3, and the child added by the hook, at index
    // 1, which still has tag 8.
    ASSERT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(parent->getChildren()[1]->getTag(), 8);
    // One exit in the log means that the call did not remove the second child again after the hook
    // had done so.
    EXPECT_EQ(std::count(log.begin(), log.end(), "second.exit"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "third.exit"), 0);
}
