// Whole games played to the end through the touch path: a solver plans the game from the
// dealt board with the game's own rules, and every planned move is dragged into place. After
// each move, once the automatic home moves are over, the scene's board must be the board the
// plan predicts; at the end the game must be won as the game records a win.
#include "engine/core/Random.h"
#include "game/board/BoardSolver.h"
#include "game_solver.h"
#include "game_support.h"
#include "progress/hGameControl.h"

using namespace gtest_game;

namespace {

constexpr int kNodeLimit = 5000;

std::string describe(const board::Grid& g)
{
    std::string out;
    for (int r = 0; r < board::kRows; ++r) {
        std::string line;
        bool any = false;
        for (int c = 0; c < board::kColumns; ++c) {
            const board::CardAt k = board::cardAt(g, c, r);
            any = any || k.hasCard();
            line += k.hasCard()
                        ? " " + std::to_string(k.suit) + ":" + (k.number < 10 ? "0" : "") + std::to_string(k.number)
                        : " ....";
        }
        if (any)
            out += std::to_string(r) + (r < 10 ? " " : "") + line + "\n";
    }
    return out;
}

class FullGameTest : public GameSceneTest {
protected:
    // Whether a tap on the run's top card goes where the plan wants it: the game's tap
    // search (with the scene's last placed card) picks the planned column or reserve cell.
    bool tapReaches(const solver::Move& m) const
    {
        const board::Grid& g = game()->grid();
        const CardInfo* placed = game()->getLastPlaced();
        board::CardAt last{placed->nSuit, placed->nNumber, placed->nColumn, placed->nRow};
        const board::TapTarget t = board::findTapTarget(g, board::cardAt(g, m.fromColumn, m.fromRow), m.count, last);
        switch (m.kind) {
        case solver::MoveKind::OntoCard:
        case solver::MoveKind::IntoEmptyColumn:
            return t.kind == board::TapKind::Column && t.column == m.toColumn && t.rowArgument + 1 == m.toRow;
        case solver::MoveKind::ToReserveCell:
            return t.kind == board::TapKind::ReserveCell && t.column == m.toColumn;
        case solver::MoveKind::ToHomeCell:
            return false; // a tap never sends a card home
        }
        return false;
    }

    // Taps the run's top card when that sends it to the planned place (and taps are wanted);
    // otherwise drags the run so that its top card lies on the planned slot: onto the card
    // above that slot, an empty column's first row, a reserve cell or the home cell.
    void play(const solver::Move& m)
    {
        if (useTaps && tapReaches(m)) {
            ++taps;
            tapCard(m.fromColumn, m.fromRow);
            return;
        }
        dragCardTo(m.fromColumn, m.fromRow, game()->slotPosition(m.toColumn, m.toRow));
    }

    // Plays the plan move by move from the scene's current board; after each move the board
    // must be the predicted one, with one undo record per card move and its sounds.
    void playPlan(const solver::Plan& plan, const solver::Targets& targets = solver::allKings())
    {
        VarnelGameScene* g = game();
        solver::Board before(g->grid());
        for (std::size_t i = 0; i < plan.moves.size(); ++i) {
            const solver::Move& m = plan.moves[i];
            solver::Board expected(before.grid);
            const int autoMoves = solver::applyMove(expected.grid, m);
            const std::size_t records = g->undoRecords().size();
            const int cardSounds = count("sound/06.ogg");
            const int pickSounds = count("sound/07.ogg");
            play(m);
            settle();
            // Nothing left to decide after this move: the game sends every card home itself, and
            // the rest of the plan is its finish.
            const bool finishes = !solver::targetsMet(plan.boards[i].grid, targets) &&
                                  board::onlyHomeMovesLeft(plan.boards[i].grid, targets);
            if (finishes && targets == solver::allKings()) {
                ASSERT_TRUE(board::allKingsHome(g->grid())) << "move " << i << ": no finish\n" << describe(g->grid());
                const int byThemselves =
                    cardsOffHome(before.grid) - (m.kind == solver::MoveKind::ToHomeCell ? m.count : 0);
                ASSERT_EQ(g->undoRecords().size(), records + 1 + static_cast<std::size_t>(byThemselves))
                    << "move " << i;
                ASSERT_EQ(count("sound/06.ogg"), cardSounds + m.count + byThemselves) << "move " << i;
                for (int k = 0; k < board::kCards; ++k)
                    ASSERT_EQ(g->cardPicture(k / 13, k % 13)->getPosition(), g->slotPosition(4 + k / 13, 0)) << k;
                return;
            }
            if (finishes) {
                // A stage's finish ends once its targets are home.
                ASSERT_TRUE(solver::targetsMet(g->grid(), targets)) << "move " << i << ": no finish";
                return;
            }
            bool same = true;
            for (int c = 0; c < board::kColumns; ++c)
                for (int r = 0; r < board::kRows; ++r)
                    same = same && board::cardAt(g->grid(), c, r) == board::cardAt(plan.boards[i].grid, c, r);
            ASSERT_TRUE(same) << "move " << i << ": " << m.text() << "\nbefore:\n"
                              << describe(before.grid) << "scene:\n"
                              << describe(g->grid()) << "plan:\n"
                              << describe(plan.boards[i].grid);
            ASSERT_EQ(g->undoRecords().size(), records + 1 + static_cast<std::size_t>(autoMoves)) << "move " << i;
            ASSERT_EQ(count("sound/07.ogg"), pickSounds + 1) << "move " << i;
            ASSERT_EQ(count("sound/06.ogg"), cardSounds + m.count + autoMoves) << "move " << i;
            ASSERT_EQ(warnings(), 0) << "move " << i << ": " << m.text();
            ASSERT_FALSE(g->getIsTouching());
            for (int c = 0; c < board::kColumns; ++c)
                for (int r = 0; r < board::kRows; ++r) {
                    const board::CardAt k = board::cardAt(g->grid(), c, r);
                    if (k.hasCard()) {
                        ASSERT_EQ(g->cardPicture(k.suit, k.number)->getPosition(), g->slotPosition(c, r))
                            << "move " << i << " card " << k.suit << ":" << k.number;
                    }
                }
            before = solver::Board(g->grid());
        }
    }

    static int cardsOffHome(const board::Grid& grid)
    {
        int n = 0;
        for (int c = 0; c < board::kColumns; ++c)
            for (int r = 0; r < board::kRows; ++r)
                n += !board::isHomeCell(c, r) && board::cardAt(grid, c, r).hasCard();
        return n;
    }

    bool useTaps = false;
    int taps = 0;
};

// Seeds whose deals the solver plans within its node limit; each game is played once by
// drags only, once with a tap for every move where a tap reaches the planned place.
struct ClassicCase {
    unsigned seed;
    bool taps;
};
void PrintTo(const ClassicCase& k, std::ostream* os)
{
    *os << "seed " << k.seed << (k.taps ? " with taps" : " by drags");
}
class ClassicFullGameTest : public FullGameTest, public ::testing::WithParamInterface<ClassicCase> {};

} // namespace

TEST_P(ClassicFullGameTest, APlannedClassicGameDraggedMoveByMoveIsWonAndRecorded)
{
    eng::seedRandom(GetParam().seed);
    useTaps = GetParam().taps;
    VarnelGameScene* g = openClassic();
    finishDeal();
    ASSERT_EQ(board::checkBoard(g->grid()), board::BoardFault::None);
    ASSERT_TRUE(g->getIsPlayable());
    const solver::Plan plan = solver::solve(g->grid(), solver::allKings(), kNodeLimit);
    ASSERT_TRUE(plan.solved) << "no plan within " << kNodeLimit << " boards for seed " << GetParam().seed << "\n"
                             << describe(g->grid());
    ASSERT_FALSE(plan.moves.empty());
    clearRecords();

    playPlan(plan);
    if (HasFatalFailure())
        return;
    if (useTaps) {
        EXPECT_GT(taps, static_cast<int>(plan.moves.size()) / 4) << "the game was meant to be played by taps too";
    }

    // Every king home, the board empty, the card counter at zero.
    for (int s = 0; s < board::kSuits; ++s)
        EXPECT_EQ(board::homeTop(g->grid(), s), 12) << s;
    for (int c = 0; c < board::kColumns; ++c)
        EXPECT_TRUE(board::isColumnEmpty(g->grid(), c)) << c;
    EXPECT_EQ(board::freeReserveCellCount(g->grid()), 4);
    EXPECT_EQ(g->cardLabel()->getString(), "0");
    EXPECT_EQ(g->getMoveNumber(), static_cast<int>(g->undoRecords().size()));

    // The end check runs every 0.5 s after a move: the win is counted once, the saved game
    // is gone, no further move counts and the clock stops.
    wait(1.0);
    hGameControl* control = hGameControl::shareInstance();
    EXPECT_EQ(control->winCount, 1);
    EXPECT_LT(control->bestTime, 5999);
    EXPECT_FALSE(control->hasSavedGame());
    EXPECT_FALSE(g->getIsPlayable());
    EXPECT_FALSE(g->isTimerRunning());
    const int time = g->getGameTime();
    wait(3.0);
    EXPECT_EQ(g->getGameTime(), time);
    EXPECT_EQ(control->winCount, 1) << "the win is counted once";
    int winMessages = 0;
    for (const vtest::HostCall& call : hostCallsTo("doJniMessageInt"))
        winMessages += call.intArg(0) == 106 && call.intArg(1) == 1;
    EXPECT_EQ(winMessages, 1);

    // The win survives a restart: the statistics file holds it and there is no game to resume.
    eng::Director::reset();
    resetProgressSingletons();
    control = hGameControl::shareInstance();
    EXPECT_EQ(control->winCount, 1);
    EXPECT_FALSE(control->hasSavedGame());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClassicFullGameTest,
                         ::testing::Values(ClassicCase{2, false}, ClassicCase{16, false}, ClassicCase{22, false},
                                           ClassicCase{2, true}, ClassicCase{25, true}),
                         [](const auto& info) {
                             return "Seed" + std::to_string(info.param.seed) +
                                    (info.param.taps ? "_WithTaps" : "_ByDrags");
                         });

// A stage is won when its target cards are home: each stage board is played through the same
// touches until they are, the board checked against the rules' prediction, and the stage
// result follows.
class StageFullGameTest : public FullGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageFullGameTest, AStageIsPlayedUntilEveryTargetCardIsHome)
{
    const int stage = GetParam();
    VarnelGameScene* g = openStage(stage);
    finishDeal();
    const auto& table = hGameControl::shareInstance()->stageTable;
    ASSERT_GE(static_cast<int>(table.size()), stage);
    const StageRecord& record = table[static_cast<std::size_t>(stage - 1)];
    solver::Targets targets;
    for (int s = 0; s < board::kSuits; ++s)
        targets[s] = record.targetNumber[s];
    ASSERT_FALSE(solver::targetsMet(g->grid(), targets)) << "stage " << stage << " starts won";
    const solver::Plan plan = solver::solve(g->grid(), targets, kNodeLimit);
    ASSERT_TRUE(plan.solved) << "no plan for stage " << stage << "\n" << describe(g->grid());
    ASSERT_FALSE(plan.moves.empty());
    clearRecords();

    playPlan(plan, targets);
    if (HasFatalFailure())
        return;
    for (int s = 0; s < board::kSuits; ++s)
        if (targets[s] >= 0) {
            EXPECT_GE(board::homeTop(g->grid(), s), targets[s]) << "suit " << s;
        }
    // A stage game is never saved as the classic game in progress.
    EXPECT_FALSE(hGameControl::shareInstance()->hasSavedGame());
    ASSERT_TRUE(waitUntil([g] { return g->getChildByTag(Tag_ResultLayer) != nullptr; }, 3)) << "the stage result";
    EXPECT_FALSE(g->getIsPlayable());
    // Stage 1 is open to a new player; the others are locked, and a locked stage opened
    // directly stores no result (it would land on stage 1's number).
    EXPECT_EQ(hGameControl::shareInstance()->stageResults.size(), stage == 1 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageFullGameTest, ::testing::Values(1, 250, 500),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });
