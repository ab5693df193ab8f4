// One headless application playing many classic games back to back through the driver: nine
// in ten planned and won (the result's new game deals the next), every tenth from the fifth
// given up after a few moves (the pause overlay's new game), so that both ways are warm by game
// 10. The heap in use after game 10 and after the last (aim: within 1 %), and the wall time a
// game over the first and the last hundred (aim: flat). Prints one JSON object; the heap along
// the way goes to stderr (BENCH_LONGRUN_EACH=1: after every game). The allocator's thread
// caches are off (BENCH_LONGRUN_CACHES=1 keeps them: the heap then also counts the freed blocks
// they hold, which grow over the run).
//
//   bench_longrun [GAMES]     (default 1000; at least 20)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "host/Driver.h"
#include "host/EventStream.h"
#include "support/LongRun.h"

#include "bench_support.h"

namespace {

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    longrun::rerunWithoutThreadCaches(argv, "BENCH_LONGRUN_CACHES");
    const int games = argc > 1 ? std::max(20, std::atoi(argv[1])) : 1000;
    eng::seedRandom(2);
    bench::HeadlessGameApp app("bench_longrun");
    if (!app.started()) {
        std::fprintf(stderr, "bench_longrun: the application did not start\n");
        return 1;
    }
    EventStream events; // not opened: the events cost their building only
    Driver driver(app.platform(), events);
    longrun::Player player(driver);
    if (!player.start()) {
        std::fprintf(stderr, "bench_longrun: no first deal\n");
        return 1;
    }
    std::vector<double> wallMs;
    std::vector<std::size_t> heap;
    // Their room taken now: the heap read after each game is then the game's alone.
    wallMs.reserve(std::size_t(games));
    heap.reserve(std::size_t(games));
    int won = 0;
    for (int g = 1; g <= games; ++g) {
        const auto start = std::chrono::steady_clock::now();
        longrun::GameOutcome outcome;
        if (!player.playOne(&outcome, g % 10 == 5)) {
            std::fprintf(stderr, "bench_longrun: game %d did not end in a new deal\n", g);
            return 1;
        }
        wallMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        heap.push_back(longrun::heapInUse());
        won += outcome.won;
        if (std::getenv("BENCH_LONGRUN_EACH") && heap.size() > 1)
            std::fprintf(stderr, "game %d %s: %+lld bytes\n", g, outcome.won ? "won" : "given up",
                         (long long)heap.back() - (long long)heap[heap.size() - 2]);
    }
    const std::size_t window = std::min<std::size_t>(100, wallMs.size() / 2);
    const double firstMs = median({wallMs.begin(), wallMs.begin() + std::ptrdiff_t(window)});
    const double lastMs = median({wallMs.end() - std::ptrdiff_t(window), wallMs.end()});
    const double at10 = double(heap[9]), atLast = double(heap.back());
    std::printf(
        "{\"games\": %d, \"won\": %d, \"thread_caches\": %s, \"heap_after_10\": %.0f, \"heap_after_last\": %.0f, "
        "\"heap_growth_pct\": %.3f, \"bytes_per_game\": %.1f, \"ms_per_game_first_%zu\": %.3f, "
        "\"ms_per_game_last_%zu\": %.3f, \"time_last_over_first\": %.3f}\n",
        games, won, longrun::threadCachesOff() ? "false" : "true", at10, atLast, 100 * (atLast - at10) / at10,
        (atLast - at10) / double(games - 10), window, firstMs, window, lastMs, firstMs > 0 ? lastMs / firstMs : 0);
    // The heap along the way, to stderr: where it grows, if it does.
    for (int g = 10; g <= games; g = g < 100 ? g + 10 : g + 100)
        std::fprintf(stderr, "after game %d: %zu bytes\n", g, heap[std::size_t(g - 1)]);
    driver.finish();
    return 0;
}
