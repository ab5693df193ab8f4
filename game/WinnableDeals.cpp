/*
 * Chooses the numbers of new classic deals and lays out stage deals, stepping on from a board only
 * when the verdict is Lost. prepareClassic stores a number and solveAhead has it solved, moving
 * along the successors as answers come; takeClassic hands that number over, or searches on the
 * spot when there is none. prepared_ and ticket_ belong together, so a running search is cancelled
 * before its number is given away or replaced. A judge, when set, answers at once in place of both
 * the worker and the timed search.
 */
#include "game/WinnableDeals.h"

#include <chrono>
#include <cstdint>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

std::uint32_t engineWord() { return static_cast<std::uint32_t>(eng::randomEngine()()); }

void classicBoard(board::DealNumber number, board::Grid& grid)
{
    board::clearGrid(grid);
    board::Deck deck;
    board::dealClassicNumber(grid, deck, number);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

WinnableDeals* WinnableDeals::shared()
{
    static WinnableDeals deals;
    return &deals;
}

// The deal uses one word per card, so with 52 cards the 53rd word names the successor, or the 54th
// if that one is 0.
board::DealNumber WinnableDeals::successor(board::DealNumber lost)
{
    std::mt19937 generator(lost);
    generator.discard(board::kCards);
    return board::drawDealNumber([&generator] { return static_cast<std::uint32_t>(generator()); });
}

board::SolveVerdict WinnableDeals::judgeInline(const board::Grid& grid, const board::SolveTargets& targets,
                                               double seconds)
{
    if (judge_)
        return judge_(grid, targets);
    // Time used up gives Unknown, which the callers treat as good enough to deal.
    if (seconds <= 0)
        return board::SolveVerdict::Unknown;
    board::SolveLimits limits;
    limits.seconds = seconds;
    return board::solveBoard(grid, targets, limits).verdict;
}

board::DealNumber WinnableDeals::takeClassic()
{
    if (prepared_ != board::kNoDealNumber) {
        // Still being solved: the deal stands as drawn.
        SolverWorker::shared()->cancel(ticket_);
        ticket_ = 0;
        const board::DealNumber number = prepared_;
        prepared_ = board::kNoDealNumber;
        return number;
    }
    board::DealNumber number = board::drawDealNumber(engineWord);
    const auto start = std::chrono::steady_clock::now();
    board::Grid grid;
    for (int k = 0; k < kInlineTries; ++k) {
        classicBoard(number, grid);
        // All tries share one allowance: if the first takes 3 ms of the 4, the second has 1 ms
        // left. After eight lost boards the last successor is dealt without being tried.
        const double left = kInlineSeconds - secondsSince(start);
        if (judgeInline(grid, board::allKingsTargets(), left) != board::SolveVerdict::Lost)
            break;
        const board::DealNumber next = successor(number);
        eng::logInfo("deal", "deal #%u is lost: deal #%u instead", number, next);
        number = next;
    }
    return number;
}

void WinnableDeals::prepareClassic()
{
    SolverWorker::shared()->cancel(ticket_);
    ticket_ = 0;
    prepared_ = board::drawDealNumber(engineWord);
    solveAhead();
}

void WinnableDeals::solveAhead()
{
    board::Grid grid;
    if (judge_) {
        for (int k = 0; k < kInlineTries; ++k) {
            classicBoard(prepared_, grid);
            if (judge_(grid, board::allKingsTargets()) != board::SolveVerdict::Lost)
                return;
            const board::DealNumber next = successor(prepared_);
            eng::logInfo("deal", "deal #%u is lost: deal #%u instead", prepared_, next);
            prepared_ = next;
        }
        return;
    }
    classicBoard(prepared_, grid);
    const board::DealNumber asked = prepared_;
    ticket_ =
        SolverWorker::shared()->solve(grid, board::allKingsTargets(), {}, [this, asked](const board::SolveResult& r) {
            // An answer for a number that is no longer the prepared one is dropped.
            if (prepared_ != asked)
                return;
            // Cleared before solveAhead runs again, as that stores the next search's ticket here.
            ticket_ = 0;
            if (r.verdict != board::SolveVerdict::Lost)
                return;
            prepared_ = successor(asked);
            eng::logInfo("deal", "deal #%u is lost: deal #%u instead", asked, prepared_);
            solveAhead();
        });
}

void WinnableDeals::dealStage(board::Grid& grid, board::Deck& deck, const StageRecord& record,
                              const board::RandomWords& words)
{
    board::SolveTargets targets;
    for (int s = 0; s < board::kSuits; ++s)
        targets[static_cast<std::size_t>(s)] = record.targetNumber[s];
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0;; ++k) {
        board::clearGrid(grid);
        board::dealStage(grid, deck, record.columnCardCount, record.homeTopNumber, words);
        // The eighth deal is kept without being judged, so the loop ends even if every earlier one
        // was lost.
        if (k + 1 >= kInlineTries)
            return;
        const double left = kInlineSeconds - secondsSince(start);
        if (judgeInline(grid, targets, left) != board::SolveVerdict::Lost)
            return;
        eng::logInfo("deal", "the stage deal is lost: the stage's next deal instead");
    }
}

void WinnableDeals::forget()
{
    SolverWorker::shared()->cancel(ticket_);
    ticket_ = 0;
    prepared_ = board::kNoDealNumber;
}
