#pragma once
// Pieces of the tests of the game's end, retry, new deal and pause: the overlays and their
// buttons, a board one drag from its win, and planned moves played by drags.
#include <string>

#include "game_solver.h"
#include "game_support.h"
#include "hud/PauseLayer.h"
#include "hud/ResultLayer.h"

namespace gtest_game {

class FlowTest : public GameSceneTest {
protected:
    PauseLayer* pauseLayer() const
    {
        auto found = findAll<PauseLayer>();
        return found.empty() ? nullptr : found.front();
    }
    ResultLayer* resultLayer() const
    {
        auto found = findAll<ResultLayer>();
        return found.empty() ? nullptr : found.front();
    }
    // The button of an overlay showing this picture (localised ones in English).
    eng::Node* button(const eng::Node* overlay, const std::string& file) const
    {
        if (!overlay)
            return nullptr;
        auto found = findByFile(file, overlay);
        return found.empty() ? nullptr : found.front();
    }
    eng::Node* pauseButton(const std::string& base) const
    {
        return button(pauseLayer(), "language/" + base + "_0.png");
    }
    eng::Node* resultButton(const std::string& file) const { return button(resultLayer(), file); }

    // Wins the board of oneDragFromTheWin once the clock has measured some seconds, and waits
    // for the result overlay.
    void winAfter(double seconds)
    {
        VarnelGameScene* g = openBoard(oneDragFromTheWin());
        wait(seconds);
        dragCardTo(0, 1, g->slotPosition(7, 0));
        ASSERT_TRUE(waitUntil([this] { return resultLayer() != nullptr; }, 3)) << "no result overlay";
    }

    // Drags the first `count` moves of the plan, each followed by its automatic moves.
    void playMoves(const solver::Plan& plan, std::size_t count)
    {
        for (std::size_t i = 0; i < count && i < plan.moves.size(); ++i) {
            const solver::Move& m = plan.moves[i];
            dragCardTo(m.fromColumn, m.fromRow, game()->slotPosition(m.toColumn, m.toRow));
            settle();
        }
    }

    int messages(int code, int value) const
    {
        int n = 0;
        for (const auto& m : jniMessages())
            n += m.first == code && m.second == value;
        return n;
    }
};

} // namespace gtest_game
