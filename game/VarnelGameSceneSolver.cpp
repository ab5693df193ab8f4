// The solver in play: after every change the board has come to rest, its verdict is looked up
// or asked of the worker; a board proven lost shows the lost strip, whose button undoes to the
// newest board proven winnable. A winning line also gives the hint its move when no move onto
// a last card is left.
#include <algorithm>

#include "engine/core/Log.h"
#include "game/VarnelGameScene.h"
#include "hud/LostStrip.h"
#include "progress/hGameControl.h"

namespace {

// Boards the memo keeps before it starts afresh (a board and its key take about 400 bytes).
constexpr std::size_t kMemoBoards = 4096;
// The hint's own search when the worker has not answered for the board yet: bounded by
// positions, not by the clock, so that it answers alike in every build (a few ms at most).
constexpr std::size_t kHintSearchBoards = 2000;

struct GridCopy {
    board::Grid grid;
    explicit GridCopy(const board::Grid& from)
    {
        for (int c = 0; c < board::kColumns; ++c)
            for (int r = 0; r < board::kRows; ++r)
                grid[c][r] = from[c][r];
    }
};

// The board as a string of its slots: equal boards, equal keys.
std::string boardKey(const board::Grid& grid)
{
    std::string key;
    key.reserve(board::kColumns * board::kRows * 2);
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r) {
            const board::CardAt card = board::cardAt(grid, c, r);
            key += static_cast<char>(card.suit + 2);
            key += static_cast<char>(card.number + 2);
        }
    return key;
}

eng::RefPtr<CardInfo> record(int suit, int number, int column, int row)
{
    return CardInfo::createWithCardInfo(suit, number, column, row);
}

} // namespace

board::SolveTargets VarnelGameScene::solveTargets() const
{
    if (nStageKind == -1)
        return board::allKingsTargets();
    const StageRecord* stage = hGameControl::shareInstance()->playableStage(nStageKind);
    if (!stage)
        return board::allKingsTargets();
    board::SolveTargets targets{};
    for (int s = 0; s < board::kSuits; ++s)
        targets[static_cast<std::size_t>(s)] = stage->targetNumber[s];
    return targets;
}

void VarnelGameScene::cancelSearch()
{
    if (solveTicket)
        SolverWorker::shared()->cancel(solveTicket);
    solveTicket = 0;
    solvingKey.clear();
}

void VarnelGameScene::removeLostStrip()
{
    lostStripKey.clear();
    removeChildByTag(Tag_LostStrip);
}

void VarnelGameScene::forgetSolver()
{
    cancelSearch();
    removeLostStrip();
}

void VarnelGameScene::showLostStrip()
{
    lostStripKey = boardKey(boardGrid);
    if (getChildByTag(Tag_LostStrip))
        return;
    auto strip = LostStrip::create([this] { undoToWinnable(); });
    if (!strip) {
        eng::logWarn("game", "the lost strip could not be made");
        return;
    }
    addChild(strip, 101, Tag_LostStrip);
}

void VarnelGameScene::positionChanging()
{
    const std::string key = boardKey(boardGrid);
    if (solveTicket && solvingKey != key)
        cancelSearch();
    if (!lostStripKey.empty() && lostStripKey != key)
        removeLostStrip();
}

void VarnelGameScene::positionSettled()
{
    if (focusShown && !keyHolding)
        showFocusRing(); // it frames the board as it lies now
    if (!isPlayable || autoFinishing || getChildByTag(Tag_ResultLayer)) {
        forgetSolver();
        return;
    }
    const std::string key = boardKey(boardGrid);
    if (!lostStripKey.empty() && lostStripKey != key)
        removeLostStrip();
    if (const auto found = solverMemo.find(key); found != solverMemo.end()) {
        cancelSearch();
        if (found->second.verdict == board::SolveVerdict::Lost)
            showLostStrip();
        return;
    }
    if (solveTicket && solvingKey == key)
        return;
    cancelSearch();
    auto asked = std::make_shared<GridCopy>(boardGrid);
    solvingKey = key;
    solveTicket =
        SolverWorker::shared()->solve(boardGrid, solveTargets(), {}, [this, key, asked](const board::SolveResult& r) {
            solveTicket = 0;
            solvingKey.clear();
            noteSolveAnswer(asked->grid, r);
            if (r.verdict == board::SolveVerdict::Lost && isPlayable && !autoFinishing && key == boardKey(boardGrid))
                showLostStrip();
        });
}

void VarnelGameScene::noteSolveAnswer(const board::Grid& grid, const board::SolveResult& result)
{
    if (result.verdict == board::SolveVerdict::Cancelled)
        return;
    if (solverMemo.size() + result.line.size() + 1 > kMemoBoards)
        solverMemo.clear();
    SolverMemo memo;
    memo.verdict = result.verdict;
    if (result.verdict != board::SolveVerdict::Won) {
        solverMemo[boardKey(grid)] = memo;
        return;
    }
    // Every board along the line is won by the rest of it.
    memo.line = std::make_shared<const std::vector<board::SolveMove>>(result.line);
    GridCopy along(grid);
    for (std::size_t i = 0;; ++i) {
        memo.from = i;
        solverMemo[boardKey(along.grid)] = memo;
        if (i == result.line.size())
            break;
        board::applySolveMove(along.grid, result.line[i]);
    }
}

board::SolveVerdict VarnelGameScene::knownVerdict() const
{
    const auto found = solverMemo.find(boardKey(boardGrid));
    return found == solverMemo.end() ? board::SolveVerdict::Cancelled : found->second.verdict;
}

std::vector<board::SolveMove> VarnelGameScene::knownLine() const
{
    const auto found = solverMemo.find(boardKey(boardGrid));
    if (found == solverMemo.end() || !found->second.line)
        return {};
    const auto& line = *found->second.line;
    return {line.begin() + static_cast<std::ptrdiff_t>(std::min(found->second.from, line.size())), line.end()};
}

eng::RefPtr<StackGameData> VarnelGameScene::solverHint()
{
    if (knownVerdict() == board::SolveVerdict::Cancelled) {
        // Not answered yet: a short search of its own. Only a sure answer is kept, the worker's
        // longer search may still find what this one could not.
        board::SolveLimits limits;
        limits.nodeBudget = kHintSearchBoards;
        const board::SolveResult r = board::solveBoard(boardGrid, solveTargets(), limits);
        if (r.verdict == board::SolveVerdict::Won || r.verdict == board::SolveVerdict::Lost)
            noteSolveAnswer(boardGrid, r);
    }
    const std::vector<board::SolveMove> line = knownLine();
    if (line.empty())
        return nullptr;
    const board::SolveMove& move = line.front();
    const board::CardAt target = move.kind == board::SolveMoveKind::OntoCard
                                     ? board::cardAt(boardGrid, move.toColumn, move.toRow - 1)
                                     : board::CardAt{};
    // As the run hints are: the bottom card first, each entry naming the slot its card goes below.
    CardInfoVector a, b;
    for (int m = 0; m < move.count; ++m) {
        const int i = move.count - 1 - m;
        const board::CardAt card = board::cardAt(boardGrid, move.fromColumn, move.fromRow + i);
        if (!card.hasCard())
            return nullptr;
        a.append(record(card.suit, card.number, move.fromColumn, move.fromRow + i));
        b.append(record(target.suit, target.number, move.toColumn, move.toRow + i - 1));
    }
    return StackGameData::createWithUndoData(&a, &b);
}
