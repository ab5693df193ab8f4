// The driver's speed on whole scripted classic games, as `varnel --headless --script` plays
// them, the data folder on disk: two planned games back to back (about 200 moves that save,
// the player's and the automatic ones), virtual time against wall time (aim: at least 2000x).
// A program of its own: each game is an application of its own, started and ended here.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/VarnelGameScene.h"
#include "host/Driver.h"
#include "host/EventStream.h"
#include "support/PlannedGame.h"

#include "bench_support.h"

namespace {

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

VarnelGameScene* gameScene()
{
    eng::Scene* s = eng::Director::getInstance()->getRunningScene();
    return s && !s->getChildren().empty() ? dynamic_cast<VarnelGameScene*>(s->getChildren().front()) : nullptr;
}

// Planned classic games through the driver, as `varnel --headless --script` plays them: the
// deal, then a drag a move and the wait for its drop and automatic home moves. Timed from
// the first move to the application's end (its last writes included).
void BM_ScriptedClassicGames(benchmark::State& state)
{
    // Two deals the solver plans well within its limit: 213 moves that save between them.
    const unsigned seeds[] = {2, 5};
    double virtualSeconds = 0, wall = 0;
    int moves = 0;
    for (auto _ : state) {
        double iterationWall = 0;
        for (unsigned seed : seeds) {
            eng::seedRandom(seed); // before the start: the scene deals when it is made
            bench::HeadlessGameApp app("bench_script");
            EventStream events; // not opened: the events cost their building only
            Driver driver(app.platform(), events);
            driver.begin();
            driver.runLine("wait 3.5", 1);
            auto* scene = gameScene();
            if (!scene) {
                state.SkipWithError("no game scene");
                return;
            }
            const planned::Game game = planned::scriptFor(scene->grid());
            if (!game.solved) {
                state.SkipWithError("no plan for the deal");
                return;
            }
            const double virtualStart = app.platform().clock(), start = wallSeconds();
            int line = 1;
            for (const std::string& l : game.lines)
                driver.runLine(l, ++line);
            const double played = app.platform().clock() - virtualStart;
            const std::size_t undo = scene->undoRecords().size();
            driver.finish();
            iterationWall += wallSeconds() - start;
            virtualSeconds += played;
            moves += static_cast<int>(undo);
        }
        wall += iterationWall;
        state.SetIterationTime(iterationWall);
    }
    state.counters["seeds"] = double(sizeof seeds / sizeof seeds[0]);
    state.counters["saving_moves_per_run"] = state.iterations() ? double(moves) / double(state.iterations()) : 0;
    state.counters["virtual_s_per_run"] = state.iterations() ? virtualSeconds / double(state.iterations()) : 0;
    state.counters["x_real_time"] = wall > 0 ? virtualSeconds / wall : 0;
}
BENCHMARK(BM_ScriptedClassicGames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
