#pragma once
// Actions change a node over time. Moves stack: two moves on one node add up, because each
// shifts its start by whatever else moved the node since its last step.
// Interval actions end in the first frame where their
// accumulated time reaches the duration (tolerance 1e-6 s) and then apply their end state.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    // Detaches the action from its target; containers stop their running children.
    virtual void stop();
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* getTarget() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr; // not retained: the node owns its actions
    int tag_ = -1;
};

// An action with a duration; update(t) receives the progress 0..1.
class FiniteTimeAction : public Action {
public:
    static constexpr double kTolerance = 1e-6;

    float getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    virtual void update(float t) = 0;
    // A fresh copy that can run on another node or again.
    virtual RefPtr<FiniteTimeAction> clone() const = 0;
    // Moves the action on by dt and returns the time left over once it has ended (0
    // while it runs); containers use it to carry time from one step into the next.
    virtual double advance(double dt);

protected:
    // For the factories of interval actions: a negative (or NaN) duration becomes 0.
    void setDuration(float d) { duration_ = d > 0 ? d : 0; }

    float duration_ = 0;
    double elapsed_ = 0;    // double: long actions must not drift at 60 steps a second
    bool firstTick_ = true; // not stepped since it started
};

using ActionPtr = RefPtr<FiniteTimeAction>;

class MoveTo : public FiniteTimeAction {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 to);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    Vec2 to_, from_, delta_, previous_;
};

class MoveBy : public FiniteTimeAction {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    Vec2 delta_, from_, previous_;
};

// Parabolic hops: `jumps` arcs of `height` while moving by (or to) a point.
class JumpBy : public FiniteTimeAction {
public:
    static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    Vec2 delta_, from_, previous_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(float duration, Vec2 to, float height, int jumps);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    Vec2 to_;
};

class ScaleTo : public FiniteTimeAction {
public:
    static RefPtr<ScaleTo> create(float duration, float s);
    static RefPtr<ScaleTo> create(float duration, float sx, float sy);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    float toX_ = 1, toY_ = 1, fromX_ = 1, fromY_ = 1;
};

class FadeTo : public FiniteTimeAction {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    std::uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration); // to 255
    ActionPtr clone() const override;
};

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration); // to 0
    ActionPtr clone() const override;
};

class TintTo : public FiniteTimeAction {
public:
    static RefPtr<TintTo> create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    Color3B to_, from_;
};

class RotateBy : public FiniteTimeAction {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    float delta_ = 0, from_ = 0;
};

class DelayTime : public FiniteTimeAction {
public:
    static RefPtr<DelayTime> create(float duration);
    void update(float) override {}
    ActionPtr clone() const override;
};

// Runs its actions one after another; zero-length steps run in the same frame.
class Sequence : public FiniteTimeAction {
public:
    static RefPtr<Sequence> create(std::initializer_list<ActionPtr> actions);
    static RefPtr<Sequence> create(const std::vector<ActionPtr>& actions);
    void startWithTarget(Node* t) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;
    double advance(double dt) override;

protected:
    std::vector<ActionPtr> actions_;
    std::size_t current_ = 0;
    bool done_ = false;
    bool childStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    static RefPtr<Spawn> create(std::initializer_list<ActionPtr> actions);
    static RefPtr<Spawn> create(const std::vector<ActionPtr>& actions);
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    std::vector<ActionPtr> actions_;
};

class Repeat : public FiniteTimeAction {
public:
    static RefPtr<Repeat> create(ActionPtr action, unsigned times);
    void startWithTarget(Node* t) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;
    double advance(double dt) override;

protected:
    ActionPtr inner_;
    unsigned times_ = 1, done_ = 0;
    bool innerStarted_ = false;
};

class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(ActionPtr action);
    void startWithTarget(Node* t) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

protected:
    ActionPtr inner_;
    bool innerStarted_ = false;
};

// Exponential ease-in of another action's progress: 2^(10(t-1)), exactly 0 at the
// start and exactly 1 at the end.
class EaseExponentialIn : public FiniteTimeAction {
public:
    static RefPtr<EaseExponentialIn> create(ActionPtr action);
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    ActionPtr inner_;
};

class CallFunc : public FiniteTimeAction {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    std::function<void()> fn_;
    bool called_ = false;
};

class CallFuncN : public FiniteTimeAction {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    std::function<void(Node*)> fn_;
    bool called_ = false;
};

class RemoveSelf : public FiniteTimeAction {
public:
    static RefPtr<RemoveSelf> create();
    void startWithTarget(Node* t) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    bool done_ = false;
};

} // namespace eng
