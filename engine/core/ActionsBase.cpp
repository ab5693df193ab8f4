// Action stepping: accumulated time, tolerance, end state at exactly t = 1.
#include <algorithm>

#include "engine/core/Action.h"

namespace eng {

void Action::startWithTarget(Node* target) { target_ = target; }

// The null target is also a signal: containers test it to notice that they were stopped during a
// child's step.
void Action::stop() { target_ = nullptr; }

void FiniteTimeAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void FiniteTimeAction::step(float dt) { advance(dt); }

double FiniteTimeAction::advance(double dt)
{
    firstTick_ = false;
    dt = std::max(0.0, dt);
    double need = std::max(0.0, static_cast<double>(duration_) - elapsed_);
    // With duration 1, elapsed 0.99 and dt 0.03, need is 0.01 and 0.02 is returned. Zero durations
    // end here too, so the division below is never by zero.
    if (dt + kTolerance >= need) {
        elapsed_ = std::max(elapsed_, static_cast<double>(duration_));
        update(1.0f);
        return std::max(0.0, dt - need);
    }
    elapsed_ += dt;
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

bool FiniteTimeAction::isDone() const { return !firstTick_ && elapsed_ + kTolerance >= static_cast<double>(duration_); }

} // namespace eng
