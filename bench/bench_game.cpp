// Game-scene costs in the headless platform:
// - one move, from the touch's end through CardMove and the saved game, with 300 records on
//   the undo stack (aim: under 1 ms of CPU);
// - gameDataSave against the number of undo records (aim: linear);
// - a whole deal animation in virtual time against wall time (aim: at least 1000x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/VarnelGameScene.h"
#include "progress/hGameControl.h"

#include "bench_support.h"

namespace {

// CPU of the whole process, user and system: the move and its save run on this thread, and
// anything handed to another thread would be counted too.
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// One headless game application for the whole program.
class Game {
public:
    static Game& get()
    {
        static Game game;
        return game;
    }
    headless::HeadlessPlatform& platform() { return platform_; }
    VarnelGameScene* scene() const
    {
        eng::Scene* s = eng::Director::getInstance()->getRunningScene();
        return s && !s->getChildren().empty() ? dynamic_cast<VarnelGameScene*>(s->getChildren().front()) : nullptr;
    }
    void settle()
    {
        for (int i = 0; i < 600 && scene() && (scene()->isAnyCardMoving() || scene()->getNumberOfRunningActions()); ++i)
            platform_.step();
    }
    void tap(eng::Vec2 p)
    {
        platform_.deliverTouch(eng::TouchPhase::Began, p);
        platform_.step();
        platform_.deliverTouch(eng::TouchPhase::Ended, p);
        platform_.step();
    }

private:
    Game() : app_("bench_game")
    {
        platform_.step(); // the first scene starts running
        settle();
    }
    bench::HeadlessGameApp app_;
    headless::HeadlessPlatform& platform_ = app_.platform();
};

// A queen that a tap sends from one king to the other and back; nothing else can move.
void layOutSeesaw(VarnelGameScene* g)
{
    board::Grid grid;
    board::clearGrid(grid);
    board::setSlot(grid, 0, 1, 0, 12); // king of suit 0
    board::setSlot(grid, 0, 2, 1, 11); // queen of suit 1
    board::setSlot(grid, 1, 1, 3, 12); // king of suit 3
    for (int c = 2; c < 8; ++c)
        board::setSlot(grid, c, 1, 2, 5 + c); // red cards that take nothing
    g->loadBoardForTests(grid);
}

eng::Vec2 queenPoint(VarnelGameScene* g)
{
    const int column = board::cardAt(g->grid(), 0, 2).hasCard() ? 0 : 1;
    return g->slotPosition(column, 2) + eng::Vec2(0, 30);
}

void BM_MoveWith300UndoRecords(benchmark::State& state)
{
    Game& game = Game::get();
    VarnelGameScene* g = game.scene();
    if (!g) {
        state.SkipWithError("no game scene");
        return;
    }
    layOutSeesaw(g);
    while (g->undoRecords().size() < 300) {
        game.tap(queenPoint(g));
        game.settle();
    }
    double cpu = 0;
    for (auto _ : state) {
        const eng::Vec2 p = queenPoint(g);
        game.platform().deliverTouch(eng::TouchPhase::Began, p);
        game.platform().step();
        game.platform().deliverTouch(eng::TouchPhase::Ended, p);
        const double start = cpuSeconds();
        game.platform().step(); // touch end, CardInfoChange, CardMove and the save
        const double took = cpuSeconds() - start;
        if (g->undoRecords().size() != 301) {
            state.SkipWithError("the tap did not move the queen");
            break;
        }
        cpu += took;
        state.SetIterationTime(took);
        state.PauseTiming();
        game.settle();
        g->UndoButtonCallback(); // keep the stack at 300
        game.settle();
        state.ResumeTiming();
    }
    state.counters["undo_records"] = double(g->undoRecords().size());
    state.counters["cpu_ms_per_move"] = state.iterations() ? cpu * 1e3 / double(state.iterations()) : 0;
}
BENCHMARK(BM_MoveWith300UndoRecords)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_GameDataSave(benchmark::State& state)
{
    Game::get();
    board::Grid grid;
    board::clearGrid(grid);
    for (int s = 0; s < 4; ++s)
        for (int n = 0; n < 13; ++n)
            board::setSlot(grid, (s * 13 + n) % 8, 1 + (s * 13 + n) / 8, s, n);
    StackGameDataVector undo;
    for (long k = 0; k < state.range(0); ++k) {
        CardInfoVector a, b;
        a.append(CardInfo::createWithCardInfo(1, 4, 2, 7));
        b.append(CardInfo::createWithCardInfo(-1, -1, 5, 3));
        undo.append(StackGameData::createWithUndoData(&a, &b));
    }
    auto* control = hGameControl::shareInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize(control->gameDataSave(grid, &undo, 100, 2));
    state.SetComplexityN(state.range(0));
    control->removeDataFile();
}
// Up to 4096 records, so the fixed cost of the atomic write (temporary file, fsync, rename)
// does not hide how the rest grows.
BENCHMARK(BM_GameDataSave)
    ->RangeMultiplier(4)
    ->Range(16, 4096)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_DealAnimation(benchmark::State& state)
{
    Game& game = Game::get();
    double virtualSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        hGameControl::shareInstance()->removeDataFile(); // a new deal, not a resumed game
        const auto start = std::chrono::steady_clock::now();
        eng::Director::getInstance()->replaceScene(VarnelGameScene::scene());
        long frames = 0;
        game.platform().step();
        ++frames;
        while (game.scene() && (game.scene()->isAnyCardMoving() || game.scene()->getNumberOfRunningActions())) {
            game.platform().step();
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        virtualSeconds += double(frames) * eng::Director::getInstance()->getAnimationInterval();
    }
    state.counters["virtual_s_per_deal"] = state.iterations() ? virtualSeconds / double(state.iterations()) : 0;
    state.counters["speedup"] = wallSeconds > 0 ? virtualSeconds / wallSeconds : 0;
}
BENCHMARK(BM_DealAnimation)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
