// The stage select in a window (needs a display: run it under xvfb-run), with the 500 stages
// of the pack and 200 cleared: twenty swipes, each building a page, measured two ways in one
// run: the work of each frame (timers, actions, the draw list, SDL drawing and present) and
// the interval between the platform's own 60 Hz frames. Aim: no frame over 1/60 s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/services/Files.h"
#include "menus/StageSelectScene.h"
#include "platform/sdl/SdlPlatform.h"
#include "progress/hGameControl.h"

namespace {

constexpr int kCleared = 200;
constexpr double kFrame = 1.0 / 60;

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Twenty swipes below the cards, two pages on and two back, each over 8 frames with 32 after.
void swipeScript(eng::Platform& platform, const std::function<void()>& frame)
{
    for (int swipe = 0; swipe < 20; ++swipe) {
        const float dir = (swipe / 2) % 2 == 0 ? -1.0f : 1.0f;
        for (int f = 0; f < 40; ++f) {
            if (f == 0)
                platform.deliverTouch(eng::TouchPhase::Began, eng::Vec2(240, 150));
            else if (f < 8)
                platform.deliverTouch(eng::TouchPhase::Moved, eng::Vec2(240 + dir * 20 * f, 150));
            else if (f == 8)
                platform.deliverTouch(eng::TouchPhase::Ended, eng::Vec2(240 + dir * 160, 150));
            frame();
        }
    }
}

double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_StageSelectSwipeInWindow(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    eng::setLogLevel(eng::LogLevel::Error);
    const auto dir =
        std::filesystem::temp_directory_path() / ("bench_stageselect_window_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::Files::getInstance()->setWritableFolder(dir.string() + "/");
    eng::Files::getInstance()->setAssetRoot(VARNEL_ASSETS);

    sdl::SdlPlatform platform;
    GameApp::setStartTarget("stageselect");
    if (!platform.open(GameApp::identity(), new GameApp()) || !platform.start()) {
        state.SkipWithError("no window");
        return;
    }
    auto* control = hGameControl::shareInstance();
    for (int n = static_cast<int>(control->stageResults.size()) + 1; n <= kCleared; ++n)
        control->saveStageResult(n, 1 + n % 3);
    eng::Director::getInstance()->replaceScene(StageSelectScene::scene().get());
    for (int i = 0; i < 240; ++i) // four seconds: the first page and the pulses settle
        platform.step();

    auto* director = eng::Director::getInstance();
    eng::DrawList list;
    std::vector<double> update, draw, work, pageFrames, interval;
    for (auto _ : state) {
        swipeScript(platform, [&] {
            const auto t = Clock::now();
            director->stepFrame(float(kFrame));
            list.clear();
            director->buildDrawList(list);
            update.push_back(since(t));
            const auto d = Clock::now();
            platform.drawFrame(list, director->getDesignSize());
            draw.push_back(since(d));
            work.push_back(since(t));
            // The frame of each swipe's end, where the next page is built and first drawn.
            if (work.size() % 40 == 9)
                pageFrames.push_back(work.back());
        });
        // The same swipes through the platform's own 60 Hz loop. Intervals count after a frame
        // that was shown: after one that changed nothing the loop rests by design.
        auto last = Clock::now();
        bool lastShown = false; // the step before showed a frame
        swipeScript(platform, [&] {
            const unsigned long before = platform.framesShown();
            platform.step();
            if (lastShown) {
                interval.push_back(since(last));
                if (std::getenv("VARNEL_BENCH_VERBOSE") && interval.back() > 1.5 * kFrame)
                    std::fprintf(stderr, "late frame %zu: %.1f ms\n", interval.size(), interval.back() * 1e3);
            }
            lastShown = platform.framesShown() != before;
            last = Clock::now();
        });
    }
    auto lateIn = [](const std::vector<double>& v) {
        return std::count_if(v.begin(), v.end(), [](double d) { return d > 1.5 * kFrame; });
    };
    state.counters["update_worst_ms"] = worst(update) * 1e3;
    state.counters["draw_worst_ms"] = worst(draw) * 1e3;
    state.counters["page_frame_worst_ms"] = worst(pageFrames) * 1e3;
    state.counters["work_median_ms"] = median(work) * 1e3;
    state.counters["work_worst_ms"] = worst(work) * 1e3;
    state.counters["interval_median_ms"] = median(interval) * 1e3;
    state.counters["interval_worst_ms"] = worst(interval) * 1e3;
    state.counters["late_frames"] = double(lateIn(interval));
    state.counters["frames"] = double(interval.size());
    platform.endApplication();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_StageSelectSwipeInWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
