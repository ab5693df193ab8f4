// The solver's worker: answers come on the engine thread in a later frame, in the order asked;
// a cancelled request never answers, and the worker goes on after a cancel or a stop.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "fixture/SceneFixture.h"
#include "game/SolverWorker.h"
#include "game/board/BoardDeal.h"

namespace {

class SolverWorkerTest : public vtest::SceneTest {
protected:
    void TearDown() override
    {
        SolverWorker::shared()->stop();
        vtest::SceneTest::TearDown();
    }
    static void deal(board::Grid& grid, std::uint32_t seed)
    {
        std::mt19937 generator(seed);
        board::Deck deck;
        board::clearGrid(grid);
        board::dealClassic(grid, deck, [&] { return static_cast<std::uint32_t>(generator()); });
    }
    // Frames, in real time too (the search runs on the wall clock), until cond() holds.
    bool framesUntil(const std::function<bool()>& cond)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!cond() && std::chrono::steady_clock::now() < end) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return cond();
    }
};

TEST_F(SolverWorkerTest, AnswersComeOnTheEngineThreadInTheOrderAsked)
{
    open(eng::Scene::create().get());
    const std::thread::id engineThread = std::this_thread::get_id();
    std::vector<int> order;
    bool onEngineThread = true;
    for (int seed = 1; seed <= 5; ++seed) {
        board::Grid g;
        deal(g, static_cast<std::uint32_t>(seed));
        SolverWorker::shared()->solve(g, board::allKingsTargets(), {}, [&, seed](const board::SolveResult& r) {
            onEngineThread = onEngineThread && std::this_thread::get_id() == engineThread;
            EXPECT_EQ(r.verdict, board::SolveVerdict::Won) << "deal " << seed;
            order.push_back(seed);
        });
    }
    EXPECT_TRUE(order.empty()) << "no answer within the asking frame";
    ASSERT_TRUE(framesUntil([&] { return order.size() == 5; }));
    EXPECT_TRUE(onEngineThread);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(SolverWorker::shared()->pending(), 0u);
}

TEST_F(SolverWorkerTest, ACancelledRequestNeverAnswersAndTheNextOneDoes)
{
    open(eng::Scene::create().get());
    board::Grid g;
    deal(g, 7);
    bool cancelledAnswered = false, laterAnswered = false;
    board::SolveLimits slow;
    slow.nodeBudget = 50'000'000; // would take seconds: the cancel must end it
    // A target no board can reach keeps the search busy until its budget is spent.
    const SolverWorker::Ticket t = SolverWorker::shared()->solve(
        g, {13, 13, 13, 13}, slow, [&](const board::SolveResult&) { cancelledAnswered = true; });
    ASSERT_NE(t, 0u);
    SolverWorker::shared()->cancel(t);
    SolverWorker::shared()->solve(g, board::allKingsTargets(), {},
                                  [&](const board::SolveResult&) { laterAnswered = true; });
    ASSERT_TRUE(framesUntil([&] { return laterAnswered; }));
    frames(3);
    EXPECT_FALSE(cancelledAnswered);
}

TEST_F(SolverWorkerTest, AfterAStopTheWorkerStartsAgain)
{
    open(eng::Scene::create().get());
    board::Grid g;
    deal(g, 3);
    bool dropped = false, answered = false;
    SolverWorker::shared()->solve(g, {13, 13, 13, 13}, {}, [&](const board::SolveResult&) { dropped = true; });
    SolverWorker::shared()->stop();
    SolverWorker::shared()->solve(g, board::allKingsTargets(), {}, [&](const board::SolveResult&) { answered = true; });
    ASSERT_TRUE(framesUntil([&] { return answered; }));
    EXPECT_FALSE(dropped);
}

} // namespace
