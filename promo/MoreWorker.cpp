/*
 * Turns catalogue texts into readings away from the caller's thread and hands each one back
 * through the scheduler. A call to read queues a job and starts the thread on first use; run takes
 * jobs from the front, so readings are posted in call order. The mutex guards the queue and the
 * stop flag.
 */
#include "promo/MoreWorker.h"

#include <system_error>

#include "engine/core/Director.h"
#include "engine/core/Log.h"

MoreWorker::~MoreWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    // Not joinable when no thread was ever started; otherwise join waits for a job in progress.
    if (thread_.joinable())
        thread_.join();
}

void MoreWorker::runJob(Job& job)
{
    auto reading = std::make_shared<morereading::Reading>(morereading::read(job.text, job.context));
    job.engineThread->postToEngineThread([reading, done = std::move(job.done)] { done(*reading); });
}

void MoreWorker::read(std::string text, morereading::Context context, Done done)
{
    // The scheduler is fetched here because runJob may run on the worker.
    Job job{std::move(text), std::move(context), std::move(done), eng::Director::getInstance()->getScheduler()};
#ifdef __EMSCRIPTEN__
    runJob(job);
#else
    std::unique_lock<std::mutex> lock(mutex_);
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error& e) {
            lock.unlock();
            eng::logWarn("more", "no worker thread (%s): the catalogue is read on the engine thread", e.what());
            runJob(job);
            return;
        }
    }
    queue_.push_back(std::move(job));
    lock.unlock();
    wake_.notify_one();
#endif
}

void MoreWorker::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Unlocked while reading, so read can queue more meanwhile.
        lock.unlock();
        runJob(job);
        lock.lock();
    }
}
