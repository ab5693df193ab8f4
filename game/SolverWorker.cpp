/*
 * Searches boards on one background thread and hands the answers to the engine thread. solve()
 * queues a request and starts the thread if none runs; run() takes requests in order, searches
 * without holding the mutex, and deliver() posts the result. A ticket stays in live_ from the
 * request until its answer or its cancellation, and whoever removes it first decides whether the
 * answer runs. Under Emscripten solve() searches by itself and only the answer is posted.
 */
#include "game/SolverWorker.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Director.h"
#include "engine/core/Log.h"

SolverWorker* SolverWorker::shared()
{
    static SolverWorker worker;
    return &worker;
}

// The thread must be joined before its member is destroyed, as destroying a joinable std::thread
// ends the program.
SolverWorker::~SolverWorker() { stop(); }

SolverWorker::Ticket SolverWorker::solve(const board::Grid& grid, const board::SolveTargets& targets,
                                         board::SolveLimits limits, Answer answer)
{
    auto request = std::make_shared<Request>();
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            request->grid[c][r] = grid[c][r];
    request->targets = targets;
    request->limits = limits;
    // One flag serves every request because one search runs at a time; run() clears it before
    // each.
    request->limits.cancel = &cancelRunning_;
    request->answer = std::move(answer);
    std::unique_lock<std::mutex> lock(mutex_);
    request->ticket = next_++;
    live_.insert(request->ticket);
#ifdef __EMSCRIPTEN__
    lock.unlock();
    // One thread: a short search now, its answer in a later frame like the worker's.
    request->limits.cancel = nullptr;
    // A limit of zero or less also becomes the inline limit, so no request can hold up the page
    // without a deadline.
    if (request->limits.seconds <= 0 || request->limits.seconds > kInlineSeconds)
        request->limits.seconds = kInlineSeconds;
    deliver(request->ticket, board::solveBoard(request->grid, request->targets, request->limits),
            std::move(request->answer));
    return request->ticket;
#else
    queue_.push_back(request);
    // There is no thread before the first request or after stop(), so both cases start one here.
    if (!thread_.joinable()) {
        stopping_ = false;
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error& e) {
            eng::logWarn("solver", "no worker thread (%s): the board is not solved", e.what());
            queue_.clear();
            live_.erase(request->ticket);
            // Ticket 0 tells the caller that nothing was queued and the answer will not run.
            return 0;
        }
    }
    lock.unlock();
    wake_.notify_one();
    return request->ticket;
#endif
}

void SolverWorker::cancel(Ticket ticket)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!live_.erase(ticket))
        return;
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const auto& r) { return r->ticket == ticket; }),
                 queue_.end());
    // Checked under the mutex that run() holds when it changes running_, so the flag cannot stop a
    // different request's search.
    if (running_ == ticket)
        cancelRunning_ = true;
}

std::size_t SolverWorker::pending() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return live_.size();
}

bool SolverWorker::idle() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty() && running_ == 0;
}

void SolverWorker::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
        live_.clear();
        cancelRunning_ = true;
    }
    wake_.notify_all();
    // Joined with the mutex released, since run() needs it to see stopping_ and leave.
    if (thread_.joinable())
        thread_.join();
}

void SolverWorker::run()
{
    for (;;) {
        std::shared_ptr<Request> request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            request = queue_.front();
            queue_.pop_front();
            running_ = request->ticket;
            // Clears what an earlier cancel or stop left. Being in the same locked section as the
            // pop, a cancel either finds the request still queued or sets the flag after this.
            cancelRunning_ = false;
        }
        board::SolveResult result = board::solveBoard(request->grid, request->targets, request->limits);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            running_ = 0;
        }
        deliver(request->ticket, std::move(result), std::move(request->answer));
    }
}

void SolverWorker::deliver(Ticket ticket, board::SolveResult result, Answer answer)
{
    eng::Director::getInstance()->getScheduler()->postToEngineThread(
        [this, ticket, result = std::move(result), answer = std::move(answer)] {
            {
                // Cancelled meanwhile: the caller no longer wants it (and may be gone).
                std::lock_guard<std::mutex> lock(mutex_);
                if (!live_.erase(ticket))
                    return;
            }
            // Called after the lock is released, so an answer may itself call solve() or cancel().
            if (answer)
                answer(result);
        });
}
