#pragma once
// Many classic games in one headless application, through the driver as a script plays them:
// a deal is planned and won by drags, and the result overlay's new game deals the next one; a
// deal without a plan, or one the caller gives up, ends by the pause overlay's new game. The
// heap in use is read after each game, at the same point: the next deal at rest.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <json/value.h>

#include "e2e/DumpNodes.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/SolverWorker.h"
#include "game/VarnelGameScene.h"
#include "host/Driver.h"
#include "host/NodeRecord.h"
#include "support/PlannedGame.h"

namespace longrun {

// Bytes the allocator has handed out and not had back (every arena and the mapped blocks), once
// the solver's worker has no search under way (a search holds its tables, some 300 kB, while it
// runs, and whether one runs at this point depends on the machine's speed).
inline std::size_t heapInUse()
{
    for (int i = 0; i < 10000 && !SolverWorker::shared()->idle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The allocator's per-thread caches keep freed blocks that mallinfo still counts as in use, and
// over a long run they fill: a benchmark of the heap runs itself again with them off, so that
// the heap counts what the game holds (`keepEnv` set keeps them). Returns only when it does not.
inline void rerunWithoutThreadCaches(char** argv, const char* keepEnv)
{
    if (std::getenv(keepEnv) || std::getenv("GLIBC_TUNABLES"))
        return;
    ::setenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0", 1);
    ::execv("/proc/self/exe", argv);
    std::fprintf(stderr, "the allocator's thread caches stay on (the program could not run itself again)\n");
    ::unsetenv("GLIBC_TUNABLES");
}

inline bool threadCachesOff()
{
    const char* t = std::getenv("GLIBC_TUNABLES");
    return t && std::string(t).find("tcache_count=0") != std::string::npos;
}

inline VarnelGameScene* gameScene()
{
    eng::Scene* s = eng::Director::getInstance()->getRunningScene();
    return s && !s->getChildren().empty() ? dynamic_cast<VarnelGameScene*>(s->getChildren().front()) : nullptr;
}

struct GameOutcome {
    bool won = false;
    int moves = 0;
};

class Player {
public:
    // `lenient`: a planned game that is not won is given up instead of failing the run.
    explicit Player(Driver& driver, bool lenient = false) : driver_(driver), lenient_(lenient) {}

    // The first deal: after the driver's first frame, the deal's flight.
    bool start() { return driver_.begin() && run("wait 3.5"); }

    // Plays the dealt game (or gives it up after its first planned moves), then deals the next
    // one and waits for it to come to rest. False when the application is not where a game is
    // played (the next deal missing, say).
    bool playOne(GameOutcome* outcome = nullptr, bool giveUp = false, int nodeLimit = 5000)
    {
        VarnelGameScene* scene = gameScene();
        if (!scene)
            return false;
        planned::Game game = planned::scriptFor(scene->grid(), nodeLimit);
        GameOutcome o;
        if (giveUp && game.lines.size() > kMovesBeforeGivingUp * 2) {
            game.lines.resize(kMovesBeforeGivingUp * 2);
            game.solved = false;
        }
        for (std::size_t i = 0; !game.solved && i < game.lines.size(); ++i)
            if (!run(game.lines[i]))
                return false;
        if (game.solved) {
            for (std::size_t i = 0; i < game.lines.size(); ++i)
                if ((i % 2 == 0 && !settle()) || !run(game.lines[i]))
                    return false;
            o.won = true;
            o.moves = game.playerMoves;
            if (!run("wait 2"))
                return false;
            // In a window the frames are real time: a move can go astray there, and the game
            // is then given up like one without a plan.
            o.won = tapButton("ResultLayer", kNewGame, lenient_ ? 5 : 0);
            if (!o.won && !lenient_)
                return false;
        }
        if (!o.won && !giveUpGame(game.solved, &o.won)) {
            if (lenient_)
                std::fprintf(stderr, "longrun: neither the result's nor the pause's new game could be tapped\n");
            return false;
        }
        if (!run("wait 3.5"))
            return false;
        if (outcome)
            *outcome = o;
        return gameScene() != nullptr;
    }

    static constexpr std::size_t kMovesBeforeGivingUp = 5;

private:
    bool run(const std::string& line) { return driver_.runLine(line, ++line_) == Driver::Outcome::Continue; }

    // The pause overlay's new game. In a window a game can still be moving, or its result can
    // come late after all (`solved`: then its new game, and `*won`): a few tries there.
    bool giveUpGame(bool solved, bool* won)
    {
        for (int attempt = 0; attempt < (lenient_ ? 4 : 1); ++attempt) {
            if (!settle() || !run("key p"))
                return false;
            if (tapButton("PauseLayer", kNewGame, 1))
                return true;
            if (lenient_ && solved && tapButton("ResultLayer", kNewGame, 2))
                return *won = true;
        }
        return false;
    }

    // In a window a frame can come late, so a planned wait may end with a card still in flight:
    // the next drag waits for the board to come to rest (within some seconds). Headless frames
    // keep time, and the planned waits are enough.
    bool settle()
    {
        for (int i = 0; lenient_ && i < 100; ++i) {
            const VarnelGameScene* scene = gameScene();
            if (!scene || !scene->isAnyCardMoving())
                return true;
            if (!run("wait 0.05"))
                return false;
        }
        return true;
    }

    // Taps the first menu item with this picture under the first node of `overlay`'s type, once
    // it shows (within `seconds`).
    bool tapButton(const std::string& overlay, const std::string& file, double seconds = 0)
    {
        for (double waited = 0;; waited += 0.5) {
            const Json::Value root = nodeRecord(eng::Director::getInstance()->getRunningScene());
            const Json::Value button = e2e::firstWithFile(e2e::firstOfType(root, overlay), "MenuItem", file);
            if (button.isObject())
                return run(e2e::tapLine(button));
            if (waited >= seconds || !run("wait 0.5"))
                return false;
        }
    }

    static constexpr const char* kNewGame = "language/popup_button_newgame_0.png";

    Driver& driver_;
    bool lenient_;
    int line_ = 0;
};

} // namespace longrun
