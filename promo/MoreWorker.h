#pragma once
// The catalogue read off the engine thread: one worker thread reads the texts in the order
// given and posts each reading to the engine thread, so a catalogue of thousands of apps never
// holds up a frame. In the browser's single-threaded page the text is read at once; its reading
// still arrives in a later frame, as the worker's does.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "promo/MoreReading.h"

namespace eng {
class Scheduler;
}

class MoreWorker {
public:
    using Done = std::function<void(morereading::Reading&)>;

    MoreWorker() = default;
    // Ends the thread; readings not yet posted are dropped.
    ~MoreWorker();
    MoreWorker(const MoreWorker&) = delete;
    MoreWorker& operator=(const MoreWorker&) = delete;

    // Called on the engine thread; `done` runs there with the reading.
    void read(std::string text, morereading::Context context, Done done);

private:
    struct Job {
        std::string text;
        morereading::Context context;
        Done done;
        eng::Scheduler* engineThread = nullptr;
    };
    static void runJob(Job& job);
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::thread thread_;
};
