// Touch and key dispatch: priority order, claiming, swallowing, visibility, keys.
#include "core_support.h"

#include "engine/core/Events.h"

using namespace eng;
using namespace coretest;

// Queues touches, keys and wheel turns, runs frames and compares the log that the listeners wrote.
// Each event goes to negative fixed priorities first, then to the nodes of the running scene from
// front to back, then to positive priorities. A touch is offered at its begin, and the listeners
// that claim it get the rest of it; a key travels on until a listener stops it, a wheel turn until
// one takes it. The helpers here make listeners that log under a name and a small tree with a
// known drawing order, which the key and wheel fixtures reuse.
class CoreEvents : public CoreTest {
protected:
    InputDispatcher* dispatcher() { return director()->getInputDispatcher(); }

    // A touch listener that logs "<name>.<phase>" and claims the touch when asked to.
    RefPtr<TouchListener> touchListener(const std::string& name, bool claim = false, bool swallow = false)
    {
        auto l = TouchListener::create();
        l->setSwallowsTouches(swallow);
        // name and claim are captured by value because the callback outlives this call. Its return
        // value is the claim; moves, end and cancel then reach claimers alone.
        l->onTouchBegin = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ".began");
            return claim;
        };
        l->onTouchMove = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        l->onTouchEnd = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        l->onTouchCancel = [this, name](Touch*, Event*) { log.push_back(name + ".cancelled"); };
        return l;
    }
    RefPtr<TouchListener> onNode(Node* node, const std::string& name, bool claim = false, bool swallow = false)
    {
        auto l = touchListener(name, claim, swallow);
        dispatcher()->addNodeListener(l, node);
        return l;
    }
    RefPtr<TouchListener> fixed(int priority, const std::string& name, bool claim = false, bool swallow = false)
    {
        auto l = touchListener(name, claim, swallow);
        dispatcher()->addFixedListener(l, priority);
        return l;
    }
    void tap(float x = 10, float y = 10)
    {
        // Begin and end go into separate frames. Listeners that do not claim see just the begin,
        // so a tap adds one entry for each of them.
        touch(TouchPhase::Began, x, y);
        step(1);
        touch(TouchPhase::Ended, x, y);
        step(1);
    }
    // Scene with A (z 0) holding C (z -1), B (z 1) holding D: drawn scene, C, A, B, D.
    void buildTree()
    {
        scene = runScene();
        a = Node::create();
        b = Node::create();
        c = Node::create();
        dd = Node::create();
        // Siblings are drawn by rising z, and a child with negative z before its parent. Dispatch
        // goes the other way, from the last drawn: D, B, A, C, scene.
        scene->addChild(a, 0);
        scene->addChild(b, 1);
        a->addChild(c, -1);
        b->addChild(dd);
    }
    RefPtr<Scene> scene;
    // These references keep the nodes alive after removal from the scene. A test that needs a node
    // destroyed has to clear the field as well.
    RefPtr<Node> a, b, c, dd;
};

TEST_F(CoreEvents, OrderIsNegativeFixedThenFrontToBackThenPositiveFixed)
{
    buildTree();
    // Registered in a scrambled order on purpose.
    fixed(10, "f10");
    onNode(a, "A");
    fixed(-1, "f-1");
    onNode(scene, "S");
    onNode(dd, "D");
    fixed(3, "f3");
    onNode(c, "C");
    fixed(-5, "f-5");
    onNode(b, "B");
    touch(TouchPhase::Began, 1, 1);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"f-5.began", "f-1.began", "D.began", "B.began", "A.began", "C.began",
                                             "S.began", "f3.began", "f10.began"}));
}

TEST_F(CoreEvents, ChangingZChangesTheOrderAtOnce)
{
    buildTree();
    onNode(a, "A");
    onNode(b, "B");
    touch(TouchPhase::Began, 1, 1);
    step(1);
    // z 5 lifts A above B, which has z 1. The listeners are not registered again, so the second
    // touch must pick up the new drawing order by itself.
    a->setLocalZOrder(5);
    touch(TouchPhase::Began, 1, 1);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B.began", "A.began", "A.began", "B.began"}));
}

TEST_F(CoreEvents, SwallowingClaimerStopsTheOthersAndGetsMovesAndEnd)
{
    buildTree();
    fixed(-1, "first");
    // D claims and swallows, so B and last are not even offered the begin although they would
    // claim it. The listener at -1 comes before D and hears the begin, but having refused it gets
    // no moves.
    onNode(dd, "D", true, true);
    onNode(b, "B", true);
    fixed(1, "last", true);
    touch(TouchPhase::Began, 5, 5);
    touch(TouchPhase::Moved, 6, 6);
    touch(TouchPhase::Moved, 7, 7);
    touch(TouchPhase::Ended, 7, 7);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first.began", "D.began", "D.moved", "D.moved", "D.ended"}));
}

TEST_F(CoreEvents, NonSwallowingClaimerLetsLaterListenersSeeTheBegin)
{
    buildTree();
    // Without swallowing, the claim does not end the round: B and last are still asked. Both
    // refuse, so the move and the end are D's alone.
    onNode(dd, "D", true, false);
    onNode(b, "B", false);
    fixed(1, "last", false);
    touch(TouchPhase::Began, 5, 5);
    touch(TouchPhase::Moved, 6, 6);
    touch(TouchPhase::Ended, 6, 6);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"D.began", "B.began", "last.began", "D.moved", "D.ended"}));
}

TEST_F(CoreEvents, EveryClaimerGetsTheMovesInDispatchOrder)
{
    buildTree();
    onNode(dd, "D", true, false);
    onNode(a, "A", true, false);
    touch(TouchPhase::Began, 5, 5);
    // A cancel goes to both claimers, in the order in which they were asked for the begin.
    touch(TouchPhase::Cancelled, 6, 6);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"D.began", "A.began", "D.cancelled", "A.cancelled"}));
}

TEST_F(CoreEvents, TouchLocationsArePassedThrough)
{
    runScene();
    auto l = TouchListener::create();
    std::vector<Vec2> seen;
    l->onTouchBegin = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    l->onTouchMove = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getStartLocation());
        seen.push_back(t->getDelta());
    };
    dispatcher()->addFixedListener(l, -1);
    touch(TouchPhase::Began, 10, 20);
    touch(TouchPhase::Moved, 15, 22);
    touch(TouchPhase::Moved, 18, 30);
    step(1);
    // Each move adds location, previous, start and delta. For the second these are (18, 30), (15,
    // 22), (10, 20) and (18 - 15, 30 - 22) = (3, 8). The start stays that of the begin.
    EXPECT_EQ(seen, (std::vector<Vec2>{
                        {10, 20}, {15, 22}, {10, 20}, {10, 20}, {5, 2}, {18, 30}, {15, 22}, {10, 20}, {3, 8}}));
}

TEST_F(CoreEvents, VisibilityAndEnabledStateAreCheckedPerTouch)
{
    buildTree();
    onNode(dd, "D");
    auto lb = onNode(b, "B");
    fixed(1, "fixed");
    // Hiding b silences D too, since dd is its child, although dd itself is still visible.
    b->setVisible(false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"fixed.began"}));
    log.clear();
    b->setVisible(true);
    dd->setVisible(false);
    lb->setEnabled(false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"fixed.began"}));
    log.clear();
    dd->setVisible(true);
    lb->setEnabled(true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"D.began", "B.began", "fixed.began"}));
}

TEST_F(CoreEvents, ListenersOfNodesOutsideTheRunningSceneGetNothing)
{
    buildTree();
    auto elsewhere = Scene::create();
    auto other = Node::create();
    elsewhere->addChild(other);
    // elsewhere is never run and loose has no parent. Both listeners would claim and swallow, so
    // one that was wrongly asked would show up in the log.
    onNode(other, "other", true, true);
    auto loose = Node::create();
    onNode(loose, "loose", true, true);
    onNode(a, "A");
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"A.began"}));
}

// An earlier listener of the same begin hides or removes what a later one belongs to.
TEST_F(CoreEvents, NodeHiddenOrRemovedByAnEarlierListenerGetsNoBegin)
{
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "removed" : "hidden");
        buildTree();
        log.clear();
        auto front = onNode(dd, "D"); // D is drawn last: asked first
        // Replaces the callback that onNode installed. Removing or hiding a also covers its child
        // c, so both node listeners still to come in this round have to be checked again just
        // before their call.
        front->onTouchBegin = [this, remove](Touch*, Event*) {
            log.push_back("D.began");
            if (remove)
                a->removeFromParent(); // still alive: the fixture holds it
            else
                a->setVisible(false);
            return false;
        };
        onNode(c, "C");
        onNode(a, "A");
        fixed(1, "fixed");
        touch(TouchPhase::Began, 10, 10);
        step(1);
        EXPECT_EQ(log, (std::vector<std::string>{"D.began", "fixed.began"}));
        // A fixed listener is not tied to a tree. Left registered, the one from the first pass
        // would log a second fixed.began in the next.
        director()->getInputDispatcher()->removeAllListeners();
    }
}

TEST_F(CoreEvents, DisabledFixedListenerGetsNothing)
{
    runScene();
    auto l = fixed(-3, "f", true, true);
    fixed(2, "g");
    // f claims and swallows, so g hearing the begin shows that a disabled listener cannot hold a
    // touch back either.
    l->setEnabled(false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"g.began"}));
}

TEST_F(CoreEvents, MoveOrEndWithoutABeginIsIgnored)
{
    buildTree();
    onNode(a, "A", true);
    touch(TouchPhase::Moved, 1, 1);
    touch(TouchPhase::Ended, 1, 1);
    step(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(CoreEvents, UnclaimedTouchGetsNoMovesOrEnd)
{
    buildTree();
    onNode(a, "A", false);
    touch(TouchPhase::Began, 1, 1);
    touch(TouchPhase::Moved, 2, 2);
    touch(TouchPhase::Ended, 2, 2);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A.began"}));
}

TEST_F(CoreEvents, ANewBeginCancelsAnUnfinishedTouch)
{
    buildTree();
    onNode(a, "A", true, true);
    touch(TouchPhase::Began, 1, 1);
    // The first touch is still open and claimed by A, so A is told of its cancel before the second
    // begin is offered. Each begin that A claimed is thus closed once, by a cancel or an end.
    touch(TouchPhase::Began, 2, 2);
    touch(TouchPhase::Ended, 2, 2);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A.began", "A.cancelled", "A.began", "A.ended"}));
}

TEST_F(CoreEvents, ClaimerThatIsHiddenDuringTheTouchStillGetsItsEnd)
{
    buildTree();
    onNode(dd, "D", true, true);
    touch(TouchPhase::Began, 1, 1);
    step(1);
    // Visibility is checked for the begin. Once D has claimed, it gets the end even while hidden,
    // so a claimer can finish what it started.
    b->setVisible(false);
    touch(TouchPhase::Ended, 1, 1);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"D.began", "D.ended"}));
}

TEST_F(CoreEvents, SameListenerCannotBeRegisteredTwice)
{
    buildTree();
    auto l = onNode(a, "A");
    // The second registration is ignored rather than added, so the count stays 1 and the tap is
    // logged once.
    dispatcher()->addFixedListener(l, -1);
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"A.began"}));
    dispatcher()->removeListener(l);
    EXPECT_FALSE(l->isRegistered());
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

// Scoped handles ------------------------------------------------------------------

TEST_F(CoreEvents, AScopedListenerIsRemovedWhenItsHandleGoesAway)
{
    buildTree();
    // The test holds the listener itself, so what ends with the handle is the registration, not
    // the object.
    RefPtr<TouchListener> l = touchListener("F", true);
    {
        ListenerHandle handle = dispatcher()->addScopedFixedListener(l, -1);
        EXPECT_TRUE(handle.isActive());
        EXPECT_EQ(handle.listener(), l.get());
        tap();
        EXPECT_EQ(log, (std::vector<std::string>{"F.began", "F.ended"}));
    }
    EXPECT_FALSE(l->isRegistered());
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
    tap();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(CoreEvents, MovingAHandleHandsTheRegistrationOn)
{
    buildTree();
    RefPtr<TouchListener> first = touchListener("1"), second = touchListener("2");
    ListenerHandle kept;
    EXPECT_FALSE(kept.isActive());
    {
        ListenerHandle made = dispatcher()->addScopedNodeListener(first, a);
        // The move empties made, so its destruction at the end of the block must leave the
        // registration to kept.
        kept = std::move(made);
        EXPECT_FALSE(made.isActive());
    } // the moved-from handle removes nothing
    EXPECT_TRUE(first->isRegistered());
    ListenerHandle moved(std::move(kept));
    EXPECT_TRUE(moved.isActive());
    EXPECT_FALSE(kept.isActive());

    // Assigning over an active handle ends its registration first.
    moved = dispatcher()->addScopedFixedListener(second, 1);
    EXPECT_FALSE(first->isRegistered());
    EXPECT_TRUE(second->isRegistered());
    moved.reset();
    EXPECT_FALSE(second->isRegistered());
    EXPECT_EQ(moved.listener(), nullptr);
    moved.reset(); // twice: nothing left to do
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(CoreEvents, AHandleLeavesALaterRegistrationOfItsListenerAlone)
{
    buildTree();
    RefPtr<TouchListener> l = touchListener("L", true);
    ListenerHandle old = dispatcher()->addScopedFixedListener(l, -1);
    dispatcher()->removeListener(l); // removed another way
    EXPECT_FALSE(old.isActive());
    dispatcher()->addFixedListener(l, -1); // and registered again by someone else
    // The listener is registered, but not by this handle. Comparing the listener alone would not
    // be enough: the handle has to tell its own registration from the later one.
    old.reset();
    EXPECT_TRUE(l->isRegistered());

    // The same when the director's reset removed every listener.
    RefPtr<TouchListener> m = touchListener("M");
    ListenerHandle beforeReset = dispatcher()->addScopedFixedListener(m, 2);
    Director::reset();
    EXPECT_FALSE(beforeReset.isActive());
    dispatcher()->addFixedListener(m, 2);
    beforeReset.reset();
    EXPECT_TRUE(m->isRegistered());
}

TEST_F(CoreEvents, AListenerThatCannotBeRegisteredGivesAnEmptyHandle)
{
    buildTree();
    RefPtr<TouchListener> l = touchListener("L");
    ListenerHandle first = dispatcher()->addScopedNodeListener(l, a);
    // Three ways to fail follow: a listener that is already registered, a null node and a null
    // listener. Each gives an empty handle and leaves the listener count as it was.
    ListenerHandle twice = dispatcher()->addScopedFixedListener(l, 3);
    ListenerHandle noNode = dispatcher()->addScopedNodeListener(touchListener("N"), nullptr);
    ListenerHandle none = dispatcher()->addScopedFixedListener(nullptr, 3);
    for (const ListenerHandle* h : {&twice, &noNode, &none}) {
        EXPECT_FALSE(h->isActive());
        EXPECT_EQ(h->listener(), nullptr);
    }
    twice.reset(); // must not remove the first registration
    EXPECT_TRUE(first.isActive());
    EXPECT_EQ(l->getNode(), a.get());
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
}

TEST_F(CoreEvents, AHandleResetFromItsOwnCallbackOrAfterItsNodeIsGone)
{
    buildTree();
    ListenerHandle handle;
    RefPtr<TouchListener> l = touchListener("L", true);
    l->onTouchBegin = [&](Touch*, Event*) {
        log.push_back("L.began");
        handle.reset(); // the running listener removes itself
        // The claim counts for nothing once the listener is removed: L gets no end, and the touch
        // goes on to behind, which claims it.
        return true;
    };
    handle = dispatcher()->addScopedNodeListener(l, b);
    RefPtr<TouchListener> behind = fixed(1, "behind", true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"L.began", "behind.began", "behind.ended"}));
    EXPECT_FALSE(l->isRegistered());

    // The node's destruction removes its listeners; the handle then has nothing to do.
    RefPtr<TouchListener> onC = touchListener("C");
    ListenerHandle ofC = dispatcher()->addScopedNodeListener(onC, c);
    // Destroying c takes three steps: a leaves the scene, and then the fixture's references to a
    // and c go, since a holds c as its child.
    a->removeFromParent();
    a = nullptr;
    c = nullptr;
    EXPECT_FALSE(onC->isRegistered());
    EXPECT_FALSE(ofC.isActive());
    dispatcher()->removeListener(behind);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

// Keys ---------------------------------------------------------------------------

class CoreKeys : public CoreEvents {
protected:
    RefPtr<KeyListener> keys(const std::string& name, bool stop = false)
    {
        auto l = KeyListener::create();
        l->onKeyPress = [this, name, stop](KeyCode k, Event* e) {
            // The entry is logged before the stop, so the listener that stops the key still shows
            // up in the log.
            log.push_back(name + (k == KeyCode::Back ? ".down(back)" : ".down(other)"));
            if (stop)
                e->stopPropagation();
        };
        l->onKeyRelease = [this, name, stop](KeyCode k, Event* e) {
            log.push_back(name + (k == KeyCode::Back ? ".up(back)" : ".up(other)"));
            if (stop)
                e->stopPropagation();
        };
        return l;
    }
};

TEST_F(CoreKeys, PressAndReleaseGoToEveryListenerInPriorityOrder)
{
    buildTree();
    dispatcher()->addFixedListener(keys("f2"), 2);
    dispatcher()->addNodeListener(keys("A"), a);
    dispatcher()->addNodeListener(keys("D"), dd);
    dispatcher()->addFixedListener(keys("f-2"), -2);
    key(KeyCode::Back, true);
    key(KeyCode::Back, false);
    // A release without a press before it is delivered all the same; keys have no claim as touches
    // do.
    key(KeyCode::Other, false);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"f-2.down(back)", "D.down(back)", "A.down(back)", "f2.down(back)",
                                             "f-2.up(back)", "D.up(back)", "A.up(back)", "f2.up(back)", "f-2.up(other)",
                                             "D.up(other)", "A.up(other)", "f2.up(other)"}));
}

TEST_F(CoreKeys, StopPropagationStopsTheRest)
{
    buildTree();
    dispatcher()->addNodeListener(keys("A"), a);
    // D is in front and stops the key after hearing it, so neither A behind it nor the positive
    // fixed listener is called.
    dispatcher()->addNodeListener(keys("D", true), dd);
    dispatcher()->addFixedListener(keys("f1"), 1);
    key(KeyCode::Back, false);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"D.up(back)"}));
}

TEST_F(CoreKeys, HiddenOrDisabledKeyListenersGetNothing)
{
    buildTree();
    auto ka = keys("A");
    dispatcher()->addNodeListener(ka, a);
    dispatcher()->addNodeListener(keys("D"), dd);
    // Two separate reasons for silence: D sits on a child of the hidden b, while A's node is
    // visible but its listener is off.
    b->setVisible(false);
    ka->setEnabled(false);
    key(KeyCode::Back, false);
    step(1);
    EXPECT_TRUE(log.empty());
}

// The back key closes a front layer by removing what lies under it: the removed part
// hears nothing of that key.
TEST_F(CoreKeys, KeyListenerOfANodeRemovedByAnEarlierListenerGetsNothing)
{
    buildTree();
    auto front = keys("D");
    // Replaces the logging callback from keys(). Removing a takes c out of the scene with it. The
    // fixture still holds c, so C is skipped for having left the scene and not for being
    // destroyed.
    front->onKeyRelease = [this](KeyCode, Event*) {
        log.push_back("D.up");
        a->removeFromParent();
    };
    dispatcher()->addNodeListener(front, dd);
    dispatcher()->addNodeListener(keys("C"), c);
    dispatcher()->addFixedListener(keys("f1"), 1);
    key(KeyCode::Back, false);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"D.up", "f1.up(back)"}));
}

// Mouse wheel ---------------------------------------------------------------------

class CoreWheel : public CoreEvents {
protected:
    // Logs "<name>(x,y,steps)" and takes the turn when asked to.
    RefPtr<WheelListener> wheelListener(const std::string& name, bool take)
    {
        auto l = WheelListener::create();
        l->onWheel = [this, name, take](Vec2 at, float steps, Event*) {
            log.push_back(name + "(" + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + "," +
                          std::to_string(int(steps)) + ")");
            return take;
        };
        return l;
    }
    void wheel(float x, float y, float steps)
    {
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.location = {x, y};
        e.wheelSteps = steps;
        director()->queueInput(e);
    }
};

TEST_F(CoreWheel, GoesFrontToBackUntilAListenerTakesIt)
{
    buildTree();
    dispatcher()->addNodeListener(wheelListener("A", true), a);
    dispatcher()->addNodeListener(wheelListener("D", false), dd);
    // f1 would take the turn too, but A takes it first. f-1 and D return false and so pass it on.
    dispatcher()->addFixedListener(wheelListener("f1", true), 1);
    dispatcher()->addFixedListener(wheelListener("f-1", false), -1);
    wheel(12, 34, -2);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"f-1(12,34,-2)", "D(12,34,-2)", "A(12,34,-2)"}));
}

TEST_F(CoreWheel, HiddenDisabledOrNonWheelListenersGetNothing)
{
    buildTree();
    auto ofA = wheelListener("A", true);
    dispatcher()->addNodeListener(ofA, a);
    dispatcher()->addNodeListener(wheelListener("D", true), dd);
    onNode(c, "touchOfC", true, true); // touch listeners hear no wheel
    b->setVisible(false);
    ofA->setEnabled(false);
    wheel(1, 1, 1);
    step(1);
    EXPECT_TRUE(log.empty());
    // The first turn was not kept for later: after A is enabled, one new turn gives one entry.
    ofA->setEnabled(true);
    wheel(1, 1, 1);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A(1,1,1)"}));
}
