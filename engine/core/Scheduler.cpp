#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace eng {
namespace {
constexpr double kTolerance = 1e-6;
}

Scheduler::Timer* Scheduler::find(Node* owner, const std::string& key)
{
    for (auto& t : timers_)
        if (!t.removed && t.owner == owner && t.key == key)
            return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(Node* owner, const std::string& key) const
{
    for (auto& t : timers_)
        if (!t.removed && t.owner == owner && t.key == key)
            return &t;
    return nullptr;
}

void Scheduler::schedule(Node* owner, const std::string& key, Callback cb, float interval, unsigned repeat, float delay)
{
    if (!cb)
        return;
    Timer fresh{owner,
                key,
                std::move(cb),
                std::max(0.0, static_cast<double>(interval)),
                std::max(0.0, static_cast<double>(delay)),
                0.0,
                0.0,
                repeat,
                0,
                delay >= 0,
                false,
                ++generation_};
    if (Timer* t = find(owner, key)) {
        // Restart with the new settings; the old callback may be running right now, so
        // it is kept alive by the copy the tick made.
        *t = std::move(fresh);
        return;
    }
    timers_.push_back(std::move(fresh));
}

void Scheduler::unschedule(Node* owner, const std::string& key)
{
    if (Timer* t = find(owner, key)) {
        t->removed = true;
        t->cb = nullptr;
    }
    compact();
}

void Scheduler::unscheduleAll(Node* owner)
{
    for (auto& t : timers_)
        if (t.owner == owner && !t.removed) {
            t.removed = true;
            t.cb = nullptr;
        }
    compact();
}

bool Scheduler::isScheduled(Node* owner, const std::string& key) const { return find(owner, key) != nullptr; }

std::size_t Scheduler::timerCount() const
{
    std::size_t n = 0;
    for (auto& t : timers_)
        if (!t.removed)
            ++n;
    return n;
}

double Scheduler::secondsUntilNextTimer() const { return secondsUntil(true); }

double Scheduler::secondsUntilNextPacedTimer() const { return secondsUntil(false); }

double Scheduler::secondsUntil(bool everyFrameToo) const
{
    double next = -1;
    for (const Timer& t : timers_) {
        if (t.removed || (t.owner && !t.owner->isRunning()))
            continue;
        if (!everyFrameToo && !t.useDelay && t.interval <= 0)
            continue;
        const double due = t.useDelay ? t.delay : t.interval;
        const double left = std::max(0.0, due - t.elapsed);
        if (next < 0 || left < next)
            next = left;
    }
    return next;
}

void Scheduler::postToEngineThread(std::function<void()> fn)
{
    if (!fn)
        return;
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void Scheduler::runPosted()
{
    std::vector<std::function<void()>> now;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        now.swap(posted_);
    }
    // Functions posted while these run wait for the next frame.
    for (auto& fn : now)
        fn();
}

void Scheduler::compact()
{
    if (tickDepth_ > 0)
        return; // indexes are in use; the tick compacts when it ends
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
}

void Scheduler::tick(float dt)
{
    ++tickDepth_;
    // Timers made or restarted during this tick start ticking next frame, wherever
    // they sit in the list.
    const std::size_t count = timers_.size();
    const unsigned lastBefore = generation_;
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = timers_[i];
        if (t.removed || t.generation > lastBefore || (t.owner && !t.owner->isRunning()))
            continue;
        t.elapsed += dt;
        t.sinceLast += dt;
        double due = t.useDelay ? t.delay : t.interval;
        if (t.elapsed + kTolerance < due)
            continue;
        auto passed = static_cast<float>(t.sinceLast);
        t.sinceLast = 0;
        // Keep the schedule's phase, but never owe more than one call (one call a frame).
        t.elapsed = std::clamp(t.elapsed - due, 0.0, t.interval);
        t.useDelay = false;
        ++t.fired;
        if (t.repeat != kRepeatForever && t.fired > t.repeat)
            t.removed = true; // last call: the callback may schedule the same key afresh
        // Copies: the callback may reschedule or unschedule itself, or remove its owner.
        Callback cb = t.removed ? std::move(t.cb) : t.cb;
        RefPtr<Node> keep(t.owner);
        cb(passed);
    }
    --tickDepth_;
    compact();
}

void Scheduler::clear()
{
    std::vector<Timer> gone;
    if (tickDepth_ > 0) {
        for (auto& t : timers_) {
            t.removed = true;
            t.cb = nullptr;
        }
    } else {
        gone.swap(timers_);
    }
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted.swap(posted_);
    }
}

} // namespace eng
