#pragma once
// The solver off the engine thread: one worker thread takes the boards in the order asked and
// posts each answer back to the engine thread, so no frame waits on a search. A request can be
// cancelled at any time; a cancelled request's answer never runs, so a caller that cancels its
// requests before it goes may capture itself in the answer. In the browser's single-threaded
// page the search runs within a short deadline when asked, and its answer still comes in a
// later frame.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "game/board/BoardSolver.h"

class SolverWorker {
public:
    using Answer = std::function<void(const board::SolveResult&)>;
    using Ticket = std::uint64_t; // 0: no request

    // The process-wide worker, created on first use; its thread starts with the first request.
    static SolverWorker* shared();

    ~SolverWorker();

    // Solves the board and answers on the engine thread; the limits' own cancel flag is replaced
    // by the worker's.
    Ticket solve(const board::Grid& grid, const board::SolveTargets& targets, board::SolveLimits limits, Answer answer);
    // Stops a request: its search ends at once and its answer is dropped. A ticket already
    // answered or unknown is ignored.
    void cancel(Ticket ticket);
    // Requests not yet answered (taken from the queue or waiting).
    std::size_t pending() const;
    // No search runs and none waits (answers may still be on their way to the engine thread).
    bool idle() const;
    // Cancels everything and ends the thread (the next request starts it again).
    void stop();

    // The longest search the page runs inline, in seconds.
    static constexpr double kInlineSeconds = 0.004;

private:
    struct Request {
        Ticket ticket = 0;
        board::Grid grid;
        board::SolveTargets targets{};
        board::SolveLimits limits;
        Answer answer;
    };
    void run();
    void deliver(Ticket ticket, board::SolveResult result, Answer answer);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Request>> queue_;
    std::unordered_set<Ticket> live_; // asked and neither answered nor cancelled
    Ticket running_ = 0;
    std::atomic<bool> cancelRunning_{false};
    Ticket next_ = 1;
    bool stopping_ = false;
    std::thread thread_;
};
