/*
 * Tests how a game in progress is written to SaveNowGame.plist, read back after a restart and
 * refused when its contents do not fit. A typical test saves a Game through gameDataSave and calls
 * releaseSingletons, so that the next shareInstance() has to read the file; some alter the file in
 * between or start from a stored fixture. The closing tests compare SavedGameText, which is used
 * again from save to save, with the text the plain dictionary writer gives for the same state.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "../game/BoardTestHelpers.h"
#include "ProgressFixture.h"
#include "engine/core/Log.h"
#include "engine/services/Value.h"
#include "progress/SavedGameText.h"
#include "support/TestNames.h"

namespace {

// A game in progress: the deal of dealAll with two cards moved to reserve cells 0 and 1 and
// their undo records, plus a home-move record (only history: the save does not replay it).
struct Game {
    // A cell holds the suit in x and the card number in y. An empty place is -1,-1, and -2,-2
    // stands where the board has no cell at all.
    board::Grid grid;
    StackGameDataVector undo;
    Game()
    {
        dealAll(grid);
        // Swapping a card with an empty reserve cell moves the card and leaves -1,-1 behind. The
        // records below have to tell the same moves as these swaps.
        std::swap(grid[0][0], grid[7][6]); // suit 3, number 8 to reserve cell 0
        std::swap(grid[1][0], grid[6][6]); // suit 3, number 7 to reserve cell 1
        // The first list says which card lies where now, the second what is left where it came
        // from: suit 3, number 8 is at column 0, row 0, and column 7, row 6 is empty.
        undo.append(undoRecordOf({{3, 8, 0, 0}}, {{-1, -1, 7, 6}}));
        undo.append(undoRecordOf({{3, 7, 1, 0}}, {{-1, -1, 6, 6}}));
        undo.append(undoRecordOf({{0, 0, 4, 0}}, {{-1, -1, 0, 1}}));
    }
};

// Gives suit, number, column and row in the order the save file uses, so the result can be
// compared with the stored strings directly.
std::string recordString(const CardInfo* c)
{
    return std::to_string(c->nSuit) + "," + std::to_string(c->nNumber) + "," + std::to_string(c->nColumn) + "," +
           std::to_string(c->nRow);
}

// Compares by content, because records read from a file are new objects. The inner loop runs over
// the length of infoA for both lists, so it is meant for records whose two lists are equally long.
bool sameRecords(const StackGameDataVector& a, const StackGameDataVector& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a.at(k)->infoA.size() != b.at(k)->infoA.size() || a.at(k)->infoB.size() != b.at(k)->infoB.size())
            return false;
        for (std::size_t i = 0; i < a.at(k)->infoA.size(); ++i)
            if (!a.at(k)->infoA.at(i)->equals(b.at(k)->infoA.at(i)) ||
                !a.at(k)->infoB.at(i)->equals(b.at(k)->infoB.at(i)))
                return false;
    }
    return true;
}

bool sameGrid(const board::Grid& a, const board::Grid& b)
{
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            if (!(a[c][r] == b[c][r]))
                return false;
    return true;
}

// True for the board of no saved game. An empty place on a board in play is -1,-1 and does not
// pass.
bool allAbsent(const board::Grid& g)
{
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            if (!(g[c][r] == eng::Vec2(-2, -2)))
                return false;
    return true;
}

// The import fails when either the interpreter or the module is missing, so one exit code answers
// for both.
bool havePython() { return std::system("/usr/bin/python3 -c 'import plistlib' >/dev/null 2>&1") == 0; }

// Reads a plist with Python's plistlib: "key\tvalue" lines, an array as its strings joined by
// '|' in brackets; a value that is neither a string nor a list of strings reads "<type>".
std::map<std::string, std::string> readWithPlistlib(const std::string& file, const std::string& outFile)
{
    std::string script = "import plistlib,sys\n"
                         "d=plistlib.load(open(sys.argv[1],'rb'))\n"
                         "out=open(sys.argv[2],'w')\n"
                         "for k in sorted(d):\n"
                         "    v=d[k]\n"
                         "    if isinstance(v,str): t=v\n"
                         "    elif isinstance(v,list) and all(isinstance(x,str) for x in v): t='['+'|'.join(v)+']'\n"
                         "    else: t='<'+type(v).__name__+'>'\n"
                         "    out.write(k+'\\t'+t+'\\n')\n";
    std::string scriptFile = outFile + ".py";
    std::ofstream(scriptFile) << script;
    std::string command = "/usr/bin/python3 " + scriptFile + " " + file + " " + outFile;
    std::map<std::string, std::string> result;
    // A failed run gives an empty map, which the caller has to tell apart from a file that was
    // read.
    if (std::system(command.c_str()) != 0)
        return result;
    std::ifstream in(outFile);
    for (std::string line; std::getline(in, line);) {
        // The keys hold no tab, so the first one on the line ends the key.
        auto tab = line.find('\t');
        result[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return result;
}

// Binary on both sides, so the bytes of a damaged fixture arrive exactly as they are stored.
void copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

} // namespace

TEST_F(ProgressTest, FirstStartHasNoSavedGame)
{
    hGameControl* control = hGameControl::shareInstance();
    EXPECT_FALSE(control->hasSavedGame());
    EXPECT_TRUE(allAbsent(control->savedBoard));
    EXPECT_TRUE(control->savedUndoList.empty());
    EXPECT_EQ(control->savedTimeCount, 0);
    EXPECT_EQ(control->savedUndoNumber, 0);
}

TEST_F(ProgressTest, SavedGameRoundTripRestoresBoardUndoHistoryClockAndUndoCount)
{
    Game game;
    hGameControl* control = hGameControl::shareInstance();
    // Saving also fills the control's own fields. They are checked once here and again after the
    // restart, when they can only have come from the file.
    EXPECT_TRUE(control->gameDataSave(game.grid, &game.undo, 4321, 7));
    EXPECT_TRUE(sameGrid(control->savedBoard, game.grid));
    EXPECT_EQ(control->savedUndoList.size(), 3u);
    EXPECT_EQ(control->savedUndoList.at(1), game.undo.at(1)) << "the very records, shared";
    EXPECT_EQ(control->savedTimeCount, 4321);
    EXPECT_EQ(control->savedUndoNumber, 7);

    releaseSingletons(); // a restart
    control = hGameControl::shareInstance();
    ASSERT_TRUE(control->hasSavedGame());
    EXPECT_TRUE(sameGrid(control->savedBoard, game.grid));
    EXPECT_TRUE(sameRecords(control->savedUndoList, game.undo));
    EXPECT_EQ(control->savedTimeCount, 4321);
    EXPECT_EQ(control->savedUndoNumber, 7);
}

TEST_F(ProgressTest, SavedFileReadsBackWithPlistlib)
{
    if (!havePython())
        GTEST_SKIP() << "no python3 with plistlib";
    Game game;
    hGameControl::shareInstance()->gameDataSave(game.grid, &game.undo, 65, 2);
    // A second, independent parser shows that the file is a proper property list and not merely
    // something the engine's own reader accepts.
    auto keys = readWithPlistlib(path("SaveNowGame.plist"), path("read.txt"));
    ASSERT_FALSE(keys.empty());

    // Built from the game alone. The maps are compared whole, so a key too many in the file fails
    // as surely as a missing one.
    std::map<std::string, std::string> expected;
    char key[32];
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 20; ++r) {
            std::snprintf(key, sizeof key, "card[%d][%d]", c, r);
            expected[key] = std::to_string(static_cast<int>(game.grid[c][r].x)) + "," +
                            std::to_string(static_cast<int>(game.grid[c][r].y));
        }
    for (std::size_t k = 0; k < game.undo.size(); ++k) {
        std::string a = "[", b = "[";
        for (std::size_t i = 0; i < game.undo.at(k)->infoA.size(); ++i) {
            // A bar goes before each entry but the first, the way the script joins a list.
            a += (i ? "|" : "") + recordString(game.undo.at(k)->infoA.at(i));
            b += (i ? "|" : "") + recordString(game.undo.at(k)->infoB.at(i));
        }
        expected["undoInfoA[" + std::to_string(k) + "]"] = a + "]";
        expected["undoInfoB[" + std::to_string(k) + "]"] = b + "]";
    }
    expected["undocount"] = "3";
    expected["timecount"] = "65";
    expected["undonumber"] = "2";
    EXPECT_EQ(keys, expected);
    // Written out by hand, so that a mistake made alike in the save and in the map above would
    // still show. The card that left column 7, row 6 is found in reserve cell 0.
    EXPECT_EQ(keys["card[7][6]"], "-1,-1");
    EXPECT_EQ(keys["card[0][0]"], "3,8");
    EXPECT_EQ(keys["undoInfoB[0]"], "[-1,-1,7,6]");
}

TEST_F(ProgressTest, AShorterUndoStackLeavesNoStaleEntries)
{
    Game game;
    hGameControl* control = hGameControl::shareInstance();
    control->gameDataSave(game.grid, &game.undo, 10, 0);
    StackGameDataVector shorter;
    shorter.append(game.undo.at(0));
    // Saved over a file with three records: the lists numbered 1 and 2 must not survive from it.
    control->gameDataSave(game.grid, &shorter, 11, 0);
    eng::ValueMap dict;
    ASSERT_TRUE(eng::plist::readFile(path("SaveNowGame.plist"), &dict));
    EXPECT_EQ(dict.count("undoInfoA[0]"), 1u);
    EXPECT_EQ(dict.count("undoInfoA[1]"), 0u);
    EXPECT_EQ(dict.count("undoInfoB[1]"), 0u);
    EXPECT_EQ(dict["undocount"].asString(), "1");
    // 8 columns of 20 rows make 160 cells, the one record has two lists, and the three counts
    // follow. No deal number was given, so there is no key for it.
    EXPECT_EQ(dict.size(), 160u + 2u + 3u);
}

namespace {

// Records 0..count-1 of `from` starting at `first`.
StackGameDataVector slice(const StackGameDataVector& from, std::size_t first, std::size_t count)
{
    StackGameDataVector out;
    // Stops at the end of the source when the count asks for more than is there.
    for (std::size_t k = first; k < first + count && k < from.size(); ++k)
        out.append(from.at(k));
    return out;
}

} // namespace

TEST_F(ProgressTest, TheSizeBoundHoldsForTheSavedFile)
{
    Game game;
    for (int k = 0; k < 40; ++k)
        game.undo.append(lineUpInPlace(game.grid, k % 5).get());
    hGameControl::shareInstance()->gameDataSave(game.grid, &game.undo, 12, 1);
    const std::string text = eng::Files::getInstance()->getStringFromFile(path("SaveNowGame.plist"));
    ASSERT_FALSE(text.empty());
    // The bound must not lie below the real size: records are dropped by it, and a low one would
    // let the file outgrow what the reader accepts.
    const std::size_t bound = SavedGameText::sizeBound(game.undo);
    EXPECT_GE(bound, text.size());
    EXPECT_LE(bound, text.size() + 16 * 1024) << "the bound is far above the file: records would go too early";
}

TEST_F(ProgressTest, ALongGameKeepsItsNewestUndoRecordsWithinTheReadersLimitAndReadsBack)
{
    Game game;
    // Past the limit by a few hundred records: the oldest go, many in one go.
    while (SavedGameText::sizeBound(game.undo) <= eng::plist::kMaxFileBytes + 200 * 1024)
        for (int k = 0; k < 500; ++k)
            game.undo.append(lineUpInPlace(game.grid, static_cast<int>(game.undo.size()) % 5).get());
    const std::size_t drop = hGameControl::undoRecordsToDrop(game.undo);
    // Something has to go, but less than an eighth of the records, so the trimming may take more
    // than it must only within reason.
    ASSERT_GT(drop, 0u);
    ASSERT_LT(drop, game.undo.size() / 8);
    // The records go from the front, where the oldest are, so the kept part runs from the first
    // one not dropped to the end.
    const StackGameDataVector kept = slice(game.undo, drop, game.undo.size() - drop);
    EXPECT_EQ(hGameControl::undoRecordsToDrop(kept), 0u) << "what is kept is saved as it is";

    hGameControl* control = hGameControl::shareInstance();
    ASSERT_TRUE(control->gameDataSave(game.grid, &game.undo, 3000, 4));
    // The control holds the trimmed list too, so the history is the same whether the game goes on
    // at once or after a restart.
    EXPECT_TRUE(sameRecords(control->savedUndoList, kept));
    struct stat st;
    ASSERT_EQ(::stat(path("SaveNowGame.plist").c_str(), &st), 0);
    EXPECT_LE(static_cast<std::size_t>(st.st_size), eng::plist::kMaxFileBytes);

    // Started before the restart, so that a warning given while the file is read would be counted.
    WarnCounter warnings;
    releaseSingletons(); // a restart: the whole saved game is read back
    control = hGameControl::shareInstance();
    EXPECT_EQ(warnings.warnings, 0);
    ASSERT_TRUE(control->hasSavedGame());
    EXPECT_TRUE(sameGrid(control->savedBoard, game.grid));
    EXPECT_TRUE(sameRecords(control->savedUndoList, kept));
    EXPECT_EQ(control->savedTimeCount, 3000);
    EXPECT_EQ(control->savedUndoNumber, 4);
}

TEST_F(ProgressTest, RemoveDataFileWritesTheEmptySavedGame)
{
    Game game;
    hGameControl* control = hGameControl::shareInstance();
    control->gameDataSave(game.grid, &game.undo, 99, 3);
    control->removeDataFile();
    // The file is not deleted but filled with a board of absent cells and zero counts, and that
    // has to read as no game.
    EXPECT_FALSE(control->hasSavedGame());
    EXPECT_TRUE(control->savedUndoList.empty());
    EXPECT_EQ(control->savedTimeCount, 0);
    EXPECT_EQ(control->savedUndoNumber, 0);
    eng::ValueMap dict;
    ASSERT_TRUE(eng::plist::readFile(path("SaveNowGame.plist"), &dict));
    // The 160 cells and the three counts; with no records there are no undo lists.
    EXPECT_EQ(dict.size(), 163u);
    EXPECT_EQ(dict["card[0][0]"].asString(), "-2,-2");
    EXPECT_EQ(dict["card[7][19]"].asString(), "-2,-2");
    EXPECT_EQ(dict["undocount"].asString(), "0");
    EXPECT_EQ(dict["timecount"].asString(), "0");
    EXPECT_EQ(dict["undonumber"].asString(), "0");

    releaseSingletons();
    EXPECT_FALSE(hGameControl::shareInstance()->hasSavedGame()) << "the empty saved game reads back as none";
}

TEST_F(ProgressTest, ClockAtOrBeyondTheLimitIsClearedAtStart)
{
    Game game;
    struct Case {
        int clock;
        bool resumed;
    };
    // 359999 seconds are 99:59:59 and the first clock refused, so 359998 is the last one resumed.
    // Zero is a valid clock, a negative one is not.
    for (Case c : {Case{359998, true}, Case{359999, false}, Case{-1, false}, Case{0, true}}) {
        hGameControl::shareInstance()->gameDataSave(game.grid, &game.undo, c.clock, 1);
        releaseSingletons();
        hGameControl* control = hGameControl::shareInstance();
        EXPECT_EQ(control->hasSavedGame(), c.resumed) << c.clock;
        if (!c.resumed) {
            // Read after shareInstance() has run, which by then has replaced the refused game on
            // disk with the empty one.
            eng::ValueMap dict;
            ASSERT_TRUE(eng::plist::readFile(path("SaveNowGame.plist"), &dict));
            EXPECT_EQ(dict["timecount"].asString(), "0") << "the file is rewritten empty";
            EXPECT_EQ(dict["card[3][3]"].asString(), "-2,-2");
        } else {
            EXPECT_EQ(control->savedTimeCount, c.clock);
        }
    }
}

TEST_F(ProgressTest, NoUndoCountMeansNoSavedGameButTheClockIsRead)
{
    Game game;
    hGameControl::shareInstance()->gameDataSave(game.grid, &game.undo, 77, 1);
    eng::ValueMap dict;
    ASSERT_TRUE(eng::plist::readFile(path("SaveNowGame.plist"), &dict));
    // The cells and the undo lists are all still in the file; without this key they do not count
    // as a game.
    dict.erase("undocount");
    ASSERT_TRUE(eng::plist::writeFile(path("SaveNowGame.plist"), dict));
    releaseSingletons();
    hGameControl* control = hGameControl::shareInstance();
    EXPECT_FALSE(control->hasSavedGame());
    EXPECT_EQ(control->savedTimeCount, 77);
}

TEST_F(ProgressTest, MissingUndoNumberLeavesZero)
{
    Game game;
    hGameControl::shareInstance()->gameDataSave(game.grid, &game.undo, 77, 5);
    eng::ValueMap dict;
    ASSERT_TRUE(eng::plist::readFile(path("SaveNowGame.plist"), &dict));
    // Unlike undocount this key may be missing: the game is resumed and just its undo counter
    // starts again at 0.
    dict.erase("undonumber");
    ASSERT_TRUE(eng::plist::writeFile(path("SaveNowGame.plist"), dict));
    releaseSingletons();
    hGameControl* control = hGameControl::shareInstance();
    EXPECT_TRUE(control->hasSavedGame());
    EXPECT_EQ(control->savedUndoNumber, 0);
}

TEST_F(ProgressTest, TheDealNumberIsKeptAndAnUnreadableOneResumesTheGameWithout)
{
    struct Case {
        const char* stored; // null: the key is missing (a save of an older build)
        board::DealNumber read;
    };
    // A deal number runs from 1 to 4294967295 and 0 means there is none. One beyond the largest, a
    // negative one, an empty text or digits followed by letters all read as none, so 12abc is not
    // taken as 12.
    const Case cases[] = {{"4294967295", 4294967295u}, {"1", 1},     {nullptr, 0}, {"0", 0}, {"-3", 0},
                          {"4294967296", 0},           {"12abc", 0}, {"", 0}};
    for (const Case& c : cases) {
        Game game;
        // The number 99 is in no row, so getting it back would mean the changed file was not the
        // one read.
        hGameControl::shareInstance()->gameDataSave(game.grid, &game.undo, 77, 5, 99);
        eng::ValueMap dict;
        ASSERT_TRUE(eng::plist::readFile(path("SaveNowGame.plist"), &dict));
        ASSERT_EQ(dict["dealnumber"].asString(), "99");
        if (c.stored)
            dict["dealnumber"] = c.stored;
        else
            dict.erase("dealnumber");
        ASSERT_TRUE(eng::plist::writeFile(path("SaveNowGame.plist"), dict));
        releaseSingletons();
        hGameControl* control = hGameControl::shareInstance();
        const std::string what = c.stored ? c.stored : "(none)";
        // A bad deal number costs only the number; board and history are resumed as usual.
        EXPECT_TRUE(control->hasSavedGame()) << what;
        EXPECT_TRUE(sameGrid(control->savedBoard, game.grid)) << what;
        EXPECT_EQ(control->savedDealNumber, c.read) << what;
    }
}

TEST_F(ProgressTest, ValidFixtureWrittenByPlistlibIsResumed)
{
    // Has to be in place before the first shareInstance(), because the control reads the file when
    // it is made.
    copyFile(std::string(VARNEL_TEST_DATA) + "/progress/saved_valid.plist", path("SaveNowGame.plist"));
    hGameControl* control = hGameControl::shareInstance();
    ASSERT_TRUE(control->hasSavedGame());
    EXPECT_EQ(control->savedTimeCount, 321);
    EXPECT_EQ(control->savedUndoNumber, 1);
    ASSERT_EQ(control->savedUndoList.size(), 2u);
    EXPECT_EQ(recordString(control->savedUndoList.at(1)->infoA.at(0)), "3,7,1,0");
    EXPECT_EQ(recordString(control->savedUndoList.at(1)->infoB.at(0)), "-1,-1,6,6");
    // The same position the Game helper builds: suit 3, number 8 in reserve cell 0.
    EXPECT_EQ(board::cardAt(control->savedBoard, 0, 0), (board::CardAt{3, 8, 0, 0}));
}

class CorruptSavedGame : public ProgressTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptSavedGame, CountsAsNoSavedGameWithOneLogLine)
{
    copyFile(std::string(VARNEL_TEST_DATA) + "/progress/" + GetParam(), path("SaveNowGame.plist"));
    // Starts counting before the control is made, since reading the file is what logs.
    WarnCounter log;
    hGameControl* control = hGameControl::shareInstance();
    EXPECT_FALSE(control->hasSavedGame());
    EXPECT_TRUE(allAbsent(control->savedBoard));
    EXPECT_TRUE(control->savedUndoList.empty());
    EXPECT_EQ(control->savedUndoNumber, 0);
    EXPECT_LE(log.warnings, 1);
    // A file that is no property list may pass without a warning here, so only the upper limit
    // holds for it. The other fixtures must give exactly one.
    if (std::string(GetParam()) != "saved_not_a_plist.plist") {
        EXPECT_EQ(log.warnings, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CorruptSavedGame,
                         ::testing::Values("saved_cell_out_of_range.plist", "saved_card_twice.plist",
                                           "saved_card_missing.plist", "saved_column_gap.plist",
                                           "saved_wrong_home_suit.plist", "saved_undo_slot_outside.plist",
                                           "saved_undo_unequal_lists.plist", "saved_undo_card_out_of_range.plist",
                                           "saved_undo_count_too_high.plist", "saved_undo_history_mismatch.plist",
                                           "saved_missing_cell.plist", "saved_not_a_plist.plist"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // saved_card_twice.plist: card_twice
                             std::string name = info.param;
                             // The ending is cut because a test name cannot hold a dot.
                             name = name.substr(0, name.rfind(".plist"));
                             // Equal to 0 means the prefix stands at the very start; the same
                             // letters later in a name are left alone.
                             if (name.rfind("saved_", 0) == 0)
                                 name.erase(0, 6);
                             return vtest::identifier(name);
                         });

namespace {

// The saved game's dictionary as it was built before the text was written straight from the
// records: the reference the direct text must equal byte for byte.
eng::ValueMap savedGameDictionary(const board::Grid& grid, const StackGameDataVector& undo, int time, int undos,
                                  board::DealNumber deal = board::kNoDealNumber)
{
    eng::ValueMap dict;
    // Written only when there is a number, so a save without one has no such key at all.
    if (deal != board::kNoDealNumber)
        dict["dealnumber"] = std::to_string(deal);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 20; ++r)
            dict["card[" + std::to_string(c) + "][" + std::to_string(r) + "]"] =
                std::to_string(static_cast<int>(grid[c][r].x)) + "," + std::to_string(static_cast<int>(grid[c][r].y));
    for (std::size_t k = 0; k < undo.size(); ++k) {
        const StackGameData* record = undo.at(k);
        // Entries beyond the shorter list are left out of both: with two in the first and one in
        // the second, one pair is written.
        const std::size_t n = std::min(record->infoA.size(), record->infoB.size());
        eng::ValueVector a, b;
        for (std::size_t i = 0; i < n; ++i) {
            a.emplace_back(recordString(record->infoA.at(i)));
            b.emplace_back(recordString(record->infoB.at(i)));
        }
        dict["undoInfoA[" + std::to_string(k) + "]"] = eng::Value(std::move(a));
        dict["undoInfoB[" + std::to_string(k) + "]"] = eng::Value(std::move(b));
    }
    dict["undocount"] = std::to_string(undo.size());
    dict["timecount"] = std::to_string(time);
    dict["undonumber"] = std::to_string(undos);
    return dict;
}

// The pieces are views that do not own their characters, so they are copied into one string before
// the writer is used again.
std::string joined(const std::array<std::string_view, 4>& pieces)
{
    std::string all;
    for (std::string_view p : pieces)
        all += p;
    return all;
}

struct TextCase {
    std::string name;
    int records;
    int time, undos;
    // Rows that leave this out test the text without the deal number key.
    board::DealNumber deal = board::kNoDealNumber;
};

std::vector<TextCase> textCases()
{
    // Twelve and 301 records bring indices of two and three digits, and the smallest int is the
    // longest number with its sign and ten digits.
    return {{"no records", 0, 0, 0},
            {"one record", 1, 5, 0},
            {"twelve records", 12, 300, 2},
            {"301 records", 301, 4321, 7},
            {"extreme counts", 3, INT32_MIN, INT32_MAX},
            {"a deal number", 2, 61, 1, 1234567},
            {"the largest deal number", 5, 7, 0, board::kMaxDealNumber}};
}

class SavedGameTextTest : public ::testing::TestWithParam<TextCase> {};

} // namespace

TEST_P(SavedGameTextTest, IsTheTextTheDictionaryWriterGivesForTheSavedGame)
{
    const TextCase& c = GetParam();
    Game game;
    StackGameDataVector undo;
    for (int k = 0; k < c.records; ++k) {
        // Four kinds of record take turns. Twelve records hold three of each, while a single one
        // is always a copy of the Game's first. The first kind steps through the Game's three
        // records by k / 4.
        switch (k % 4) {
        case 0:
            undo.append(game.undo.at(static_cast<std::size_t>(k / 4) % 3));
            break;
        case 1: // a run of three
            undo.append(undoRecordOf({{1, 4, 2, 7}, {0, 3, 2, 8}, {1, 2, 2, 9}},
                                     {{-1, -1, 5, 3}, {-1, -1, 5, 4}, {-1, -1, 5, 5}}));
            break;
        case 2: // unequal lists: only the shared entries are written
            undo.append(undoRecordOf({{1, 4, 2, 7}, {0, 3, 2, 8}}, {{-2, -2, 5, 3}}));
            break;
        default: // empty lists, and numbers far outside the board
            // Only record 3 has empty lists; 7, 11 and so on carry the extreme numbers.
            undo.append(k == 3 ? undoRecordOf({}, {})
                               : undoRecordOf({{INT32_MIN, -1, 99999, 7}}, {{-1, INT32_MAX, 0, 0}}));
            break;
        }
    }
    // New for each case, so this is a first write with nothing kept from an earlier one. The next
    // test covers repeated writes.
    SavedGameText text;
    EXPECT_EQ(joined(text.write(game.grid, undo, c.time, c.undos, c.deal)),
              eng::plist::serialize(savedGameDictionary(game.grid, undo, c.time, c.undos, c.deal)));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SavedGameTextTest, ::testing::ValuesIn(textCases()),
                         [](const auto& info) { return vtest::identifier(info.param.name); });

TEST(SavedGameText, SaveAfterSaveTheKeptTextIsTheTextOfTheRecordsAsTheyAreNow)
{
    // Moves, undos, a record changed where it lies, a list swapped for another: after each,
    // the text equals the dictionary writer's for the state of that moment.
    std::mt19937 rng(11);
    Game game;
    StackGameDataVector undo;
    // One object for all the steps: whatever it keeps from one write is used in the next, and a
    // stale part would show as a difference.
    SavedGameText text;
    // One to three cards with numbers inside the board's ranges and as many empty places. They
    // need not form a legal move, since only the text is compared. At least one entry is needed by
    // the in-place change below.
    auto randomRecord = [&] {
        CardInfoVector a, b;
        for (int i = 0, n = 1 + static_cast<int>(rng() % 3); i < n; ++i) {
            a.append(CardInfo::createWithCardInfo(static_cast<int>(rng() % 4), static_cast<int>(rng() % 13),
                                                  static_cast<int>(rng() % 8), static_cast<int>(rng() % 20)));
            b.append(CardInfo::createWithCardInfo(-1, -1, static_cast<int>(rng() % 8), static_cast<int>(rng() % 20)));
        }
        return StackGameData::createWithUndoData(&a, &b);
    };
    int time = 0, undos = 0, rebuilt = 0;
    for (int step = 0; step < 1500; ++step) {
        // Out of 100 steps about 70 add a record, 20 undo one, 5 change one where it lies, 2
        // replace the list and 3 touch only the board. An empty list always gets a record, so the
        // branches after it have one to work on.
        const unsigned what = rng() % 100;
        if (what < 70 || undo.empty()) {
            undo.append(randomRecord());
        } else if (what < 90) {
            undo.removeLast();
            ++undos;
        } else if (what < 95) {
            CardInfo* card = undo.at(rng() % undo.size())->infoA.at(0);
            // The record stays the same object in a list of the same length, so only its content
            // tells of the change. The row moves on by one and goes from 19 to 0, so it always
            // differs.
            card->initWithCardInfo(card->nSuit, card->nNumber, card->nColumn, (card->nRow + 1) % 20);
            ++rebuilt;
        } else if (what < 97) {
            StackGameDataVector other;
            // Only the middle record is new and the others are the same objects, so neither the
            // length nor the two ends show that the list was changed.
            for (std::size_t k = 0; k < undo.size(); ++k)
                other.append(k == undo.size() / 2 ? randomRecord() : eng::RefPtr<StackGameData>(undo.at(k)));
            undo = other;
            ++rebuilt;
        } else {
            // Two cells change and no record does, so the cells must be written anew even when all
            // the undo text can be kept.
            std::swap(game.grid[0][1], game.grid[1][1]);
        }
        time += static_cast<int>(rng() % 3);
        // Stops at the first step that differs, because the steps after it build on the same kept
        // text.
        ASSERT_EQ(joined(text.write(game.grid, undo, time, undos)),
                  eng::plist::serialize(savedGameDictionary(game.grid, undo, time, undos)))
            << "step " << step << ", " << undo.size() << " records";
    }
    // Keys compared as text put [10] before [1], because the digit 0 sorts before the closing
    // bracket. Records pushed past 10 and 100 therefore land in the middle of the text and not at
    // its end.
    EXPECT_GT(undo.size(), 150u) << "the records pass the key-order turns at 10 and 100";
    // About 7 steps in 100 change a record in place or swap the list, some 105 in 1500, so this
    // makes sure those branches really ran.
    EXPECT_GT(rebuilt, 20);
}
