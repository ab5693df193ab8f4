#pragma once
// New deals that the solver has not proven lost. A classic game's next deal is prepared while
// the current one is played: its number is drawn from the engine's generator as the deal is
// dealt, and the worker solves it; a proven-lost number gives way to its successor (the first
// word, past the deal's own draws, of the lost number's generator), so which numbers a seeded
// run deals does not depend on how fast the worker answers. A deal taken before its answer came
// stands. The first deal of a run has nothing prepared: it is tried within a few milliseconds
// on the engine thread. A stage deal is small: it is tried inline within the same time, and
// replaced by the stage's next deal from the same generator while proven lost. Every
// replacement writes one log line. A deal asked for by number never comes through here.
#include <cstddef>
#include <functional>

#include "game/SolverWorker.h"
#include "game/board/BoardDeal.h"
#include "game/board/BoardSolver.h"
#include "progress/StageRecord.h"

class WinnableDeals {
public:
    static WinnableDeals* shared();

    // The number of the next new classic deal; the one prepared ahead when there is one.
    board::DealNumber takeClassic();
    // Prepares the deal after the one just dealt: draws its number now and solves it ahead.
    void prepareClassic();
    // The stage deal of `record` into grid and deck, drawn from `words`.
    void dealStage(board::Grid& grid, board::Deck& deck, const StageRecord& record, const board::RandomWords& words);

    // The number that follows a proven-lost one.
    static board::DealNumber successor(board::DealNumber lost);
    // The number prepared for the next classic deal (0: none), and whether its answer is still
    // awaited.
    board::DealNumber preparedNumber() const { return prepared_; }
    bool isSolving() const { return ticket_ != 0; }
    // Drops what was prepared (tests; a fresh run).
    void forget();

    // Test seam: decides boards instead of the solver (inline, also for the classic deal
    // prepared ahead); null gives the solver back.
    using Judge = std::function<board::SolveVerdict(const board::Grid&, const board::SolveTargets&)>;
    void setJudgeForTests(Judge judge) { judge_ = std::move(judge); }

    // The engine thread's time for a deal that has nothing prepared, in seconds, and the most
    // deals it tries in that time.
    static constexpr double kInlineSeconds = 0.004;
    static constexpr int kInlineTries = 8;

private:
    board::SolveVerdict judgeInline(const board::Grid& grid, const board::SolveTargets& targets, double seconds);
    void solveAhead();

    board::DealNumber prepared_ = board::kNoDealNumber;
    SolverWorker::Ticket ticket_ = 0;
    Judge judge_;
};
