// Classic games played in a window for a long time (needs a display: run it under xvfb-run),
// through the driver on the window's platform, in real time: nine in ten planned (and won,
// unless a move goes astray in real time: that game is then given up), every tenth from the
// fifth given up. The heap in use after game BASE and after the last (aim:
// within 1 %), the resident memory, and the wall time a game (flat: the window's frames are
// real time, so a slower game shows a frame loop falling behind). Prints one JSON object; the
// heap after each game goes to stderr. Not in CI: an hour by default. The allocator's thread
// caches are off, as in bench_longrun (BENCH_LONGRUN_CACHES=1 keeps them).
//
//   xvfb-run -a build-release/bench/bench_window_longrun [MINUTES [BASE]]   (default 60 10)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/Files.h"
#include "host/Driver.h"
#include "host/EventStream.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/LongRun.h"

namespace {

// The median heap of up to five won games: the first from game `from` on, or the last.
double wonMedian(const std::vector<std::size_t>& heap, const std::vector<bool>& won, int from, bool last)
{
    std::vector<double> v;
    for (std::size_t k = 0; k < heap.size() && v.size() < 5; ++k) {
        const std::size_t i = last ? heap.size() - 1 - k : k;
        if (won[i] && int(i) + 1 >= from)
            v.push_back(double(heap[i]));
    }
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    longrun::rerunWithoutThreadCaches(argv, "BENCH_LONGRUN_CACHES");
    const double minutes = argc > 1 ? std::atof(argv[1]) : 60;
    const int base = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_window_longrun: no display: run under xvfb-run\n");
        return 2;
    }
    eng::setLogLevel(eng::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / ("bench_window_longrun_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::Files::getInstance()->setWritableFolder(dir.string() + "/");
    eng::Files::getInstance()->setAssetRoot(VARNEL_ASSETS);
    eng::seedRandom(2);
    GameApp::setStartTarget("classic");
    sdl::SdlPlatform platform;
    if (!platform.open(GameApp::identity(), new GameApp()) || !platform.start()) {
        std::fprintf(stderr, "bench_window_longrun: no window\n");
        return 1;
    }
    EventStream events;
    Driver driver(platform, events);
    longrun::Player player(driver, true);
    if (!player.start()) {
        std::fprintf(stderr, "bench_window_longrun: no first deal\n");
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::vector<double> seconds;
    std::vector<std::size_t> heap;
    // Room for some hours of games taken now: the heap read after each game is then the game's alone.
    std::vector<bool> wonGames;
    seconds.reserve(4096);
    heap.reserve(4096);
    wonGames.reserve(4096);
    std::size_t atBase = 0;
    long rssAtBase = 0;
    int won = 0;
    while (std::chrono::duration<double>(Clock::now() - start).count() < minutes * 60 || int(heap.size()) <= base) {
        const Clock::time_point game = Clock::now();
        longrun::GameOutcome outcome;
        const int g = int(heap.size()) + 1;
        if (!player.playOne(&outcome, g % 10 == 5)) {
            const std::string shot =
                (std::filesystem::temp_directory_path() / "bench_window_longrun_stuck.png").string();
            driver.runLine("screenshot " + shot, 0);
            std::fprintf(stderr, "bench_window_longrun: game %d did not end in a new deal (the screen: %s)\n", g,
                         shot.c_str());
            return 1;
        }
        won += outcome.won;
        seconds.push_back(std::chrono::duration<double>(Clock::now() - game).count());
        heap.push_back(longrun::heapInUse());
        wonGames.push_back(outcome.won);
        std::fprintf(stderr, "game %d %s: %.1f s, heap %zu bytes, resident %ld KiB\n", g,
                     outcome.won ? "won" : "given up", seconds.back(), heap.back(), residentKiB());
        if (g == base) {
            atBase = heap.back();
            rssAtBase = residentKiB();
        }
    }
    const double played = std::chrono::duration<double>(Clock::now() - start).count();
    // One game's heap moves with what its deal left (a game given up leaves the pause's pictures
    // in the cache for a while): the medians of five won games at either end, beside the ends.
    const double wonFirst = wonMedian(heap, wonGames, base, false), wonLast = wonMedian(heap, wonGames, base, true);
    std::printf(
        "{\"minutes\": %.1f, \"games\": %zu, \"won\": %d, \"thread_caches\": %s, \"base_game\": %d, "
        "\"heap_after_base\": %zu, "
        "\"heap_after_last\": %zu, \"heap_growth_pct\": %.3f, \"resident_kib_after_base\": %ld, "
        "\"resident_kib_after_last\": %ld, \"s_first_game\": %.2f, \"s_last_game\": %.2f, "
        "\"heap_won_median_first\": %.0f, \"heap_won_median_last\": %.0f, \"heap_won_median_growth_pct\": %.3f}\n",
        played / 60, heap.size(), won, longrun::threadCachesOff() ? "false" : "true", base, atBase, heap.back(),
        100.0 * (double(heap.back()) - double(atBase)) / double(atBase), rssAtBase, residentKiB(), seconds.front(),
        seconds.back(), wonFirst, wonLast, wonFirst > 0 ? 100.0 * (wonLast - wonFirst) / wonFirst : 0.0);
    driver.finish();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
