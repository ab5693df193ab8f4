// The stage select with the 500 stages of the pack, 200 of them cleared:
// - a page of sixteen cards built and drawn once (their number labels are rasterised then);
//   aim: at most 2 ms;
// - the whole screen built, as entering it does;
// - a settled frame (timers, actions, the draw list); aim: at most 50 us.
// The swipes in a window: bench_stageselect_window.
#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "menus/StageSelectScene.h"
#include "progress/hGameControl.h"

#include "bench_support.h"

namespace {

constexpr int kCleared = 200;
constexpr double kFrame = 1.0 / 60;

StageSelectScene* runningSelect()
{
    eng::Scene* s = eng::Director::getInstance()->getRunningScene();
    return s && !s->getChildren().empty() ? dynamic_cast<StageSelectScene*>(s->getChildren().front()) : nullptr;
}

// Clears the first stages with one to three stars, so that pages show stars, new and locked cards.
void clearStages()
{
    auto* control = hGameControl::shareInstance();
    for (int n = static_cast<int>(control->stageResults.size()) + 1; n <= kCleared; ++n)
        control->saveStageResult(n, 1 + n % 3);
}

// One headless application on the stage select for the whole program.
class Select {
public:
    static Select& get()
    {
        static Select select;
        return select;
    }
    StageSelectScene* scene() const { return runningSelect(); }
    headless::HeadlessPlatform& platform() { return app_.platform(); }

private:
    Select() : app_("bench_stageselect")
    {
        if (!app_.started())
            return;
        clearStages();
        eng::Director::getInstance()->replaceScene(StageSelectScene::scene().get());
        app_.platform().stepFrames(headless::HeadlessPlatform::framesFor(4.0)); // pulses and cards settle
    }
    bench::HeadlessGameApp app_;
};

// Arg 0: every page in turn (cleared, new and locked cards alike); arg 1: page 1 alone, the
// busiest (sixteen cleared cards: sixteen numbers to rasterise, 48 stars).
void BM_StageSelectPage(benchmark::State& state)
{
    StageSelectScene* select = Select::get().scene();
    if (!select) {
        state.SkipWithError("no stage select");
        return;
    }
    const int pages = StageSelectScene::pageCountFor(hGameControl::shareInstance()->stageCount);
    const bool busiest = state.range(0) == 1;
    auto* director = eng::Director::getInstance();
    eng::DrawList list;
    int page = 0;
    for (auto _ : state) {
        select->showStageCard(busiest ? 1 : page % pages + 1);
        list.clear();
        director->buildDrawList(list);
        ++page;
    }
    state.counters["pages"] = double(pages);
    state.counters["items"] = double(list.size());
}
BENCHMARK(BM_StageSelectPage)->ArgName("busiest")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole screen built, as entering it does (its first page included, not yet drawn).
void BM_StageSelectScreen(benchmark::State& state)
{
    if (!Select::get().scene()) {
        state.SkipWithError("no stage select");
        return;
    }
    for (auto _ : state) {
        auto screen = StageSelectScene::create();
        benchmark::DoNotOptimize(screen.get());
    }
}
BENCHMARK(BM_StageSelectScreen)->Unit(benchmark::kMicrosecond);

void BM_StageSelectSettledFrame(benchmark::State& state)
{
    Select& s = Select::get();
    StageSelectScene* select = s.scene();
    if (!select) {
        state.SkipWithError("no stage select");
        return;
    }
    select->showStageCard(StageSelectScene::firstPageFor(kCleared, hGameControl::shareInstance()->stageCount));
    s.platform().stepFrames(headless::HeadlessPlatform::framesFor(1.0));
    auto* director = eng::Director::getInstance();
    eng::DrawList list;
    for (auto _ : state) {
        director->stepFrame(float(kFrame));
        list.clear();
        director->buildDrawList(list);
    }
    state.counters["items"] = double(list.size());
}
BENCHMARK(BM_StageSelectSettledFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
