// The window's share of a core at rest, screen by screen (needs a display: run it under
// xvfb-run; bench/window/window_figures.py --screens runs it for every screen beside a bare SDL
// window). Takes the game's options; --script FILE is run in the window, in real time, with
// three commands of its own:
//
//   wait S             frames for S seconds of real time (the driver's wait counts frames, and a
//                      window at rest draws few)
//   win                plays the classic game on screen to its win, by the planned moves
//   press FILE         taps the first visible button that shows the picture FILE
//   rest NAME SECONDS  frames for SECONDS, then one JSON line on stdout: the screen's name, the
//                      process's CPU time (utime + stime, every thread) a second over that time,
//                      the frames run and shown; with VARNEL_REST_SHOTS=DIR a screenshot
//                      DIR/NAME.png first
//
// Every other line is a driver command. The run ends after the script.
//
//   xvfb-run -a build-release/bench/bench_window_rest --start classic --script FILE
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/DumpNodes.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/VarnelGameScene.h"
#include "host/HostOutlets.h"
#include "host/NodeRecord.h"
#include "host/ProgramRun.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/PlannedGame.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 0; i < 13 && rest >> field; ++i)
        if (i >= 11) // fields 14 and 15: utime, stime
            ticks += std::stol(field);
    return double(ticks) / double(::sysconf(_SC_CLK_TCK));
}

class RestRun {
public:
    RestRun(Driver& driver, sdl::SdlPlatform* window) : driver_(driver), window_(window) {}

    bool framesFor(double seconds)
    {
        const Clock::time_point end =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < end) {
            if (!driver_.advance(1))
                return false;
            ++frames_;
        }
        return true;
    }

    bool line(const std::string& text)
    {
        std::istringstream words(text);
        std::string command;
        words >> command;
        if (command.empty() || command[0] == '#')
            return true;
        if (command == "wait") {
            double s = 0;
            words >> s;
            return framesFor(s);
        }
        if (command == "win")
            return win();
        if (command == "press") {
            std::string file;
            words >> file;
            const Json::Value root = nodeRecord(eng::Director::getInstance()->getRunningScene());
            const Json::Value button = e2e::firstWithFile(root, "MenuItem", file);
            if (!button.isObject()) {
                std::fprintf(stderr, "bench_window_rest: no button shows %s\n", file.c_str());
                return false;
            }
            return line(e2e::tapLine(button));
        }
        if (command == "rest") {
            std::string name;
            double seconds = 10;
            words >> name >> seconds;
            std::fprintf(stderr, "REST %s\n", name.c_str());
            if (const char* shots = std::getenv("VARNEL_REST_SHOTS"))
                if (!line("screenshot " + std::string(shots) + "/" + name + ".png"))
                    return false;
            const double cpu0 = cpuSeconds();
            const Clock::time_point t0 = Clock::now();
            const unsigned long frames0 = frames_, shown0 = shown();
            if (!framesFor(seconds))
                return false;
            const double cpu = cpuSeconds() - cpu0;
            std::fprintf(stderr, "REST -\n");
            const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
            std::printf("{\"screen\": \"%s\", \"cores\": %.5f, \"seconds\": %.2f, \"frames\": %lu, \"shown\": %lu}\n",
                        name.c_str(), cpu / wall, wall, frames_ - frames0, shown() - shown0);
            std::fflush(stdout);
            return true;
        }
        return driver_.runLine(text, ++lineNumber_) == Driver::Outcome::Continue;
    }

private:
    unsigned long shown() const { return window_ ? window_->framesShown() : 0; }

    bool win()
    {
        eng::Scene* s = eng::Director::getInstance()->getRunningScene();
        auto* game =
            s && !s->getChildren().empty() ? dynamic_cast<VarnelGameScene*>(s->getChildren().front()) : nullptr;
        if (!game) {
            std::fprintf(stderr, "bench_window_rest: win: no classic game on screen\n");
            return false;
        }
        const planned::Game plan = planned::scriptFor(game->grid());
        if (!plan.solved) {
            std::fprintf(stderr, "bench_window_rest: win: no plan for this deal\n");
            return false;
        }
        for (const std::string& l : plan.lines)
            if (!line(l))
                return false;
        return true;
    }

    Driver& driver_;
    sdl::SdlPlatform* window_;
    int lineNumber_ = 0;
    unsigned long frames_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    StartupRules rules;
    rules.defaultAssets = VARNEL_ASSETS;
    rules.scriptNeedsHeadless = false;
    rules.scriptFromStdin = false;
    ProgramRun run(rules);
    int status = run.parse(argc, argv);
    if (status != ProgramRun::kRunning)
        return status;
    if (!run.scripted()) {
        std::fprintf(stderr, "bench_window_rest: give --script FILE\n");
        return 2;
    }
    hostout::setOutlets(hostout::desktopOutlets());
    status = run.start(std::make_unique<sdl::SdlPlatform>());
    if (status != ProgramRun::kRunning)
        return run.end(status);
    Driver& driver = run.driver();
    RestRun rest(driver, dynamic_cast<sdl::SdlPlatform*>(&run.platform()));
    std::istream& script = *run.startup().script;
    bool ok = driver.begin();
    for (std::string l; ok && std::getline(script, l);)
        ok = rest.line(l);
    if (!ok && !driver.ended())
        std::fprintf(stderr, "bench_window_rest: the script stopped early\n");
    driver.finish();
    return run.end(ok ? 0 : 1);
}
