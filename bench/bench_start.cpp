// Start-up and the main menu at rest:
//  - BM_StartToFirstFrame/<screen>/<backend>: from spawning the program to its first drawn
//    frame, for the intro (the whole start-up, --start app) and the main menu (--start mainmenu),
//    headless and in a window (skipped without a display: run it under xvfb-run). The program
//    runs with --quit-after 0 and its event stream on a pipe; its `end` event is written after
//    the first frame has been drawn and before the shutdown steps, so the time to that line is
//    the time to the first frame. Each run gets a fresh writable directory (a new player).
//    Aim: <= 100 ms; the median over the repetitions is the figure.
//  - BM_SettledMainMenuFrame: one frame of the main menu once nothing moves, timers and actions
//    and the draw list. Aim: <= 50 us.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Director.h"
#include "engine/render/DrawList.h"

#include "bench_support.h"

extern char** environ;

namespace {

bool haveDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Spawns the program and returns the seconds until its `end` event arrives; negative when the
// run failed.
double secondsToFirstFrame(const std::vector<std::string>& args, const std::string& dataDir)
{
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    std::vector<std::string> all = {VARNEL_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    for (const char* extra : {"--quit-after", "0", "--events", "-", "--lang", "0", "--data-dir"})
        all.emplace_back(extra);
    all.push_back(dataDir);
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return -1;
    }
    double seconds = -1;
    std::string pending;
    char buffer[4096];
    for (ssize_t n; seconds < 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, std::size_t(n));
        if (pending.find("\"ev\":\"end\"") != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_StartToFirstFrame(benchmark::State& state, const char* start, bool window)
{
    // A machine without a sound device would spend its start looking for one.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto root = std::filesystem::temp_directory_path() / ("bench_start_" + std::to_string(::getpid()));
    int run = 0;
    for (auto _ : state) {
        const std::string dir = (root / std::to_string(run++)).string();
        std::vector<std::string> args = {"--start", start};
        if (!window)
            args.insert(args.begin(), "--headless");
        const double seconds = secondsToFirstFrame(args, dir);
        if (seconds < 0) {
            state.SkipWithError("the program did not start and end cleanly");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void registerStarts()
{
    for (bool window : {false, true}) {
        if (window && !haveDisplay()) {
            std::fprintf(stderr, "BM_StartToFirstFrame/*/window skipped: no display (run under xvfb-run -a)\n");
            continue;
        }
        for (const char* start : {"app", "mainmenu"}) {
            const std::string name = std::string("BM_StartToFirstFrame/") +
                                     (std::string(start) == "app" ? "intro" : "mainmenu") +
                                     (window ? "/window" : "/headless");
            benchmark::RegisterBenchmark(name.c_str(), BM_StartToFirstFrame, start, window)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(21)
                ->ReportAggregatesOnly(true);
        }
    }
}

void BM_SettledMainMenuFrame(benchmark::State& state)
{
    bench::HeadlessGameApp app("bench_start_menu", std::nullopt, "mainmenu");
    if (!app.started()) {
        state.SkipWithError("the main menu did not start");
        return;
    }
    app.platform().stepFrames(120); // two seconds: everything has settled
    auto* director = eng::Director::getInstance();
    const float dt = float(director->getAnimationInterval());
    eng::DrawList list;
    for (auto _ : state) {
        director->stepFrame(dt);
        director->buildDrawList(list);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["draw_items"] = double(list.items().size());
}
BENCHMARK(BM_SettledMainMenuFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    registerStarts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
