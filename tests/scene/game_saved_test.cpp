// A classic game survives a restart: same board, undo history, clock and undo count; a
// resumed game deals its board again without message 81; a stage game is never saved.
#include <cstdio>

#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "game_support.h"
#include "unit/game/BoardTestHelpers.h"

using namespace gtest_game;

namespace {

struct Snapshot {
    std::vector<float> cells;
    std::vector<std::vector<int>> records;
    int time = 0, undos = 0, moves = 0;
};

Snapshot snapshot(VarnelGameScene* g)
{
    Snapshot s;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 20; ++r) {
            s.cells.push_back(g->grid()[c][r].x);
            s.cells.push_back(g->grid()[c][r].y);
        }
    for (StackGameData* rec : g->undoRecords()) {
        std::vector<int> flat;
        for (std::size_t i = 0; i < rec->infoA.size(); ++i) {
            for (const CardInfo* ci : {rec->infoA.at(i), rec->infoB.at(i)}) {
                flat.push_back(ci->nSuit);
                flat.push_back(ci->nNumber);
                flat.push_back(ci->nColumn);
                flat.push_back(ci->nRow);
            }
        }
        s.records.push_back(flat);
    }
    s.time = g->getGameTime();
    s.undos = g->getUndoNumber();
    s.moves = g->getMoveNumber();
    return s;
}

} // namespace

class SavedGameTest : public GameSceneTest {
protected:
    // Plays a few moves of a fresh classic deal: taps on last cards always find a place
    // (a reserve cell at worst), then one undo.
    VarnelGameScene* playSomeMoves()
    {
        VarnelGameScene* g = openClassic();
        finishDeal();
        wait(2.5); // two clock ticks
        for (int c : {0, 1, 2}) {
            const int r = board::lastRowOfColumn(g->grid(), c);
            if (r > 0)
                tapCard(c, r);
            settle();
        }
        EXPECT_GE(g->undoRecords().size(), 3u);
        g->UndoButtonCallback();
        settle();
        return g;
    }
    // A restart: the scene goes, the progress singletons go, and the next start reads the files.
    void restart()
    {
        restartApp();
        clearRecords();
    }
};

TEST_F(SavedGameTest, AClassicGameSurvivesARestartWithBoardUndoHistoryClockAndUndoCount)
{
    VarnelGameScene* g = playSomeMoves();
    const Snapshot before = snapshot(g);
    ASSERT_EQ(before.undos, 1);
    ASSERT_GE(before.time, 1);
    wait(3.0); // the clock runs on, but only moves are saved
    restart();

    VarnelGameScene* resumed = openClassic();
    ASSERT_NE(resumed, nullptr);
    finishDeal();
    const Snapshot after = snapshot(resumed);
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(after.records, before.records);
    EXPECT_EQ(after.undos, 1);
    EXPECT_EQ(resumed->undoLabel()->getString(), "1");
    EXPECT_EQ(after.moves, before.moves);
    EXPECT_EQ(resumed->moveLabel()->getString(), std::to_string(before.moves));
    EXPECT_EQ(after.time, before.time);
    EXPECT_EQ(resumed->getHintNumber(), 0);
    for (auto m : jniMessages())
        EXPECT_NE(m, std::make_pair(81, 0)) << "a resumed game is no new deal";
    // The pictures are dealt to the saved slots, reserve cells included.
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 20; ++r) {
            const board::CardAt card = board::cardAt(resumed->grid(), c, r);
            if (!card.hasCard() || board::isHomeCell(c, r))
                continue;
            EXPECT_EQ(resumed->cardPicture(card.suit, card.number)->getUserData(), c * 100 + r);
        }
    // And it can still be undone after the restart.
    const std::size_t records = resumed->undoRecords().size();
    resumed->UndoButtonCallback();
    EXPECT_EQ(resumed->undoRecords().size(), records - 1);
    EXPECT_EQ(resumed->getUndoNumber(), 2);
}

TEST_F(SavedGameTest, TheSavedFileHoldsTheBoardTheUndoRecordsAndTheCounts)
{
    VarnelGameScene* g = playSomeMoves();
    eng::ValueMap saved;
    ASSERT_TRUE(eng::plist::readFile(writablePath() + "SaveNowGame.plist", &saved));
    EXPECT_EQ(saved["undocount"].asString(), std::to_string(g->undoRecords().size()));
    EXPECT_EQ(saved["undonumber"].asString(), "1");
    EXPECT_EQ(saved["timecount"].asString(), std::to_string(g->getGameTime()));
    const board::CardAt c01 = board::cardAt(g->grid(), 0, 1);
    EXPECT_EQ(saved["card[0][1]"].asString(), std::to_string(c01.suit) + "," + std::to_string(c01.number));
    EXPECT_TRUE(saved.count("undoInfoA[0]"));
    EXPECT_FALSE(saved.count("undoInfoA[" + std::to_string(g->undoRecords().size()) + "]"));
}

TEST_F(SavedGameTest, AResumedGameWithAReserveCardDealsItFirstWithASound)
{
    VarnelGameScene* g = openClassic();
    finishDeal();
    // Move the last card of column 0 into reserve cell 2 by hand through a crafted board.
    board::Grid grid;
    copyGrid(g->grid(), grid);
    const board::CardAt last = board::lastCardOfColumn(grid, 0);
    board::clearSlot(grid, 0, last.row);
    board::setSlot(grid, 2, 0, last.suit, last.number);
    hGameControl::shareInstance()->gameDataSave(grid, nullptr, 5, 0);
    restart();

    VarnelGameScene* resumed = openClassic();
    EXPECT_EQ(resumed->cardPicture(last.suit, last.number)->getUserData(), 200);
    EXPECT_EQ(count("sound/06.ogg"), 1);
    finishDeal();
    EXPECT_TRUE(board::cardAt(resumed->grid(), 2, 0) == (board::CardAt{last.suit, last.number, 2, 0}));
}

TEST_F(SavedGameTest, ASavedClockOutOfRangeGivesANewDeal)
{
    VarnelGameScene* g = openClassic();
    finishDeal();
    board::Grid grid;
    copyGrid(g->grid(), grid);
    hGameControl::shareInstance()->gameDataSave(grid, nullptr, 359999, 0);
    restart();
    openClassic();
    int n81 = 0;
    for (auto m : jniMessages())
        n81 += m == std::make_pair(81, 0);
    EXPECT_EQ(n81, 1);
}

TEST_F(SavedGameTest, AStageGameNeverWritesTheSavedGame)
{
    hGameControl::shareInstance()->removeDataFile();
    const std::string file = writablePath() + "SaveNowGame.plist";
    std::remove(file.c_str());
    VarnelGameScene* g = openStage(1);
    finishDeal();
    const int r = board::lastRowOfColumn(g->grid(), 0);
    tapCard(0, r);
    settle();
    EXPECT_FALSE(eng::Files::getInstance()->isFileExist(file));
}

TEST_F(SavedGameTest, AGameLeftBeforeTheClocksFirstTickIsStillResumed)
{
    VarnelGameScene* g = openClassic();
    finishDeal();
    ASSERT_EQ(g->getGameTime(), -1);
    const Snapshot before = snapshot(g);
    restart();
    VarnelGameScene* resumed = openClassic();
    finishDeal();
    EXPECT_EQ(snapshot(resumed).cells, before.cells);
    EXPECT_EQ(resumed->getGameTime(), 0);
}

TEST_F(SavedGameTest, ATouchThatChangesNothingWritesNothingAndAMoveWritesTheNewBoard)
{
    BoardLayout b;
    b.columns[0] = {{0, 12}, {3, 8}}; // a 9 of suit 3 ...
    b.columns[1] = {{2, 10}, {1, 9}}; // ... goes on this 10, never on the king of column 2
    b.columns[2] = {{2, 12}};
    b.columns[3] = {{1, 12}, {1, 5}};
    b.columns[4] = {{3, 12}};
    b.columns[5] = {{2, 5}};
    b.columns[6] = {{0, 4}};
    b.columns[7] = {{3, 11}}; // no home cell takes a card: nothing moves by itself
    VarnelGameScene* g = openBoard(b);
    const std::string file = writablePath() + "SaveNowGame.plist";
    auto* files = eng::Files::getInstance();
    ASSERT_TRUE(files->writeFileAtomically(file, "the save before"));

    dragCardOnto(0, 2, 2, 1); // refused: the card flies back
    settle();
    ASSERT_TRUE(holds(0, 2, 3, 8));
    EXPECT_EQ(files->getStringFromFile(file), "the save before");

    dragCardOnto(0, 2, 1, 2);
    settle();
    ASSERT_TRUE(holds(1, 3, 3, 8));
    eng::ValueMap saved;
    ASSERT_TRUE(eng::plist::readFile(file, &saved));
    EXPECT_EQ(saved["card[1][3]"].asString(), "3,8");
    EXPECT_EQ(saved["card[0][2]"].asString(), "-1,-1");
    EXPECT_EQ(saved["undocount"].asString(), std::to_string(g->undoRecords().size()));
}

namespace {

std::vector<int> flatRecord(const StackGameData& rec)
{
    std::vector<int> flat;
    for (std::size_t i = 0; i < rec.infoA.size(); ++i)
        for (const CardInfo* ci : {rec.infoA.at(i), rec.infoB.at(i)})
            flat.insert(flat.end(), {ci->nSuit, ci->nNumber, ci->nColumn, ci->nRow});
    return flat;
}

} // namespace

TEST_F(SavedGameTest, ALongGameDropsItsOldestUndoRecordsInTheGameAndInTheFileAlike)
{
    VarnelGameScene* g = openClassic();
    finishDeal();
    board::Grid grid;
    copyGrid(g->grid(), grid);
    // A history that just fits the saved game, filled up with one-card records: the next
    // move or two no longer fit, and the oldest records must go.
    StackGameDataVector history;
    while (hGameControl::undoRecordsToDrop(history) == 0)
        for (int k = 0; k < 500; ++k)
            history.append(lineUpInPlace(grid, static_cast<int>(history.size()) % 8).get());
    while (hGameControl::undoRecordsToDrop(history) > 0)
        history.removeLast();
    const int lastRow = board::lastRowOfColumn(grid, 0);
    const board::CardAt one = board::cardAt(grid, 0, lastRow);
    while (hGameControl::undoRecordsToDrop(history) == 0)
        history.append(undoRecordOf({one}, {{-2, -2, 0, lastRow}}).get());
    history.removeLast();
    ASSERT_TRUE(hGameControl::shareInstance()->gameDataSave(grid, &history, 5, 2));
    restart();

    VarnelGameScene* resumed = openClassic();
    finishDeal();
    ASSERT_EQ(resumed->undoRecords().size(), history.size());
    // Moves until records were dropped; each new record is one whose source slot was left empty.
    for (int c = 0; c < 8 && resumed->undoRecords().size() > history.size() / 2; ++c) {
        const std::size_t before = resumed->undoRecords().size();
        const int r = board::lastRowOfColumn(resumed->grid(), c);
        if (r > 0)
            tapCard(c, r);
        settle();
        if (resumed->undoRecords().size() < before)
            break;
    }
    const Snapshot played = snapshot(resumed);
    ASSERT_LT(played.records.size(), history.size()) << "no record was dropped";
    EXPECT_GT(played.records.size(), history.size() * 7 / 8) << "too many records were dropped";

    // The rule, step by step: each new record goes on, then the oldest go as the rule says.
    StackGameDataVector expected;
    for (StackGameData* rec : history)
        expected.append(rec);
    std::size_t dropped = 0;
    for (StackGameData* rec : resumed->undoRecords())
        if (rec->infoB.size() > 0 && rec->infoB.at(0)->nSuit == -1) {
            expected.append(rec);
            const std::size_t drop = hGameControl::undoRecordsToDrop(expected);
            expected.removeFirst(drop);
            dropped += drop;
        }
    EXPECT_GT(dropped, 0u);
    ASSERT_EQ(expected.size(), played.records.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        ASSERT_EQ(flatRecord(*expected.at(k)), played.records[k]) << "record " << k;
    EXPECT_EQ(played.moves, static_cast<int>(played.records.size()) + 2 * 2);

    restart(); // the file holds what the game held
    VarnelGameScene* again = openClassic();
    finishDeal();
    const Snapshot read = snapshot(again);
    EXPECT_EQ(read.records, played.records);
    EXPECT_EQ(read.cells, played.cells);
    EXPECT_EQ(read.moves, played.moves);
}
