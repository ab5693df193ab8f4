#pragma once
// Timers keyed by (owner, key). A timer with interval i fires when its accumulated time
// reaches i, at most once a frame; repeat r = r + 1 calls; a first delay >= 0 replaces
// the first interval. Re-scheduling a running key restarts it. Functions posted from
// other threads run on the engine thread at the start of the next frame.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // owner may be null for engine-wide timers. Timers of a node tick only while it is running.
    void schedule(Node* owner, const std::string& key, Callback cb, float interval, unsigned repeat, float delay);
    void unschedule(Node* owner, const std::string& key);
    void unscheduleAll(Node* owner);
    bool isScheduled(Node* owner, const std::string& key) const;

    // Thread-safe.
    void postToEngineThread(std::function<void()> fn);

    // Called by the director: posted functions, then timers.
    void runPosted();
    void tick(float dt);
    // Drops every timer and posted function (Director::reset).
    void clear();
    std::size_t timerCount() const;
    // Seconds of frame time until the next timer of a running owner (or of none) fires, 0 when
    // one is due or fires every frame; negative when none is scheduled. A platform that waits
    // for events meanwhile wakes in time for it.
    double secondsUntilNextTimer() const;
    // The same without the every-frame timers (interval 0, no first delay to wait): polls, which
    // run in every frame there is, so a loop that rests while nothing changes need not wake for
    // them. Negative when no other timer is scheduled.
    double secondsUntilNextPacedTimer() const;

private:
    double secondsUntil(bool everyFrameToo) const;
    struct Timer {
        Node* owner;
        std::string key;
        Callback cb;
        double interval, delay, elapsed; // elapsed: toward the next call, carried over
        double sinceLast;                // passed to the callback
        unsigned repeat, fired;
        bool useDelay, removed;
        unsigned generation;
    };
    Timer* find(Node* owner, const std::string& key);
    const Timer* find(Node* owner, const std::string& key) const;
    void compact();

    std::vector<Timer> timers_;
    unsigned generation_ = 0;
    unsigned tickDepth_ = 0;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
};

} // namespace eng
