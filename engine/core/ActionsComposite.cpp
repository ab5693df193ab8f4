// Actions made of other actions. Sequence and Repeat carry the time left over by one
// step into the next, so zero-length steps run in the frame the previous step ends.
#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// The containers call their children without null checks, so nulls are dropped once, at creation.
std::vector<ActionPtr> withoutNulls(const std::vector<ActionPtr>& in, const char* who)
{
    std::vector<ActionPtr> out;
    for (auto& a : in) {
        if (a)
            out.push_back(a);
        else
            logWarn("action", "%s: null action skipped", who);
    }
    return out;
}

} // namespace

// Sequence -------------------------------------------------------------------

RefPtr<Sequence> Sequence::create(std::initializer_list<ActionPtr> actions)
{
    return create(std::vector<ActionPtr>(actions));
}

RefPtr<Sequence> Sequence::create(const std::vector<ActionPtr>& actions)
{
    auto s = RefPtr<Sequence>::adopt(new Sequence());
    s->actions_ = withoutNulls(actions, "Sequence");
    // Summed in double and rounded to float once. An empty list gives duration 0 and is done after
    // its first advance.
    double total = 0;
    for (auto& a : s->actions_)
        total += a->getDuration();
    s->duration_ = static_cast<float>(total);
    return s;
}

void Sequence::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    current_ = 0;
    done_ = false;
    // Children are not started here but when their turn comes, so each starts from the state the
    // previous one left on the node.
    childStarted_ = false;
}

double Sequence::advance(double dt)
{
    firstTick_ = false;
    double left = std::max(0.0, dt);
    while (current_ < actions_.size()) {
        ActionPtr a = actions_[current_]; // held: a step may stop this sequence
        if (!target_)
            return 0;
        if (!childStarted_) {
            a->startWithTarget(target_);
            childStarted_ = true;
        }
        double before = left;
        left = a->advance(left);
        // Counts only the time the child used; update() relies on this clock to work out how far
        // to advance.
        elapsed_ += before - left;
        if (!target_) // stopped from inside the step (e.g. the node was removed)
            return 0;
        if (!a->isDone())
            return 0;
        a->stop();
        // Cleared together with the move to the next child, so stop() does not stop a finished
        // child again.
        childStarted_ = false;
        ++current_;
    }
    done_ = true;
    return left;
}

void Sequence::step(float dt) { advance(dt); }

// Done means that the last child has ended, not that the clock reached the duration; a zero-length
// last child must still get its run.
bool Sequence::isDone() const { return done_; }

void Sequence::stop()
{
    // At most one child is running, the current one; it is stopped before the sequence drops its
    // own target.
    if (childStarted_ && current_ < actions_.size())
        actions_[current_]->stop();
    childStarted_ = false;
    FiniteTimeAction::stop();
}

void Sequence::update(float t)
{
    // Driven by progress (inside an ease or a spawn): advance to the matching time.
    if (done_)
        return;
    // The extra second makes sure that rounding cannot leave the last child unfinished; the
    // surplus is ignored. Below 1 only the difference is advanced: duration 2, elapsed 0.6 and t
    // 0.5 give 0.4. Progress that falls back advances by 0, as children cannot run backwards.
    if (t >= 1)
        advance(static_cast<double>(duration_) - elapsed_ + 1.0);
    else
        advance(std::max(0.0, t * static_cast<double>(duration_) - elapsed_));
}

ActionPtr Sequence::clone() const
{
    // Children hold their own progress and target, so the copy needs its own children.
    std::vector<ActionPtr> copies;
    for (auto& a : actions_)
        copies.push_back(a->clone());
    return Sequence::create(copies);
}

// Spawn ----------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(std::initializer_list<ActionPtr> actions)
{
    return create(std::vector<ActionPtr>(actions));
}

RefPtr<Spawn> Spawn::create(const std::vector<ActionPtr>& actions)
{
    auto s = RefPtr<Spawn>::adopt(new Spawn());
    s->actions_ = withoutNulls(actions, "Spawn");
    float longest = 0;
    for (auto& a : s->actions_)
        longest = std::max(longest, a->getDuration());
    s->duration_ = longest;
    return s;
}

void Spawn::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    // Unlike in a sequence, the children all start together, from the same state of the node.
    for (auto& a : actions_)
        a->startWithTarget(t);
}

void Spawn::stop()
{
    for (auto& a : actions_)
        a->stop();
    FiniteTimeAction::stop();
}

void Spawn::update(float t)
{
    // actions_ never changes after create and holds its actions, so no copy is needed.
    for (const ActionPtr& a : actions_) {
        // A child's update may have stopped the whole spawn, for example by removing the node.
        if (!target_)
            return;
        float d = a->getDuration();
        // Rescales progress to the child's own length: duration 2, child 0.5 and t 0.1 give 0.4.
        // From t 0.25 on the child gets 1 at every update, so children must cope with repeated end
        // states. Zero-length children get 1 at once, which also avoids dividing by zero.
        float local = (t >= 1 || d <= kTolerance) ? 1.0f : std::min(1.0f, t * duration_ / d);
        a->update(local);
    }
}

ActionPtr Spawn::clone() const
{
    std::vector<ActionPtr> copies;
    for (auto& a : actions_)
        copies.push_back(a->clone());
    return Spawn::create(copies);
}

// Repeat ---------------------------------------------------------------------

RefPtr<Repeat> Repeat::create(ActionPtr action, unsigned times)
{
    if (!action) {
        logWarn("action", "Repeat of a null action");
        return nullptr;
    }
    auto r = RefPtr<Repeat>::adopt(new Repeat());
    r->inner_ = action;
    r->times_ = times;
    r->duration_ = static_cast<float>(static_cast<double>(action->getDuration()) * times);
    return r;
}

void Repeat::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    done_ = 0;
    innerStarted_ = false;
}

// Restarts the same inner action for each round and carries leftover time over. With an inner
// action of 0.25 s, 3 times, and dt 0.6, two rounds finish and the third is 0.1 in.
double Repeat::advance(double dt)
{
    firstTick_ = false;
    double left = std::max(0.0, dt);
    ActionPtr inner = inner_;
    while (done_ < times_) {
        if (!target_)
            return 0;
        if (!innerStarted_) {
            inner->startWithTarget(target_);
            innerStarted_ = true;
        }
        double before = left;
        left = inner->advance(left);
        elapsed_ += before - left;
        if (!target_)
            return 0;
        if (!inner->isDone())
            return 0;
        inner->stop();
        innerStarted_ = false;
        ++done_;
    }
    return left;
}

void Repeat::step(float dt) { advance(dt); }

// With times 0 the count is met from the start, so the first-tick test holds completion back until
// one step was made.
bool Repeat::isDone() const { return !firstTick_ && done_ >= times_; }

void Repeat::stop()
{
    if (innerStarted_)
        inner_->stop();
    innerStarted_ = false;
    FiniteTimeAction::stop();
}

void Repeat::update(float t)
{
    if (!firstTick_ && done_ >= times_)
        return;
    // Same scheme as in Sequence::update(), with the spare second at the end.
    if (t >= 1)
        advance(static_cast<double>(duration_) - elapsed_ + 1.0);
    else
        advance(std::max(0.0, t * static_cast<double>(duration_) - elapsed_));
}

ActionPtr Repeat::clone() const { return Repeat::create(inner_->clone(), times_); }

// RepeatForever ----------------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(ActionPtr action)
{
    if (!action) {
        logWarn("action", "RepeatForever of a null action");
        return nullptr;
    }
    auto r = RefPtr<RepeatForever>::adopt(new RepeatForever());
    r->inner_ = action;
    return r;
}

void RepeatForever::startWithTarget(Node* t)
{
    Action::startWithTarget(t);
    innerStarted_ = false;
}

void RepeatForever::step(float dt)
{
    ActionPtr inner = inner_;
    double left = std::max(0.0, static_cast<double>(dt));
    // A zero-length inner action runs once a frame instead of looping without end.
    for (int rounds = 0; target_ && rounds < 10000; ++rounds) {
        if (!innerStarted_) {
            inner->startWithTarget(target_);
            innerStarted_ = true;
        }
        left = inner->advance(left);
        // An unfinished inner action stays marked as started, so the next step resumes it.
        if (!target_ || !inner->isDone())
            return;
        inner->stop();
        innerStarted_ = false;
        // With no time left, the next round starts in the next step.
        if (inner->getDuration() <= FiniteTimeAction::kTolerance || left <= 0)
            return;
    }
}

void RepeatForever::stop()
{
    if (innerStarted_)
        inner_->stop();
    innerStarted_ = false;
    Action::stop();
}

// EaseExponentialIn --------------------------------------------------------------

RefPtr<EaseExponentialIn> EaseExponentialIn::create(ActionPtr action)
{
    if (!action) {
        logWarn("action", "EaseExponentialIn of a null action");
        return nullptr;
    }
    auto e = RefPtr<EaseExponentialIn>::adopt(new EaseExponentialIn());
    e->inner_ = action;
    // The inner action is driven through update() alone, so it lasts as long as the ease and keeps
    // no time of its own here.
    e->duration_ = action->getDuration();
    return e;
}

void EaseExponentialIn::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    inner_->startWithTarget(t);
}

void EaseExponentialIn::stop()
{
    inner_->stop();
    FiniteTimeAction::stop();
}

void EaseExponentialIn::update(float t)
{
    // Halfway, at t 0.5, the result is 2^-5 = 0.03125. The formula alone would give about 0.001 at
    // t 0, hence the separate case.
    float eased = t <= 0 ? 0.0f : (t >= 1 ? 1.0f : std::pow(2.0f, 10.0f * (t - 1.0f)));
    inner_->update(eased);
}

ActionPtr EaseExponentialIn::clone() const { return EaseExponentialIn::create(inner_->clone()); }

} // namespace eng
