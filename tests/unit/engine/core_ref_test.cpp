/*
 * Checks who owns an object and when it is destroyed, first for bare counted objects and then for
 * nodes. The first tests follow the reference count through smart pointers, containers and the
 * factory helper, with an integer outside the objects telling how many are alive. The node tests
 * build on the same counting: a parent holds its children, and removing or destroying a node must
 * end the timers, actions and listeners tied to it. Blocks inside the tests end references at a
 * chosen point, so the checks after a block see what is left without them.
 */
#include "core_support.h"

#include <new>

#include "engine/core/Events.h"
#include "engine/core/Ref.h"

using namespace eng;
using namespace coretest;

namespace {

// Adds one to the caller's integer when built and takes it away when destroyed, so a count back at
// zero proves that nothing leaked. The integer is not owned and must outlive the object.
class Counted : public Ref {
public:
    explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
    ~Counted() override { --*alive_; }
    int* alive_;
};

// A set-up of its own name behind a constructor only the class reaches, as the game's
// factories have them.
class SetUpLater : public Counted {
public:
    static RefPtr<SetUpLater> create(int* alive, bool succeed, int value)
    {
        // The nothrow form of new gives null when memory runs out, and adoptInit passes that null
        // on without calling the set-up. Otherwise it runs the given member function with the
        // remaining arguments and returns the object only if that succeeds.
        return adoptInit(new (std::nothrow) SetUpLater(alive), &SetUpLater::initWithValue, succeed, value);
    }
    bool initWithValue(bool succeed, int v)
    {
        // The value is stored even when the set-up reports failure; the caller never sees it,
        // because the object is then released.
        value = v;
        return succeed;
    }
    int value = 0;

private:
    // Being private, the constructor forces callers through create, so no half set up object gets
    // out. The new expression has to stand inside the class for the same reason.
    explicit SetUpLater(int* alive) : Counted(alive) {}
};

} // namespace

TEST(CoreRef, AdoptInitRunsTheSetUpAndGivesNullWithoutLeakingWhenItFails)
{
    int alive = 0;
    {
        auto made = SetUpLater::create(&alive, true, 7);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->value, 7);
        EXPECT_EQ(made->refCount(), 1) << "adopted, not retained";
        EXPECT_EQ(alive, 1);
        // The second object is built, fails its set-up and is destroyed before the call returns;
        // had it leaked, the count would be 2.
        EXPECT_EQ(SetUpLater::create(&alive, false, 8), nullptr);
        EXPECT_EQ(alive, 1) << "the failed one is released";
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(adoptInit(static_cast<SetUpLater*>(nullptr), &SetUpLater::initWithValue, true, 1), nullptr)
        << "no object (out of memory): no set-up";
}

TEST(CoreRef, StartsAtOneAndAdoptTakesThatReference)
{
    int alive = 0;
    {
        // A new object already counts one reference, and adopt takes that one over. Retaining here
        // would make it 2, and the object would never be freed.
        auto p = RefPtr<Counted>::adopt(new Counted(&alive));
        EXPECT_EQ(p->refCount(), 1);
        RefPtr<Counted> copy = p;
        EXPECT_EQ(p->refCount(), 2);
        // Moving hands the reference on without touching the count, so it stays at 2 and the
        // source is left null.
        RefPtr<Counted> moved = std::move(copy);
        EXPECT_EQ(p->refCount(), 2);
        EXPECT_EQ(copy.get(), nullptr);
        moved = nullptr;
        EXPECT_EQ(p->refCount(), 1);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(CoreRef, RawPointerConstructorRetainsAndLeakGivesUpOwnership)
{
    int alive = 0;
    auto* raw = new Counted(&alive);
    {
        // Built from a raw pointer, the smart pointer adds a reference of its own and drops it at
        // the end of the block. The first reference is still there, so the object lives on and the
        // test has to give it up itself.
        RefPtr<Counted> p(raw);
        EXPECT_EQ(raw->refCount(), 2);
    }
    EXPECT_EQ(raw->refCount(), 1);
    RefPtr<Counted> owner = RefPtr<Counted>::adopt(raw);
    // Leaking empties the smart pointer without releasing, so the remaining reference passes to
    // the caller. The release below brings the count to 0 and destroys the object.
    Counted* leaked = owner.leak();
    EXPECT_EQ(owner.get(), nullptr);
    EXPECT_EQ(leaked->refCount(), 1);
    leaked->release();
    EXPECT_EQ(alive, 0);
}

TEST(CoreRef, RefVectorHoldsAReferencePerElement)
{
    int alive = 0;
    auto a = RefPtr<Counted>::adopt(new Counted(&alive));
    auto b = RefPtr<Counted>::adopt(new Counted(&alive));
    {
        RefVector<Counted> v;
        v.append(a);
        v.append(b);
        // The same element may be held more than once, each time with its own reference: the order
        // is now b, a, b, and b counts two from the vector and one from the test.
        v.insert(0, b);
        EXPECT_EQ(b->refCount(), 3);
        EXPECT_TRUE(v.contains(a));
        v.removeItem(b); // the first one only
        EXPECT_EQ(v.size(), 2u);
        EXPECT_EQ(v.at(0), a.get());
        EXPECT_EQ(v.at(2), nullptr); // past the end: checked, no crash
        // Minus one becomes the largest index there is, so a bounds check that added to the index
        // would wrap round to a small number and let it through.
        EXPECT_EQ(v.at(static_cast<std::size_t>(-1)), nullptr);
        EXPECT_EQ(b->refCount(), 2);
    }
    EXPECT_EQ(a->refCount(), 1);
    EXPECT_EQ(b->refCount(), 1);
    // The list is itself a counted object: dropping the last reference to it releases its elements
    // as well, which leaves just b alive at the end.
    auto list = RefList<Counted>::create();
    list->append(a);
    a = nullptr;
    EXPECT_EQ(alive, 2); // the list keeps it
    list = nullptr;
    EXPECT_EQ(alive, 1);
}

class CoreOwnership : public CoreTest {};

TEST_F(CoreOwnership, DefaultsTagMinusOneUserDataZero)
{
    auto n = Node::create();
    EXPECT_EQ(n->getTag(), -1);
    EXPECT_EQ(n->getUserData(), 0);
    EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(Scene::create()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(Layer::create()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getColor(), Color3B::WHITE);
    EXPECT_TRUE(n->isVisible());
    EXPECT_FALSE(n->isRunning());
}

TEST_F(CoreOwnership, ParentRetainsChildrenAndReleasesOnRemoval)
{
    bool gone = false;
    auto parent = Node::create();
    {
        auto child = ProbeNode::make(nullptr, "c", &gone);
        parent->addChild(child, 0, 7);
        // One reference belongs to the test and one to the parent. When the block ends, the
        // parent's alone keeps the child alive, until its removal by tag.
        EXPECT_EQ(child->refCount(), 2);
        EXPECT_EQ(child->getParent(), parent.get());
    }
    EXPECT_FALSE(gone);
    ASSERT_NE(parent->getChildByTag(7), nullptr);
    parent->removeChildByTag(7);
    EXPECT_TRUE(gone);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(CoreOwnership, DestroyedParentReleasesChildrenAndClearsTheirParent)
{
    bool gone = false;
    auto kept = Node::create();
    {
        auto parent = Node::create();
        // This child has a second owner in the test and outlives the parent, so its parent pointer
        // must be cleared or it would point at freed memory. The other child has no owner but the
        // parent and goes with it.
        parent->addChild(kept);
        parent->addChild(ProbeNode::make(nullptr, "x", &gone));
        EXPECT_EQ(kept->getParent(), parent.get());
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->refCount(), 1);
}

TEST_F(CoreOwnership, AddingAChildThatHasAParentIsRefused)
{
    auto a = Node::create(), b = Node::create(), c = Node::create();
    a->addChild(c);
    // The refusal leaves both sides as they were: c stays with its first parent and b gets
    // nothing. Adding a node to itself or adding null is ignored in the same way.
    b->addChild(c);
    EXPECT_EQ(c->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0u);
    a->addChild(a); // self
    a->addChild(nullptr);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(CoreOwnership, DestroyedNodeLeavesNoTimersActionsOrListeners)
{
    auto scene = runScene();
    auto* d = director();
    {
        auto n = Node::create();
        scene->addChild(n);
        n->schedule([](float) {}, "t", 0.5f);
        n->runAction(MoveBy::create(1, {10, 0}));
        auto l = TouchListener::create();
        d->getInputDispatcher()->addNodeListener(l, n);
        EXPECT_EQ(d->getScheduler()->timerCount(), 1u);
        EXPECT_EQ(d->getActionManager()->targetCount(), 1u);
        EXPECT_EQ(d->getInputDispatcher()->listenerCount(), 1u);
        n->removeFromParentAndCleanup(false); // no cleanup: the destructor must do it
        // Removal without cleanup leaves the timer registered, so the zero counts after the block
        // can only come from the node's destruction.
        EXPECT_EQ(d->getScheduler()->timerCount(), 1u);
    }
    EXPECT_EQ(d->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(d->getActionManager()->targetCount(), 0u);
    EXPECT_EQ(d->getInputDispatcher()->listenerCount(), 0u);
    // Two seconds of frames go beyond both the 0.5 second timer and the one second move, so either
    // would have come due if it were still registered.
    step(120); // nothing left to touch freed memory
}

TEST_F(CoreOwnership, RemovalWithCleanupStopsTimersAndActions)
{
    auto scene = runScene();
    auto n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "t");
    n->runAction(MoveBy::create(1, {10, 0}));
    // Plain removal cleans up by default. The test still holds the node, so it is this cleanup,
    // and not the destructor, that stops the timer and the action.
    n->removeFromParent();
    EXPECT_FALSE(n->isScheduled("t"));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    step(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(CoreOwnership, RemoveChildrenByTagRemovesEveryMatchAndNothingElse)
{
    auto scene = runScene();
    auto parent = Node::create();
    scene->addChild(parent);
    // The matches include two neighbours and the last child: a loop that moved on after each
    // removal without allowing for the shift would miss the second neighbour.
    const int tags[] = {5, 1, 5, 5, 2, 5};
    bool gone[6] = {};
    for (int i = 0; i < 6; ++i)
        parent->addChild(ProbeNode::make(&log, std::to_string(i), &gone[i]), 0, tags[i]);
    Node* kept = parent->getChildren()[1];
    // An action on a child that stays shows that removing its siblings does not clean up more than
    // the matches.
    kept->runAction(MoveBy::create(1, {10, 0}));

    parent->removeChildrenByTag(5);
    EXPECT_EQ(log, (std::vector<std::string>{"0.enter", "1.enter", "2.enter", "3.enter", "4.enter", "5.enter", "0.exit",
                                             "2.exit", "3.exit", "5.exit"}));
    EXPECT_EQ((std::vector<bool>(gone, gone + 6)), (std::vector<bool>{true, false, true, true, false, true}));
    ASSERT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(parent->getChildren()[0]->getTag(), 1);
    EXPECT_EQ(parent->getChildren()[1]->getTag(), 2);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1);

    parent->removeChildrenByTag(9); // no match: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 2u);

    // Without cleanup the removed children keep their actions, as with removeChild.
    RefPtr<Node> held = kept;
    // The reference in held keeps the node alive through the removal; without it the node would be
    // destroyed and its action would go with it.
    parent->removeChildrenByTag(1, false);
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(held->getNumberOfRunningActions(), 1);
    // Nothing else has stopped the action, so the test ends it itself.
    held->stopAllActions();
}
