// The solver on random classic deals, one core: the time to a winning line (median and p99),
// the share of deals decided (won, or proven lost) within the budget, and the most memory one
// search held. Deal i is the classic deal on an MT19937 seeded with i; VARNEL_SOLVER_DEALS sets
// how many (default 100,000; the README's figures use the default), VARNEL_SOLVER_ONLY a list of
// seeds (1,5,9) instead, and VARNEL_SOLVER_SLOW lists on stderr the deals over 20 ms or not won.
// VARNEL_SOLVER_FIRST starts the seeds there (default 1) and VARNEL_SOLVER_TIMES names a file that
// gets one line a deal (seed, ms, verdict, line moves, peak bytes): bench/solver_versus.sh runs
// two builds of the solver alternating over slices of the deals and merges those files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "game/board/BoardDeal.h"
#include "game/board/BoardSolver.h"

namespace {

std::size_t dealCount()
{
    const char* v = std::getenv("VARNEL_SOLVER_DEALS");
    const long n = v ? std::atol(v) : 100000;
    return n > 0 ? static_cast<std::size_t>(n) : 100000;
}

void dealOf(std::uint32_t seed, board::Grid& grid)
{
    std::mt19937 generator(seed);
    board::Deck deck;
    board::clearGrid(grid);
    board::dealClassic(grid, deck, [&] { return static_cast<std::uint32_t>(generator()); });
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

void BM_SolveRandomClassicDeals(benchmark::State& state)
{
    const std::size_t deals = dealCount();
    for (auto _ : state) {
        std::vector<double> wonMs;
        std::size_t won = 0, lost = 0, lostConfirmed = 0, unknown = 0, peak = 0, lineTotal = 0;
        double totalMs = 0;
        const char* only = std::getenv("VARNEL_SOLVER_ONLY");
        std::vector<std::uint32_t> seeds;
        for (const char* e = only; e && *e;) {
            seeds.push_back(static_cast<std::uint32_t>(std::atol(e)));
            while (*e && *e != ',')
                ++e;
            if (*e)
                ++e;
        }
        const char* firstText = std::getenv("VARNEL_SOLVER_FIRST");
        const std::size_t first = firstText ? static_cast<std::size_t>(std::max(1L, std::atol(firstText))) : 1;
        std::FILE* times = nullptr;
        if (const char* path = std::getenv("VARNEL_SOLVER_TIMES"))
            times = std::fopen(path, "a");
        for (std::size_t i = 1; i <= (only ? seeds.size() : deals); ++i) {
            board::Grid grid;
            const auto seed = only ? seeds[i - 1] : static_cast<std::uint32_t>(first + i - 1);
            dealOf(seed, grid);
            const auto t0 = std::chrono::steady_clock::now();
            board::SolveLimits limits;
            if (const char* b = std::getenv("VARNEL_SOLVER_BUDGET"))
                limits.nodeBudget = static_cast<std::size_t>(std::atol(b));
            const board::SolveResult r = board::solveBoard(grid, board::allKingsTargets(), limits);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            totalMs += ms;
            if (times)
                std::fprintf(times, "%u %.4f %s %zu %zu\n", seed, ms, board::solveVerdictText(r.verdict), r.line.size(),
                             r.peakBytes);
            if (std::getenv("VARNEL_SOLVER_SLOW") && (ms > 20 || r.verdict != board::SolveVerdict::Won))
                std::fprintf(stderr, "slow %u %.1f %s\n", seed, ms, board::solveVerdictText(r.verdict));
            peak = std::max(peak, r.peakBytes);
            if (r.verdict == board::SolveVerdict::Won) {
                ++won;
                wonMs.push_back(ms);
                lineTotal += r.line.size();
            } else if (r.verdict == board::SolveVerdict::Lost) {
                ++lost;
                // A lost verdict must hold when the budget is lifted.
                board::SolveLimits lifted;
                lifted.nodeBudget = 50'000'000;
                lostConfirmed +=
                    board::solveBoard(grid, board::allKingsTargets(), lifted).verdict == board::SolveVerdict::Lost;
            } else {
                ++unknown;
            }
        }
        if (times)
            std::fclose(times);
        state.counters["deals"] = static_cast<double>(deals);
        state.counters["won"] = static_cast<double>(won);
        state.counters["lost"] = static_cast<double>(lost);
        state.counters["lost_confirmed"] = static_cast<double>(lostConfirmed);
        state.counters["unknown"] = static_cast<double>(unknown);
        state.counters["decided_percent"] = 100.0 * static_cast<double>(won + lost) / static_cast<double>(deals);
        state.counters["median_ms_to_line"] = percentile(wonMs, 0.5);
        state.counters["p99_ms_to_line"] = percentile(wonMs, 0.99);
        state.counters["deals_per_second"] = 1000.0 * static_cast<double>(deals) / totalMs;
        state.counters["mean_line_moves"] = won ? static_cast<double>(lineTotal) / static_cast<double>(won) : 0;
        state.counters["peak_search_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_SolveRandomClassicDeals)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
