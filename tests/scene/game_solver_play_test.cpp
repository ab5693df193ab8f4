// The solver in play: the lost strip after a move into a board that can no longer be won (and
// not otherwise), its button back to the newest winnable board, a newer move that cancels the
// older search, the hint's move of a winning line, and the automatic finish.
#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "game/SolverWorker.h"
#include "game/board/BoardDeal.h"
#include "game/board/BoardHints.h"
#include "game_support.h"
#include "hud/LostStrip.h"
#include "menus/WarningLayer.h"

using namespace gtest_game;

namespace {

// Three reserve cells full and every column taken. Seven of suit 3 onto the eight of suit 2
// keeps it winnable; from there the king of suit 1 into the last reserve cell leaves no move.
BoardLayout trapBoard()
{
    BoardLayout b;
    b.home[0] = 9;
    b.home[1] = 9;
    b.home[2] = 4;
    b.home[3] = 4;
    b.reserve[0] = {2, 9};
    b.reserve[1] = {2, 12};
    b.reserve[2] = {0, 12};
    b.columns[0] = {{2, 8}};
    b.columns[1] = {{3, 9}, {3, 7}};
    b.columns[2] = {{3, 12}, {1, 11}};
    b.columns[3] = {{0, 10}, {3, 11}};
    b.columns[4] = {{1, 10}, {3, 8}};
    b.columns[5] = {{2, 5}, {2, 10}, {2, 7}, {0, 11}, {1, 12}};
    b.columns[6] = {{3, 10}, {3, 6}};
    b.columns[7] = {{2, 6}, {3, 5}, {2, 11}};
    return b;
}

class SolverPlayTest : public GameSceneTest {
protected:
    void TearDown() override
    {
        SolverWorker::shared()->stop();
        GameSceneTest::TearDown();
    }
    // Frames, in real time too (the worker runs on the wall clock), until the search is over.
    bool untilAnswered()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (game()->isSolving() && std::chrono::steady_clock::now() < end) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        frames(1);
        return !game()->isSolving();
    }
    // Frames until the board has settled and its search was asked for.
    bool untilAsked()
    {
        for (int i = 0; i < 600 && !game()->isSolving(); ++i)
            frames(1);
        return game()->isSolving();
    }
    // Keeps the worker on a search that ends only when cancelled, so the searches asked meanwhile
    // wait in its queue whatever the machine's speed.
    static SolverWorker::Ticket holdWorker()
    {
        std::mt19937 generator(1);
        board::Deck deck;
        board::Grid g;
        board::clearGrid(g);
        board::dealClassic(g, deck, [&] { return static_cast<std::uint32_t>(generator()); });
        board::SolveLimits endless;
        endless.nodeBudget = 1'000'000'000;
        return SolverWorker::shared()->solve(g, {13, 13, 13, 13}, endless, [](const board::SolveResult&) {});
    }
    LostStrip* strip() const { return dynamic_cast<LostStrip*>(game()->getChildByTag(Tag_LostStrip)); }
    void winnableMove() { dragCardOnto(1, 2, 0, 1); }
    void losingMove() { dragCardTo(5, 5, game()->slotPosition(3, 0)); }
    static void collectLabels(const eng::Node* n, std::vector<std::string>& out)
    {
        if (const auto* l = dynamic_cast<const eng::Label*>(n))
            out.push_back(l->getString());
        for (const eng::Node* c : n->getChildren())
            collectLabels(c, out);
    }
    // Frames until cond() holds, at most `most`; how many it took.
    int framesUntil(const std::function<bool()>& cond, int most)
    {
        int n = 0;
        while (!cond() && n < most) {
            frames(1);
            ++n;
        }
        return n;
    }
    std::string boardText() const
    {
        std::string s;
        for (int c = 0; c < board::kColumns; ++c)
            for (int r = 0; r < board::kRows; ++r) {
                const board::CardAt k = board::cardAt(game()->grid(), c, r);
                s += std::to_string(k.suit) + ":" + std::to_string(k.number) + " ";
            }
        return s;
    }
};

} // namespace

TEST_F(SolverPlayTest, AMoveIntoALostBoardShowsTheStripAndItsButtonUndoesToTheWinnableBoard)
{
    hNetworkMessage::SharedInstance()->languageCode = 7;
    VarnelGameScene* g = openBoard(trapBoard());
    winnableMove();
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(strip(), nullptr) << "no strip while the answer is not in";
    ASSERT_TRUE(untilAnswered());
    EXPECT_EQ(g->knownVerdict(), board::SolveVerdict::Won);
    EXPECT_FALSE(g->knownLine().empty());
    EXPECT_EQ(strip(), nullptr) << "a winnable board shows no strip";
    const std::string winnable = boardText();
    const std::size_t winnableDepth = g->undoRecords().size();

    losingMove();
    ASSERT_TRUE(holds(3, 0, 1, 12));
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(strip(), nullptr) << "no strip while the answer is not in";
    ASSERT_TRUE(untilAnswered());
    EXPECT_EQ(g->knownVerdict(), board::SolveVerdict::Lost);
    LostStrip* s = strip();
    ASSERT_NE(s, nullptr);
    std::vector<std::string> texts;
    collectLabels(s, texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), nationWordFor(Word_NoWinLeft, 7)), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), nationWordFor(Word_UndoToWinnable, 7)), texts.end());

    // The button, pressed as a player would: one undo, as the undo button counts it.
    tapNode(s->undoButton());
    settle();
    EXPECT_EQ(boardText(), winnable);
    EXPECT_EQ(g->undoRecords().size(), winnableDepth);
    EXPECT_EQ(g->getUndoNumber(), 1);
    EXPECT_EQ(g->undoLabel()->getString(), "1");
    EXPECT_EQ(g->getMoveNumber(), static_cast<int>(winnableDepth) + 2);
    EXPECT_EQ(strip(), nullptr);
    EXPECT_FALSE(g->isSolving()) << "the board was known winnable";
    EXPECT_EQ(g->knownVerdict(), board::SolveVerdict::Won);
    hNetworkMessage::SharedInstance()->languageCode = 0;
}

TEST_F(SolverPlayTest, WithNoWinnableBoardKnownTheButtonUndoesToTheDeal)
{
    VarnelGameScene* g = openBoard(trapBoard());
    // The second move comes before the first board's answer: that board is never known.
    const SolverWorker::Ticket hold = holdWorker();
    winnableMove();
    ASSERT_TRUE(untilAsked());
    losingMove();
    ASSERT_TRUE(untilAsked());
    SolverWorker::shared()->cancel(hold);
    ASSERT_TRUE(untilAnswered());
    ASSERT_NE(strip(), nullptr);
    tapNode(strip()->undoButton());
    settle();
    EXPECT_TRUE(g->undoRecords().empty());
    EXPECT_EQ(g->getUndoNumber(), 2);
    EXPECT_TRUE(holds(1, 2, 3, 7)) << "back at the board as it was laid out";
    EXPECT_EQ(strip(), nullptr);
}

TEST_F(SolverPlayTest, ANewerMoveCancelsTheOlderSearchAndItsStripNeverComes)
{
    VarnelGameScene* g = openBoard(trapBoard());
    winnableMove();
    ASSERT_TRUE(untilAsked());
    ASSERT_TRUE(untilAnswered());
    losingMove();
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(SolverWorker::shared()->pending(), 1u);
    // Taken back at once: the search of the lost board is cancelled, the winnable one is known.
    g->UndoButtonCallback();
    EXPECT_EQ(SolverWorker::shared()->pending(), 0u);
    EXPECT_FALSE(g->isSolving());
    for (int i = 0; i < 30; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(strip(), nullptr);
    EXPECT_EQ(g->knownVerdict(), board::SolveVerdict::Won);
}

TEST_F(SolverPlayTest, TheStripGoesWithARetryAndANewDeal)
{
    VarnelGameScene* g = openBoard(trapBoard());
    losingMove();
    ASSERT_TRUE(untilAsked());
    ASSERT_TRUE(untilAnswered());
    ASSERT_NE(strip(), nullptr);
    g->RetryGame();
    EXPECT_EQ(strip(), nullptr);
    settle();
    losingMove();
    settle();
    EXPECT_FALSE(g->isSolving()) << "the board is known from before the retry";
    ASSERT_NE(strip(), nullptr) << "the same lost board again after the retry";
    g->CardReset();
    EXPECT_EQ(strip(), nullptr);
    EXPECT_FALSE(g->isSolving());
    EXPECT_EQ(g->knownVerdict(), board::SolveVerdict::Cancelled) << "the new deal's boards are not known yet";
}

namespace {

// Boards with no move onto a last card whose winning line starts elsewhere, and where that
// first move goes.
struct FallbackCase {
    const char* name;
    BoardLayout layout;
    int fromColumn, fromRow, toColumn, toRow;
};

FallbackCase toReserveCell()
{
    BoardLayout b;
    b.home[0] = 8;
    b.home[1] = 8;
    b.home[2] = 6;
    b.home[3] = 6;
    b.reserve[0] = {2, 10};
    b.columns[0] = {{1, 9}, {1, 11}, {3, 11}, {3, 12}};
    b.columns[1] = {{3, 9}, {1, 12}};
    b.columns[2] = {{0, 10}};
    b.columns[3] = {{0, 11}, {3, 7}, {0, 12}};
    b.columns[4] = {{3, 8}, {0, 9}, {2, 12}};
    b.columns[5] = {{2, 7}, {2, 11}, {1, 10}};
    b.columns[6] = {{2, 9}, {2, 8}};
    b.columns[7] = {{3, 10}};
    return {"ToAReserveCell", b, 3, 3, 1, 0};
}

FallbackCase intoEmptyColumn()
{
    BoardLayout b;
    b.home[0] = 12;
    b.home[1] = 12;
    b.home[2] = 6;
    b.home[3] = 6;
    b.columns[0] = {{2, 11}, {3, 12}};
    b.columns[1] = {{2, 10}};
    b.columns[2] = {{2, 8}};
    b.columns[3] = {{2, 9}, {3, 7}, {2, 7}, {3, 11}, {2, 12}};
    b.columns[4] = {{3, 10}};
    b.columns[6] = {{3, 9}, {3, 8}};
    return {"IntoAnEmptyColumn", b, 0, 2, 5, 1};
}

FallbackCase toHomeCell()
{
    BoardLayout b;
    b.home[0] = 8;
    b.home[1] = 8;
    b.home[2] = 6;
    b.home[3] = 6;
    b.columns[0] = {{3, 7}, {3, 8}, {0, 10}, {1, 12}};
    b.columns[2] = {{3, 11}, {3, 12}};
    b.columns[3] = {{1, 10}, {1, 11}, {2, 12}, {2, 9}, {0, 12}};
    b.columns[4] = {{2, 11}, {3, 9}};
    b.columns[5] = {{2, 8}, {0, 11}, {0, 9}};
    b.columns[6] = {{2, 7}, {2, 10}, {1, 9}, {3, 10}};
    return {"ToAHomeCell", b, 5, 3, 4, 0};
}

} // namespace

TEST_F(SolverPlayTest, WithNoMoveOntoALastCardTheHintShowsTheWinningLinesNextMove)
{
    for (const FallbackCase& k : {toReserveCell(), intoEmptyColumn(), toHomeCell()})
        for (const bool answeredFirst : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (answeredFirst ? ", the worker's answer" : ", the hint's own search"));
            VarnelGameScene* g = openBoard(k.layout);
            ASSERT_TRUE(board::findHints(g->grid()).empty()) << "the board must offer no move onto a last card";
            ASSERT_FALSE(g->isSolving());
            if (answeredFirst) {
                // As after a move: the board's search has answered before the press.
                g->positionSettled();
                ASSERT_TRUE(g->isSolving());
                ASSERT_TRUE(untilAnswered());
                ASSERT_EQ(g->knownVerdict(), board::SolveVerdict::Won);
            } else {
                ASSERT_EQ(g->knownVerdict(), board::SolveVerdict::Cancelled) << "nothing known before the press";
            }
            g->HintButtonCallback();
            EXPECT_EQ(g->getChildByTag(Tag_WarningLayer), nullptr);
            EXPECT_EQ(g->getHintNumber(), 1);
            const board::CardAt card = board::cardAt(g->grid(), k.fromColumn, k.fromRow);
            eng::Sprite* copy = nullptr;
            for (eng::Node* n : g->getChildren())
                if (n->getTag() == Tag_Hint && n->getLocalZOrder() == k.fromRow + 301)
                    copy = dynamic_cast<eng::Sprite*>(n);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->getPosition(), g->slotPosition(k.fromColumn, k.fromRow));
            wait(1.0); // the slide is over, the copy waits at the target
            EXPECT_EQ(copy->getPosition(), g->slotPosition(k.toColumn, k.toRow)) << card.suit << ":" << card.number;
            wait(0.6);
            EXPECT_EQ(g->getChildByTag(Tag_Hint), nullptr) << "one hint only";
            EXPECT_TRUE(holds(k.fromColumn, k.fromRow, card.suit, card.number)) << "the real card stays";
        }
}

TEST_F(SolverPlayTest, ABoardWithoutAWinningLineStillGetsTheNoMoreHintsWarning)
{
    // Cards left out of the board can never go home: no line wins it.
    VarnelGameScene* g = openBoard(noAceBoard());
    ASSERT_TRUE(board::findHints(g->grid()).empty());
    g->HintButtonCallback();
    EXPECT_NE(g->getChildByTag(Tag_WarningLayer), nullptr);
    EXPECT_EQ(g->getChildByTag(Tag_Hint), nullptr);
    EXPECT_EQ(g->getHintNumber(), 0);
    EXPECT_NE(g->knownVerdict(), board::SolveVerdict::Won);
}

namespace {

// Every card in a column in descending order but the five of suit 0, in a reserve cell: once it
// lies on the six of suit 1 nothing is left to decide.
BoardLayout lastDecisionBoard()
{
    BoardLayout b;
    for (int s = 0; s < 4; ++s) {
        for (int n = 12; n >= 6; --n)
            b.columns[static_cast<std::size_t>(s)].push_back({s, n});
        for (int n = 5; n >= 0; --n)
            if (s != 0 || n != 5)
                b.columns[static_cast<std::size_t>(4 + s)].push_back({s, n});
    }
    b.reserve[0] = {0, 5};
    return b;
}

} // namespace

TEST_F(SolverPlayTest, WithNothingLeftToDecideTheCardsGoHomeWithinThreeSecondsAndTheGameIsWon)
{
    VarnelGameScene* g = openBoard(lastDecisionBoard());
    dragCardOnto(0, 0, 1, 7);
    ASSERT_TRUE(holds(1, 8, 0, 5));
    int frameCount = framesUntil([&] { return g->isAutoFinishing(); }, 60);
    ASSERT_TRUE(g->isAutoFinishing());
    EXPECT_FALSE(g->undoButton()->isEnabled());
    EXPECT_FALSE(g->hintButton()->isEnabled());
    frameCount += framesUntil([&] { return board::allKingsHome(g->grid()) && !g->isAnyCardMoving(); }, 600);
    ASSERT_TRUE(board::allKingsHome(g->grid()));
    const double seconds = frameCount * eng::Director::getInstance()->getAnimationInterval();
    EXPECT_LE(seconds, 0.21 + VarnelGameScene::kAutoFinishSeconds + 0.05) << "from the move to the last card at rest";
    EXPECT_GE(seconds, 2.0) << "one card after another, not all at once";
    for (int s = 0; s < 4; ++s)
        for (int n = 0; n < 13; ++n)
            EXPECT_EQ(g->cardPicture(s, n)->getPosition(), g->slotPosition(4 + s, 0)) << s << ":" << n;
    EXPECT_EQ(g->undoRecords().size(), 1u + 52u) << "every card sent home is an undo record";
    EXPECT_EQ(g->cardLabel()->getString(), "0");
    EXPECT_TRUE(waitUntil([&] { return g->getChildByTag(Tag_ResultLayer) != nullptr; }, 3)) << "the win follows";
}

TEST_F(SolverPlayTest, WhileACardLiesInAReserveCellTheUsualHomeMovesRunAndTheFinishWaits)
{
    VarnelGameScene* g = openBoard(lastDecisionBoard());
    // The six of suit 1 into a reserve cell instead: two cards wait there.
    dragCardTo(1, 7, g->slotPosition(1, 0));
    ASSERT_TRUE(holds(1, 0, 1, 6));
    wait(0.25);
    EXPECT_FALSE(g->isAutoFinishing());
    EXPECT_TRUE(holds(4, 0, 0, 0)) << "the ace of suit 0 went home by the usual rule";
    EXPECT_FALSE(at(5, 0).hasCard()) << "one card a check";
    // Once the usual moves have emptied the reserve cells, nothing is left to decide.
    ASSERT_TRUE(waitUntil([&] { return g->isAutoFinishing(); }, 10));
    EXPECT_TRUE(board::isSlotEmpty(g->grid(), 0, 0));
    EXPECT_TRUE(board::isSlotEmpty(g->grid(), 1, 0));
    ASSERT_TRUE(waitUntil([&] { return board::allKingsHome(g->grid()); }, 4));
}

TEST_F(SolverPlayTest, AStageGameAimsAtItsMissionTargets)
{
    VarnelGameScene* g = openStage(1);
    const StageRecord* stage = hGameControl::shareInstance()->playableStage(1);
    ASSERT_NE(stage, nullptr);
    const board::SolveTargets targets = g->solveTargets();
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(targets[static_cast<std::size_t>(s)], stage->targetNumber[s]) << s;
    EXPECT_EQ(openClassic()->solveTargets(), board::allKingsTargets());
}
