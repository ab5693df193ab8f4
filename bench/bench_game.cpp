// Game-scene costs in the headless platform, the data folder on disk:
// - one move, from the touch's end through CardMove and the saved game, with 300 records on
//   the undo stack (aims: under 1 ms of CPU, at most 0.3 ms of wall time);
// - the save against a raw write of the same bytes by the same atomic writer, in the same run,
//   at 300 and 5000 records (aim: at most 1.3x);
// - gameDataSave against the number of undo records (aim: linear);
// - a whole deal animation in virtual time against wall time (aim: at least 1000x);
// - reading the stage data file against its size (aim: linear).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/Files.h"
#include "game/VarnelGameScene.h"
#include "progress/StageRecord.h"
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

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The shared machine is noisy: medians, not means.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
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
    std::vector<double> walls;
    for (auto _ : state) {
        const eng::Vec2 p = queenPoint(g);
        game.platform().deliverTouch(eng::TouchPhase::Began, p);
        game.platform().step();
        game.platform().deliverTouch(eng::TouchPhase::Ended, p);
        const double start = cpuSeconds(), wallStart = wallSeconds();
        game.platform().step(); // touch end, CardInfoChange, CardMove and the save
        const double took = cpuSeconds() - start;
        walls.push_back(wallSeconds() - wallStart);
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
    state.counters["wall_ms_per_move_median"] = median(walls) * 1e3;
}
BENCHMARK(BM_MoveWith300UndoRecords)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// A board of 52 cards and `records` one-card undo records, as a long game has them.
struct SaveInput {
    board::Grid grid;
    StackGameDataVector undo;
    explicit SaveInput(long records)
    {
        board::clearGrid(grid);
        for (int s = 0; s < 4; ++s)
            for (int n = 0; n < 13; ++n)
                board::setSlot(grid, (s * 13 + n) % 8, 1 + (s * 13 + n) / 8, s, n);
        for (long k = 0; k < records; ++k) {
            CardInfoVector a, b;
            a.append(CardInfo::createWithCardInfo(1, 4, 2, 7));
            b.append(CardInfo::createWithCardInfo(-1, -1, 5, 3));
            undo.append(StackGameData::createWithUndoData(&a, &b));
        }
    }
};

void BM_SaveAgainstRawWrite(benchmark::State& state)
{
    Game::get();
    SaveInput input(state.range(0));
    auto* control = hGameControl::shareInstance();
    auto* files = eng::Files::getInstance();
    const std::string folder = files->writableFolder();
    control->gameDataSave(input.grid, &input.undo, 100, 2);
    const std::string bytes = files->getStringFromFile(folder + "SaveNowGame.plist");
    std::vector<double> saves, raws;
    const auto timeSave = [&] {
        const double t = wallSeconds();
        benchmark::DoNotOptimize(control->gameDataSave(input.grid, &input.undo, 100, 2));
        saves.push_back(wallSeconds() - t);
    };
    const auto timeRaw = [&] {
        const double t = wallSeconds();
        benchmark::DoNotOptimize(files->writeFileAtomically(folder + "RawWrite.plist", bytes));
        raws.push_back(wallSeconds() - t);
    };
    bool saveFirst = true;
    for (auto _ : state) {
        // Turn about, so that neither always meets what the other left the disk to do.
        if (saveFirst) {
            timeSave();
            timeRaw();
        } else {
            timeRaw();
            timeSave();
        }
        saveFirst = !saveFirst;
        state.SetIterationTime(saves.back());
    }
    state.counters["bytes"] = double(bytes.size());
    state.counters["save_us_median"] = median(saves) * 1e6;
    state.counters["raw_us_median"] = median(raws) * 1e6;
    // Paired, one save with the write beside it: the file system's state drifts during the run.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < saves.size() && i < raws.size(); ++i)
        if (raws[i] > 0)
            ratios.push_back(saves[i] / raws[i]);
    state.counters["save_over_raw"] = median(ratios);
    files->removeFile(folder + "RawWrite.plist");
    control->removeDataFile();
}
BENCHMARK(BM_SaveAgainstRawWrite)->Arg(300)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GameDataSave(benchmark::State& state)
{
    Game::get();
    SaveInput input(state.range(0));
    auto* control = hGameControl::shareInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize(control->gameDataSave(input.grid, &input.undo, 100, 2));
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

// The stage data file `n` stage lines long (CR LF line ends, as the asset has them).
void BM_StageDataRead(benchmark::State& state)
{
    std::string text;
    for (long i = 0; i < state.range(0); ++i)
        text += "7,7,7,6,6,6,6,6,12,-1,-1,-1,0,-1,-1,-1,\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(parseStageData(text).size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StageDataRead)
    ->RangeMultiplier(4)
    ->Range(64, 16384)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
