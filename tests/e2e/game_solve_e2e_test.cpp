// The driver's `solve` command: one event with the solver's verdict for the board on screen and,
// when it can be won, the line as from/to slots and card counts. The line must win the board the
// dump shows, the game must take its moves as drags, and a board with no way left says "lost"
// while the game shows its lost strip.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DumpBoard.h"
#include "DumpNodes.h"
#include "RunVarnel.h"
#include "game/board/BoardSolver.h"
#include "progress/StageRecord.h"
#include "support/TempFolder.h"

namespace {

using e2e::boardOf;
using e2e::sameBoard;

// Reads one entry of the answer's `moves` array; `from` and `to` are [column, row] pairs. Only
// "empty", "reserve" and "home" are matched by name, and any other kind string becomes OntoCard.
board::SolveMove moveOf(const Json::Value& m)
{
    board::SolveMove move;
    const std::string kind = m["kind"].asString();
    move.kind = kind == "empty"     ? board::SolveMoveKind::IntoEmptyColumn
                : kind == "reserve" ? board::SolveMoveKind::ToReserveCell
                : kind == "home"    ? board::SolveMoveKind::ToHomeCell
                                    : board::SolveMoveKind::OntoCard;
    move.fromColumn = m["from"][0].asInt();
    move.fromRow = m["from"][1].asInt();
    move.toColumn = m["to"][0].asInt();
    move.toRow = m["to"][1].asInt();
    move.count = m["count"].asInt();
    return move;
}

// The same move in the type that e2e::dragLine takes. The kind is carried over by its number, so
// board::SolveMoveKind and solver::MoveKind must keep the same values for the same kinds.
solver::Move testMove(const board::SolveMove& m)
{
    solver::Move t;
    t.kind = static_cast<solver::MoveKind>(m.kind);
    t.fromColumn = m.fromColumn;
    t.fromRow = m.fromRow;
    t.count = m.count;
    t.toColumn = m.toColumn;
    t.toRow = m.toRow;
    return t;
}

// Copies every slot, so that moves can be played on the copy while the source keeps its cards.
void copyGrid(const board::Grid& from, board::Grid& to)
{
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            to[c][r] = from[c][r];
}

// Moves to reserve cells only, depth first in the solver's order, until the board is lost.
bool reserveMovesToALoss(board::Grid& grid, int depth, std::vector<board::SolveMove>& line)
{
    // The verdict is asked before the depth, so a board lost by the last allowed move still
    // counts: from depth 4, the call after the fourth move has depth 0 and still asks the solver.
    if (board::solveBoard(grid).verdict == board::SolveVerdict::Lost)
        return true;
    if (depth == 0)
        return false;
    for (const board::SolveMove& m : board::playerMoves(grid)) {
        if (m.kind != board::SolveMoveKind::ToReserveCell)
            continue;
        // Each try is played on its own copy, so a branch that fails leaves `grid` as it was for
        // the next move in the loop.
        board::Grid next;
        copyGrid(grid, next);
        board::applySolveMove(next, m);
        line.push_back(m);
        if (reserveMovesToALoss(next, depth - 1, line)) {
            // On success each level hands its board up, so the first caller's grid ends as the
            // lost board and `line` holds the moves that led there, first to last.
            copyGrid(next, grid);
            return true;
        }
        // Drops the failed move again, so that `line` only ever holds the moves of the branch
        // being tried.
        line.pop_back();
    }
    // Also reached when the board has no move to a reserve cell; `grid` and `line` are then
    // unchanged.
    return false;
}

class GameSolveE2E : public ::testing::Test {
protected:
    // Must come first in a test, since `c` is null until then. The seed is fixed, so the tests
    // meet the same deal on each run, and the wait lets the cards be dealt before the first dump.
    void start(const std::string& what)
    {
        c = std::make_unique<e2e::Conversation>(std::vector<std::string>{"--headless", "--start", what, "--seed", "1",
                                                                         "--data-dir", dir.file("data"), "--script",
                                                                         "-", "--events", "-"});
        ASSERT_TRUE(c->started());
        c->send("wait 3.5");
    }
    Json::Value dump()
    {
        c->send("dump");
        return c->readUntil("dump", &seen);
    }
    // Reads on to the "solve" event before returning, so the answer belongs to the board as it was
    // when asked, with no later line sent in between.
    Json::Value solve()
    {
        c->send("solve");
        return c->readUntil("solve", &seen);
    }
    // Closing the input ends the script; the program must then report its end and exit with 0.
    void finish()
    {
        c->closeInput();
        EXPECT_TRUE(c->readUntil("end", &seen).isObject());
        EXPECT_EQ(c->wait(), 0);
    }
    vtest::TempFolder dir{"e2e"};
    std::unique_ptr<e2e::Conversation> c;
    std::vector<Json::Value> seen;
};

} // namespace

TEST_F(GameSolveE2E, TheLineOfAClassicDealWinsItAndTheGameTakesItsMovesAsDrags)
{
    start("classic");
    board::Grid grid;
    ASSERT_TRUE(boardOf(dump(), grid));
    const Json::Value answer = solve();
    ASSERT_TRUE(answer.isObject());
    ASSERT_EQ(answer["verdict"].asString(), "won");
    const Json::Value& moves = answer["moves"];
    ASSERT_GT(moves.size(), 10u);
    // The whole line is tried on this copy. `grid` stays at the dealt board, because the drags
    // further down start from it.
    board::Grid played;
    copyGrid(grid, played);
    for (const Json::Value& m : moves) {
        ASSERT_TRUE(m["from"].isArray() && m["to"].isArray() && m["count"].isInt() && m["kind"].isString());
        const board::SolveMove move = moveOf(m);
        ASSERT_GE(move.count, 1);
        board::applySolveMove(played, move);
    }
    EXPECT_TRUE(board::allKingsHome(played)) << "the line wins the board the dump shows";

    // The first moves, sent as drags: the game ends each where the line says.
    for (Json::ArrayIndex i = 0; i < 3; ++i) {
        const board::SolveMove move = moveOf(moves[i]);
        // Plays the move on the expected board first; the number of automatic moves it returns
        // then sets the wait: two of them give 0.5 + 0.25 * 2 = 1 s before the dump.
        const int autoMoves = board::applySolveMove(grid, move);
        c->send(e2e::dragLine(testMove(move)));
        c->send("wait " + std::to_string(0.5 + 0.25 * autoMoves));
        board::Grid shown;
        ASSERT_TRUE(boardOf(dump(), shown)) << "move " << i;
        // Stops at the first difference, as the next drag would start from slots that no longer
        // hold the planned cards.
        ASSERT_TRUE(sameBoard(shown, grid)) << "move " << i << ": " << move.text();
    }
    // Asked again, the line starts from the board as it is now.
    const Json::Value again = solve();
    ASSERT_EQ(again["verdict"].asString(), "won");
    for (const Json::Value& m : again["moves"])
        board::applySolveMove(grid, moveOf(m));
    EXPECT_TRUE(board::allKingsHome(grid));
    finish();
}

TEST_F(GameSolveE2E, ALostBoardIsSaidLostAndTheGameShowsItsStrip)
{
    start("classic");
    board::Grid grid;
    ASSERT_TRUE(boardOf(dump(), grid));
    std::vector<board::SolveMove> line;
    // The loss is searched for on the test's own grid; the program sees nothing of it until the
    // moves are sent as drags below.
    ASSERT_TRUE(reserveMovesToALoss(grid, 4, line)) << "this deal has no loss within four reserve moves";
    for (const board::SolveMove& m : line) {
        c->send(e2e::dragLine(testMove(m)));
        c->send("wait 0.5");
    }
    const Json::Value answer = solve();
    EXPECT_EQ(answer["verdict"].asString(), "lost");
    EXPECT_EQ(answer["moves"].size(), 0u);
    // The game's own search answers on the wall clock: a few tries, each a little later.
    bool shown = false;
    // At most 50 tries with 40 ms of sleep each, so 2 s of sleeping in all, ending at the first
    // dump that holds a LostStrip. The frames let the game run on between two looks.
    for (int i = 0; i < 50 && !shown; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        c->send("frames 2");
        shown = e2e::firstOfType(dump()["root"], "LostStrip").isObject();
    }
    EXPECT_TRUE(shown) << "no lost strip on the lost board";
    finish();
}

TEST_F(GameSolveE2E, AStageLineReachesTheStageTargetsAndNoGameSaysNone)
{
    start("stage:1");
    board::Grid grid;
    ASSERT_TRUE(boardOf(dump(), grid));
    const std::vector<StageRecord> stages = parseStageData(e2e::readFile(VARNEL_ASSETS "/stageinfotxt/stagedata.txt"));
    ASSERT_FALSE(stages.empty());
    // One target number for each suit. Stages count from 1 on the command line and from 0 in the
    // records, so stage:1 is stages[0].
    board::SolveTargets targets{};
    for (int s = 0; s < board::kSuits; ++s)
        targets[static_cast<std::size_t>(s)] = stages[0].targetNumber[s];
    // If the targets were reached from the start, the check after the line would prove nothing.
    ASSERT_FALSE(board::targetsReached(grid, targets));
    const Json::Value answer = solve();
    ASSERT_EQ(answer["verdict"].asString(), "won");
    ASSERT_GT(answer["moves"].size(), 0u);
    for (const Json::Value& m : answer["moves"])
        board::applySolveMove(grid, moveOf(m));
    EXPECT_TRUE(board::targetsReached(grid, targets)) << "the line reaches the stage's targets";
    // With some king still not home, the line must have stopped at the stage's targets instead of
    // clearing the board.
    EXPECT_FALSE(board::allKingsHome(grid)) << "and is no classic line";
    finish();

    vtest::TempFolder other("e2e");
    // A second program with its own data folder sits in the main menu, where there is no board to
    // solve: the command must still be answered, by one event with the verdict "none" and no
    // moves.
    const e2e::RunResult r = e2e::runVarnel({"--headless", "--start", "mainmenu", "--data-dir", other.file("data"),
                                             "--script", other.write("s.txt", "wait 1\nsolve\n"), "--events", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Json::Value> solves = e2e::eventsOf(e2e::parseEvents(r.out), "solve");
    ASSERT_EQ(solves.size(), 1u);
    EXPECT_EQ(solves[0]["verdict"].asString(), "none");
    EXPECT_EQ(solves[0]["moves"].size(), 0u);
}
