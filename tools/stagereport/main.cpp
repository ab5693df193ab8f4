// The stage report: deals every stage of the stage data a number of times on all cores, solves
// each deal for the stage's mission and writes per stage the share of winnable deals, the
// median length of the winning line and the median solve time (a CSV), then names the hardest
// stages and those where winnable deals are rare.
//
// A deal whose search spent the budget is searched once more with the budget lifted (--retry),
// so a stage's share counts only deals the solver could not decide within that either.
//
// stage-report [--stages FILE] [--deals N] [--out DIR] [--threads N] [--budget POSITIONS]
//              [--retry POSITIONS]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/stagereport/StageLines.h"
#include "tools/stagereport/StageSolve.h"

using namespace stagereport;

namespace {

struct Options {
    std::string stages = "assets/stageinfotxt/stagedata.txt";
    std::string out = "build/stage-report";
    int deals = 1000;
    int threads = 0;
    long budget = 0;      // 0: the solver's default
    long retry = 3000000; // for the deals the first search left undecided; 0: none
};

// Under this share of winnable deals a stage is named as one where they are rare.
constexpr double kRareShare = 0.10;

bool readOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--stages")
            o.stages = value;
        else if (key == "--out")
            o.out = value;
        else if (key == "--deals")
            o.deals = std::max(1, std::atoi(value.c_str()));
        else if (key == "--threads")
            o.threads = std::max(0, std::atoi(value.c_str()));
        else if (key == "--budget")
            o.budget = std::max(0L, std::atol(value.c_str()));
        else if (key == "--retry")
            o.retry = std::max(0L, std::atol(value.c_str()));
        else
            return false;
    }
    return argc % 2 == 1;
}

std::string listOf(const std::vector<int>& stages)
{
    std::string out;
    for (int s : stages)
        out += (out.empty() ? "" : ", ") + std::to_string(s);
    return out.empty() ? "none" : out;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: stage-report [--stages FILE] [--deals N] [--out DIR] [--threads N] "
                             "[--budget POSITIONS]\n");
        return 2;
    }
    std::ifstream in(options.stages, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "stage-report: cannot read %s\n", options.stages.c_str());
        return 1;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::vector<StageLine> stages = readStageLines(bytes.str());
    if (stages.empty()) {
        std::fprintf(stderr, "stage-report: %s holds no stage\n", options.stages.c_str());
        return 1;
    }

    const auto began = std::chrono::steady_clock::now();
    const int deals = options.deals;
    std::vector<std::vector<DealOutcome>> outcomes(stages.size());
    std::vector<std::size_t> jobs; // stage index * deals + deal, over the playable stages
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (stages[i].playable) {
            outcomes[i].resize(static_cast<std::size_t>(deals));
            for (int k = 0; k < deals; ++k)
                jobs.push_back(i * static_cast<std::size_t>(deals) + static_cast<std::size_t>(k));
        }
    std::atomic<std::size_t> next{0};
    std::size_t budget = board::SolveLimits{}.nodeBudget;
    if (options.budget > 0)
        budget = static_cast<std::size_t>(options.budget);
    const auto work = [&] {
        board::SolveLimits limits;
        limits.nodeBudget = budget;
        for (std::size_t j; (j = next.fetch_add(1)) < jobs.size();) {
            const std::size_t i = jobs[j] / static_cast<std::size_t>(deals);
            const int k = static_cast<int>(jobs[j] % static_cast<std::size_t>(deals));
            board::Grid grid;
            dealOf(stages[i], static_cast<int>(i + 1), k, grid);
            const auto t0 = std::chrono::steady_clock::now();
            const board::SolveResult r = board::solveBoard(grid, targetsOf(stages[i]), limits);
            DealOutcome& o = outcomes[i][static_cast<std::size_t>(k)];
            o.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            o.verdict = r.verdict;
            o.lineMoves = static_cast<int>(r.line.size());
            o.positions = r.expanded;
        }
    };
    const int threads =
        options.threads > 0 ? options.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const auto runAll = [&] {
        next = 0;
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back(work);
        for (std::thread& t : pool)
            t.join();
    };
    runAll();
    // The undecided deals again, with the lifted budget (their first time stays the one reported).
    std::vector<std::size_t> undecidedJobs;
    for (std::size_t j : jobs)
        if (outcomes[j / static_cast<std::size_t>(deals)][j % static_cast<std::size_t>(deals)].verdict ==
            board::SolveVerdict::Unknown)
            undecidedJobs.push_back(j);
    const std::size_t retried = undecidedJobs.size();
    if (options.retry > static_cast<long>(budget) && retried > 0) {
        std::vector<double> firstMs;
        for (std::size_t j : undecidedJobs)
            firstMs.push_back(outcomes[j / static_cast<std::size_t>(deals)][j % static_cast<std::size_t>(deals)].ms);
        jobs.swap(undecidedJobs);
        budget = static_cast<std::size_t>(options.retry);
        runAll();
        for (std::size_t i = 0; i < jobs.size(); ++i)
            outcomes[jobs[i] / static_cast<std::size_t>(deals)][jobs[i] % static_cast<std::size_t>(deals)].ms =
                firstMs[i];
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::error_code ignored;
    std::filesystem::create_directories(options.out, ignored);
    const std::string csvPath = options.out + "/stages.csv";
    std::FILE* csv = std::fopen(csvPath.c_str(), "w");
    if (!csv) {
        std::fprintf(stderr, "stage-report: cannot write %s\n", csvPath.c_str());
        return 1;
    }
    std::fprintf(csv, "stage,playable,deals,won,lost,unknown,winnable_share,median_line_moves,median_solve_ms,"
                      "median_positions\n");
    std::vector<StageSummary> summaries;
    std::vector<int> unplayable, rare, undecided;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const StageSummary s = summarise(static_cast<int>(i + 1), stages[i].playable, outcomes[i]);
        if (!s.playable) {
            unplayable.push_back(s.stage);
            std::fprintf(csv, "%d,0,0,0,0,0,,,,\n", s.stage);
            continue;
        }
        std::fprintf(csv, "%d,1,%d,%d,%d,%d,%.4f,%.1f,%.3f,%.0f\n", s.stage, s.deals, s.won, s.lost, s.unknown,
                     s.winnableShare, s.medianLineMoves, s.medianSolveMs, s.medianPositions);
        summaries.push_back(s);
        if (s.winnableShare < kRareShare)
            rare.push_back(s.stage);
        if (s.unknown > 0)
            undecided.push_back(s.stage);
    }
    std::fclose(csv);

    // Hardest first: the fewest winnable deals (in whole percent: one deal in a thousand is
    // chance), then the longest winning line, then the most positions searched (not the time:
    // the same on every machine and in every run).
    std::vector<StageSummary> hardest = summaries;
    std::stable_sort(hardest.begin(), hardest.end(), [](const StageSummary& a, const StageSummary& b) {
        const long pa = std::lround(100 * a.winnableShare), pb = std::lround(100 * b.winnableShare);
        if (pa != pb)
            return pa < pb;
        if (a.medianLineMoves != b.medianLineMoves)
            return a.medianLineMoves > b.medianLineMoves;
        return a.medianPositions > b.medianPositions;
    });
    hardest.resize(std::min<std::size_t>(hardest.size(), 5));
    std::printf(
        "%zu stages, %d deals each, %d threads, %.1f s; %zu deals searched again with %ld positions; wrote %s\n",
        stages.size(), deals, threads, seconds, retried, options.retry, csvPath.c_str());
    std::printf("hardest stages (stage: winnable share, median line moves, median positions, median solve ms):\n");
    for (const StageSummary& s : hardest)
        std::printf("  %d: %.1f %%, %.0f, %.0f, %.2f\n", s.stage, 100 * s.winnableShare, s.medianLineMoves,
                    s.medianPositions, s.medianSolveMs);
    std::printf("stages where winnable deals are rare (under %.0f %%): %s\n", 100 * kRareShare, listOf(rare).c_str());
    std::printf("stages with undecided deals (budget spent twice): %s\n", listOf(undecided).c_str());
    std::printf("stage lines no deal can carry out: %s\n", listOf(unplayable).c_str());
    return 0;
}
