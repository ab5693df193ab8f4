/*
 * Checks how hGameControl keeps its counts, flags and best time: what it loads from
 * etcGameData.plist, what etcGameData_Save changes in memory and on disk, and which messages a
 * save sends. A test starts with no file or stores one with writeFile, which also drops the
 * singletons so that the next shareInstance loads it. Results are then looked at in the fields, in
 * the file read back through file(), and in the calls recorded in calls_. The singletons live on
 * until they are released, so some tables are sequences in which the order of the rows matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ProgressFixture.h"
#include "engine/services/Value.h"

namespace {
using Messages = std::vector<std::pair<int, int>>;
}

// Adds access to the settings file on disk to the progress fixture. Reading it back past the
// game's own objects is what lets a test tell a value that was stored from one that is only held
// in memory.
class StatisticsTest : public ProgressTest {
protected:
    // Reads the file afresh on each call, so a copy taken before a save does not show that save.
    // The check inside is an EXPECT because a function that returns a value cannot use ASSERT;
    // after a failed read the test goes on with whatever the map holds.
    eng::ValueMap file()
    {
        eng::ValueMap dict;
        EXPECT_TRUE(eng::plist::readFile(path("etcGameData.plist"), &dict));
        return dict;
    }
    // The release has to follow the write: the values are loaded when the singletons are next
    // made, and an instance that lived on would keep its old ones. Fetch hGameControl again after
    // this call. A failed ASSERT leaves only this helper, not the test that called it.
    void writeFile(const eng::ValueMap& dict)
    {
        ASSERT_TRUE(eng::plist::writeFile(path("etcGameData.plist"), dict));
        releaseSingletons();
    }
};

TEST_F(StatisticsTest, FirstStartDefaults)
{
    hGameControl* c = hGameControl::shareInstance();
    EXPECT_EQ(c->bestTime, 5999);
    EXPECT_EQ(c->itemLineUpCount, 3);
    EXPECT_EQ(c->itemMoveCount, 3);
    EXPECT_EQ(c->homeCellPosition, 0);
    EXPECT_EQ(c->winCount, 0);
    EXPECT_EQ(c->loseCount, 0);
    EXPECT_FALSE(c->isAgreed);
    EXPECT_TRUE(c->linkToggle);
    EXPECT_TRUE(hSound::sharedInstand()->soundOn);
    // Loading alone must not create the file; the first save does. The check asks for the path
    // directly because file() would count the missing file as a failure.
    EXPECT_FALSE(eng::Files::getInstance()->isFileExist(path("etcGameData.plist")));
}

TEST_F(StatisticsTest, ItemCountsAreClampedToZeroThroughThree)
{
    // One save and its outcome: the text expected in the file and the number expected in the
    // field. Both have to be the clamped value, so 5 gives "3" on disk and 3 in memory.
    struct Case {
        _saveGameDataKind kind;
        int value;
        const char* stored;
        int field;
    };
    const std::vector<Case> table = {
        {SaveKind_ItemLineUpCount, 5, "3", 3}, {SaveKind_ItemLineUpCount, -1, "0", 0},
        {SaveKind_ItemLineUpCount, 2, "2", 2}, {SaveKind_ItemMoveCount, 4, "3", 3},
        {SaveKind_ItemMoveCount, -7, "0", 0},  {SaveKind_ItemMoveCount, 1, "1", 1},
    };
    // The rows share one instance and one file, so each save has to replace what the row before it
    // left: line-up goes 3, 0, 2 and move goes 3, 0, 1. Adding to the old count would fail here.
    for (const Case& t : table) {
        hGameControl* c = hGameControl::shareInstance();
        c->etcGameData_Save(t.kind, t.value);
        int field = t.kind == SaveKind_ItemLineUpCount ? c->itemLineUpCount : c->itemMoveCount;
        EXPECT_EQ(field, t.field);
        const char* key = t.kind == SaveKind_ItemLineUpCount ? "SaveKind_ItemLineUpCount" : "SaveKind_ItemMoveCount";
        EXPECT_EQ(file()[key].asString(), t.stored) << key << " " << t.value;
    }
}

TEST_F(StatisticsTest, BestTimeOnlyImproves)
{
    hGameControl* c = hGameControl::shareInstance();
    c->etcGameData_Save(SaveKind_BestTime, 300);
    EXPECT_EQ(c->bestTime, 300);
    // An equal time and a worse one both leave 300 in place; further down 299, one second better,
    // replaces it in the field and in the file.
    c->etcGameData_Save(SaveKind_BestTime, 300);
    c->etcGameData_Save(SaveKind_BestTime, 301);
    EXPECT_EQ(c->bestTime, 300);
    EXPECT_EQ(file()["SaveKind_BestTime"].asString(), "300");
    c->etcGameData_Save(SaveKind_BestTime, 299);
    EXPECT_EQ(c->bestTime, 299);
    EXPECT_EQ(file()["SaveKind_BestTime"].asString(), "299");
}

// Only a time the clock has measured becomes the best time; the first such time does,
// whatever its size, and from then on only a better one.
TEST_F(StatisticsTest, OnlyAMeasuredTimeBecomesTheBestTime)
{
    struct Offer {
        int value;
        int best;
        bool known;
        const char* stored; // "" when the key is still missing
    };
    // A sequence on one instance, so rows cannot be reordered. -1 and 0 are no measured times and
    // leave the default 5999 unknown. 6000 is then taken although it is above 5999, because no
    // time was known yet. 6001 is worse, 5999 is better, and the last 0 is refused although it is
    // the smallest number.
    const std::vector<Offer> offers = {
        {-1, 5999, false, ""},      {0, 5999, false, ""},       {6000, 6000, true, "6000"},
        {6001, 6000, true, "6000"}, {5999, 5999, true, "5999"}, {0, 5999, true, "5999"},
    };
    hGameControl* c = hGameControl::shareInstance();
    EXPECT_FALSE(c->bestTimeKnown);
    for (const Offer& o : offers) {
        c->etcGameData_Save(SaveKind_BestTime, o.value);
        EXPECT_EQ(c->bestTime, o.best) << o.value;
        EXPECT_EQ(c->bestTimeKnown, o.known) << o.value;
        // A refused time must still leave a readable file: file() expects one even after the first
        // offer, when the best time has no key yet.
        auto dict = file();
        EXPECT_EQ(dict.count("SaveKind_BestTime") ? dict["SaveKind_BestTime"].asString() : "", o.stored) << o.value;
    }
}

TEST_F(StatisticsTest, StoredFiguresNoGameCanHaveMadeReadAsNone)
{
    // A settings file and what must be read from it. bestKnown stands apart from the time itself,
    // since the stored number alone does not say whether a game was ever timed.
    struct Case {
        eng::ValueMap file;
        bool bestKnown;
        int wins, losses;
    };
    const std::vector<Case> table = {
        {{{"SaveKind_BestTime", "0"}}, false, 0, 0},
        {{{"SaveKind_BestTime", "-5"}, {"SaveKind_WinCount", "-2"}, {"SaveKind_LoseCount", "-1"}}, false, 0, 0},
        {{{"SaveKind_BestTime", "1"}, {"SaveKind_WinCount", "4"}, {"SaveKind_LoseCount", "0"}}, true, 4, 0},
        {{{"SaveKind_WinCount", "7"}}, false, 7, 0},
    };
    for (const Case& t : table) {
        writeFile(t.file);
        hGameControl* c = hGameControl::shareInstance();
        EXPECT_EQ(c->bestTimeKnown, t.bestKnown);
        EXPECT_EQ(c->winCount, t.wins);
        EXPECT_EQ(c->loseCount, t.losses);
        // A real time then becomes the best time, even one worse than what the file held.
        c->etcGameData_Save(SaveKind_BestTime, 90);
        // The 90 offered is worse than a known 1, so 1 stays. After a stored 0 or -5, or with no
        // key, nothing is known and 90 is taken, although it is larger than those numbers.
        EXPECT_EQ(c->bestTime, t.bestKnown ? 1 : 90);
        releaseSingletons();
    }
}

TEST_F(StatisticsTest, WinsSendAchievementsThenTheWinCount)
{
    struct Case {
        int before;
        Messages sent;
    };
    // The limits are tested against the count after the win: 98 before gives 99 and no
    // achievement, 99 before gives 100 and sends {108, 2}. From a limit on, each win in the table
    // sends it again, as 100 before shows. The order is part of the check: the highest limit comes
    // first and the new count, under 106, comes last.
    const std::vector<Case> table = {
        {0, {{106, 1}}},
        {98, {{106, 99}}},
        {99, {{108, 2}, {106, 100}}},
        {100, {{108, 2}, {106, 101}}},
        {498, {{108, 2}, {106, 499}}},
        {499, {{108, 1}, {108, 2}, {106, 500}}},
        {998, {{108, 1}, {108, 2}, {106, 999}}},
        {999, {{108, 0}, {108, 1}, {108, 2}, {106, 1000}}},
        {5000, {{108, 0}, {108, 1}, {108, 2}, {106, 5001}}},
    };
    for (const Case& t : table) {
        writeFile({{"SaveKind_WinCount", std::to_string(t.before)}});
        // Cleared before shareInstance and not after it, so loading the stored count must not send
        // a games message of its own either.
        calls_.clear();
        hGameControl::shareInstance()->etcGameData_Save(SaveKind_WinCount, 0);
        EXPECT_EQ(gamesMessages(), t.sent) << "win after " << t.before;
        EXPECT_EQ(file()["SaveKind_WinCount"].asString(), std::to_string(t.before + 1));
        EXPECT_TRUE(messages("doJniMessage").empty()) << "games-service results go through doJniMessageInt";
    }
}

TEST_F(StatisticsTest, LossesCountUp)
{
    hGameControl* c = hGameControl::shareInstance();
    // The two values differ, 42 and 0, yet each call adds exactly one loss. Unlike a win, a loss
    // must send nothing at all.
    c->etcGameData_Save(SaveKind_LoseCount, 42);
    c->etcGameData_Save(SaveKind_LoseCount, 0);
    EXPECT_EQ(c->loseCount, 2);
    EXPECT_EQ(file()["SaveKind_LoseCount"].asString(), "2");
    EXPECT_TRUE(calls_.empty());
}

TEST_F(StatisticsTest, TheFifthItemUseUnlocksItsAchievement)
{
    hGameControl* c = hGameControl::shareInstance();
    // Runs to 6 to show that the message is sent again after the fifth use, not just on it. The
    // two kinds count separately, so each reaches 5 in the same round, and calls_ is cleared
    // between them so that neither check sees the other's message.
    for (int use = 1; use <= 6; ++use) {
        calls_.clear();
        c->etcGameData_Save(SaveKind_TotalItemUse_LineUp, 0);
        EXPECT_EQ(gamesMessages(), (use >= 5 ? Messages{{108, 3}} : Messages{})) << "line-up use " << use;
        calls_.clear();
        c->etcGameData_Save(SaveKind_TotalItemUse_Move, 0);
        EXPECT_EQ(gamesMessages(), (use >= 5 ? Messages{{108, 4}} : Messages{})) << "move use " << use;
    }
    EXPECT_EQ(file()["SaveKind_TotalItemUse_LineUp"].asString(), "6");
    EXPECT_EQ(file()["SaveKind_TotalItemUse_Move"].asString(), "6");
}

TEST_F(StatisticsTest, OneSoundSwitchOnAFirstStartLeavesOneKey)
{
    hGameControl::shareInstance()->etcGameData_Save(SaveKind_Sound, 0);
    auto dict = file();
    // A save must not write out the defaults of settings that were never stored. The size is an
    // ASSERT because looking up a key that is missing would add it to the map.
    ASSERT_EQ(dict.size(), 1u);
    EXPECT_EQ(dict["SaveKind_Sound"].asString(), "0");
    EXPECT_FALSE(hSound::sharedInstand()->soundOn);
    hGameControl::shareInstance()->etcGameData_Save(SaveKind_Sound, 1);
    EXPECT_TRUE(hSound::sharedInstand()->soundOn);
}

TEST_F(StatisticsTest, EverySaveKeepsTheOtherKeys)
{
    hGameControl* c = hGameControl::shareInstance();
    c->etcGameData_Save(SaveKind_LastPlayDay, 20260105);
    c->etcGameData_Save(SaveKind_GameStartCount, 4);
    c->etcGameData_Save(eSaveKind_Agree, 1);
    c->etcGameData_Save(static_cast<_saveGameDataKind>(12), 5); // no such kind: file rewritten as it was
    auto dict = file();
    // Three keys for four saves: the unknown kind adds none and removes none.
    EXPECT_EQ(dict.size(), 3u);
    EXPECT_EQ(dict["SaveKind_LastPlayDay"].asString(), "20260105");
    EXPECT_EQ(dict["SaveKind_GameStartCount"].asString(), "4");
    EXPECT_EQ(dict["eSaveKind_Agree"].asString(), "1");
    EXPECT_EQ(c->lastPlayDay, 20260105);
    EXPECT_EQ(c->gameStartCount, 0) << "kind 10 stores only";
    EXPECT_TRUE(c->isAgreed);
}

TEST_F(StatisticsTest, HomeCellSideIsStoredButNotSet)
{
    hGameControl* c = hGameControl::shareInstance();
    c->etcGameData_Save(SaveKind_HomecellPositon, 1);
    EXPECT_EQ(c->homeCellPosition, 0);
    EXPECT_EQ(file()["SaveKind_HomecellPositon"].asString(), "1");
    releaseSingletons();
    EXPECT_EQ(hGameControl::shareInstance()->homeCellPosition, 1) << "read back at the next start";
}

TEST_F(StatisticsTest, LoadReadsAllTwelveKeys)
{
    // The values are chosen to expose a key that is skipped or mixed up. Those with a default
    // checked in FirstStartDefaults differ from it, such as 2 and 1 for the item counts that start
    // at 3, and the paired counters differ from each other, 9 against 8.
    writeFile({{"SaveKind_WinCount", "12"},
               {"SaveKind_LoseCount", "3"},
               {"SaveKind_BestTime", "245"},
               {"SaveKind_ItemLineUpCount", "2"},
               {"SaveKind_ItemMoveCount", "1"},
               {"SaveKind_LastPlayDay", "20251231"},
               {"SaveKind_Sound", "0"},
               {"SaveKind_TotalItemUse_LineUp", "9"},
               {"SaveKind_TotalItemUse_Move", "8"},
               {"SaveKind_HomecellPositon", "1"},
               {"SaveKind_GameStartCount", "33"},
               {"eSaveKind_Agree", "1"}});
    hGameControl* c = hGameControl::shareInstance();
    EXPECT_EQ(c->winCount, 12);
    EXPECT_EQ(c->loseCount, 3);
    EXPECT_EQ(c->bestTime, 245);
    EXPECT_EQ(c->itemLineUpCount, 2);
    EXPECT_EQ(c->itemMoveCount, 1);
    EXPECT_EQ(c->lastPlayDay, 20251231);
    EXPECT_FALSE(hSound::sharedInstand()->soundOn);
    EXPECT_EQ(c->totalItemUseLineUp, 9);
    EXPECT_EQ(c->totalItemUseMove, 8);
    EXPECT_EQ(c->homeCellPosition, 1);
    EXPECT_EQ(c->gameStartCount, 33);
    EXPECT_TRUE(c->isAgreed);
}

// A damaged settings file is said in one line, whatever is wrong in it, and read safely:
// item counts are held to 0..3, counts below 0 read 0, text that is no number reads as atoi.
TEST_F(StatisticsTest, DamagedValuesAreReadSafelyWithOneLogLine)
{
    struct Case {
        const char* what;
        eng::ValueMap file;
        int lineUp, move, wins;
        int warnings;
    };
    // An item count with no key reads as its default 3, while one with unusable text reads 0, so
    // "three" gives 0 for line-up and leaves move at 3. "0x2" also gives 0, as atoi stops at the
    // x. 99999999999 is held to 3. The last row has six bad values and must still give a single
    // warning.
    const std::vector<Case> table = {
        {"clean", {{"SaveKind_ItemLineUpCount", "2"}, {"SaveKind_ItemMoveCount", "0"}}, 2, 0, 0, 0},
        {"line-up items above 3", {{"SaveKind_ItemLineUpCount", "7"}}, 3, 3, 0, 1},
        {"move items below 0", {{"SaveKind_ItemMoveCount", "-4"}}, 3, 0, 0, 1},
        {"both item counts huge",
         {{"SaveKind_ItemLineUpCount", "99999999999"}, {"SaveKind_ItemMoveCount", "2147483647"}},
         3,
         3,
         0,
         1},
        {"item count not a number", {{"SaveKind_ItemLineUpCount", "three"}}, 0, 3, 0, 1},
        {"negative wins and a hex item count",
         {{"SaveKind_WinCount", "-3"}, {"SaveKind_ItemMoveCount", "0x2"}},
         3,
         0,
         0,
         1},
        {"everything at once",
         {{"SaveKind_WinCount", "nan"},
          {"SaveKind_LoseCount", "-1"},
          {"SaveKind_BestTime", "0"},
          {"SaveKind_ItemLineUpCount", "4"},
          {"SaveKind_ItemMoveCount", "-1"},
          {"SaveKind_GameStartCount", "12 starts"}},
         3,
         0,
         0,
         1},
    };
    for (const Case& t : table) {
        writeFile(t.file);
        // Has to exist before shareInstance, since it is the load that warns. Being local to the
        // loop body, it starts from zero for each row.
        WarnCounter warns;
        hGameControl* c = hGameControl::shareInstance();
        EXPECT_EQ(c->itemLineUpCount, t.lineUp) << t.what;
        EXPECT_EQ(c->itemMoveCount, t.move) << t.what;
        EXPECT_EQ(c->winCount, t.wins) << t.what;
        EXPECT_EQ(warns.warnings, t.warnings) << t.what;
        releaseSingletons();
    }
}

TEST_F(StatisticsTest, AgreementFlagTextValues)
{
    // The text is not read as a number here: "yes" means agreed. In this table only "0", the empty
    // text and "false" mean not agreed.
    const std::vector<std::pair<std::string, bool>> table = {{"1", true},      {"0", false},  {"", false},
                                                             {"false", false}, {"yes", true}, {"2", true}};
    for (const auto& [text, agreed] : table) {
        writeFile({{"eSaveKind_Agree", text}});
        EXPECT_EQ(hGameControl::shareInstance()->isAgreed, agreed) << "'" << text << "'";
    }
}

TEST_F(StatisticsTest, NumbersSaturateAndNonNumbersReadAsZero)
{
    writeFile(
        {{"SaveKind_WinCount", "99999999999"}, {"SaveKind_LoseCount", "lots"}, {"SaveKind_BestTime", "-99999999999"}});
    hGameControl* c = hGameControl::shareInstance();
    EXPECT_EQ(c->winCount, INT_MAX);
    EXPECT_EQ(c->loseCount, 0);
    // bestTime keeps the number as stored, even a negative one, so code that needs a real time has
    // to ask bestTimeKnown.
    EXPECT_EQ(c->bestTime, INT_MIN);
    // One more win on top of INT_MAX would overflow a signed int, so the count has to stay where
    // it is.
    c->etcGameData_Save(SaveKind_WinCount, 0);
    EXPECT_EQ(c->winCount, INT_MAX) << "a count never wraps";
}

TEST_F(StatisticsTest, UnreadableFileKeepsDefaultsAndIsReplacedOnSave)
{
    // Written as raw text because the writeFile helper can only store a valid plist; the
    // singletons therefore have to be released by hand.
    eng::Files::getInstance()->writeFileAtomically(path("etcGameData.plist"), "not a plist");
    releaseSingletons();
    hGameControl* c = hGameControl::shareInstance();
    EXPECT_EQ(c->bestTime, 5999);
    c->etcGameData_Save(SaveKind_LastPlayDay, 5);
    auto dict = file();
    // Nothing was known from the broken file, so its replacement holds just the key saved now.
    EXPECT_EQ(dict.size(), 1u);
}

// A save whose write fails must not be undone by the next one: the file after each
// successful save holds every key stored so far, with its latest value.
TEST_F(StatisticsTest, AFailedWriteIsMadeGoodByTheNextSave)
{
    namespace fs = std::filesystem;
    hGameControl* c = hGameControl::shareInstance();
    c->etcGameData_Save(SaveKind_LastPlayDay, 7);
    // A directory in the file's place: reading and writing both fail.
    fs::remove(path("etcGameData.plist"));
    fs::create_directory(path("etcGameData.plist"));
    {
        WarnCounter warns;
        // The failed write is reported by the return value and a warning, but the win still counts
        // in memory. That is what the next save has to work from.
        EXPECT_FALSE(c->etcGameData_Save(SaveKind_WinCount, 0));
        EXPECT_GE(warns.warnings, 1);
    }
    EXPECT_EQ(c->winCount, 1);
    // Removes the empty directory, which frees the path for a file. No earlier file is left on
    // disk, so LastPlayDay and WinCount can only come back from what the running game holds.
    fs::remove(path("etcGameData.plist"));
    EXPECT_TRUE(c->etcGameData_Save(SaveKind_BestTime, 100));
    auto dict = file();
    EXPECT_EQ(dict["SaveKind_LastPlayDay"].asString(), "7");
    EXPECT_EQ(dict["SaveKind_WinCount"].asString(), "1") << "the win of the failed write";
    EXPECT_EQ(dict["SaveKind_BestTime"].asString(), "100");
    releaseSingletons();
    EXPECT_EQ(hGameControl::shareInstance()->winCount, 1) << "read back at the next start";
}

// The file damaged while the game runs: what was read at start and stored since survives
// the next save; keys of other writers in an intact file are kept.
TEST_F(StatisticsTest, AFileDamagedDuringTheRunLosesNothingKnown)
{
    writeFile({{"SaveKind_WinCount", "50"}, {"SaveKind_BestTime", "200"}, {"someOtherKey", "x"}});
    hGameControl* c = hGameControl::shareInstance();
    // This save meets an intact file, and a key that the game does not know must pass through it
    // unchanged.
    c->etcGameData_Save(SaveKind_LoseCount, 0);
    EXPECT_EQ(file()["someOtherKey"].asString(), "x") << "untouched keys keep their stored value";
    // Cut off in the middle of a key, so the file can no longer be parsed. The next save has to
    // supply 50 and 200 from the load and the loss from the save before; someOtherKey is not among
    // the keys checked after this.
    eng::Files::getInstance()->writeFileAtomically(path("etcGameData.plist"), "<plist><dict><key>trunc");
    c->etcGameData_Save(SaveKind_LastPlayDay, 9);
    auto dict = file();
    EXPECT_EQ(dict["SaveKind_WinCount"].asString(), "50");
    EXPECT_EQ(dict["SaveKind_BestTime"].asString(), "200");
    EXPECT_EQ(dict["SaveKind_LoseCount"].asString(), "1");
    EXPECT_EQ(dict["SaveKind_LastPlayDay"].asString(), "9");
}

// Counting kinds add one whatever value comes with them; flag kinds take any non-zero value
// as on and store the value as passed.
TEST_F(StatisticsTest, CountsIgnoreTheValueAndFlagsTakeAnyNonZero)
{
    hGameControl* c = hGameControl::shareInstance();
    c->etcGameData_Save(SaveKind_WinCount, 42);
    c->etcGameData_Save(SaveKind_TotalItemUse_LineUp, 3);
    c->etcGameData_Save(SaveKind_TotalItemUse_Move, -9);
    EXPECT_EQ(c->winCount, 1);
    EXPECT_EQ(c->totalItemUseLineUp, 1);
    EXPECT_EQ(c->totalItemUseMove, 1);
    EXPECT_EQ(file()["SaveKind_WinCount"].asString(), "1");

    struct Case {
        int value;
        bool on;
    };
    // The order switches both flags in both directions: agreement starts off and sound starts on,
    // so 1 turns the first on and 0 turns both off. -1 and 5 then count as on, but the file gets
    // "-1" and "5", not "1".
    for (const Case& t : std::vector<Case>{{1, true}, {0, false}, {-1, true}, {5, true}, {0, false}}) {
        c->etcGameData_Save(eSaveKind_Agree, t.value);
        c->etcGameData_Save(SaveKind_Sound, t.value);
        EXPECT_EQ(c->isAgreed, t.on) << t.value;
        EXPECT_EQ(hSound::sharedInstand()->soundOn, t.on) << t.value;
        auto dict = file();
        EXPECT_EQ(dict["eSaveKind_Agree"].asString(), std::to_string(t.value));
        EXPECT_EQ(dict["SaveKind_Sound"].asString(), std::to_string(t.value));
    }
}
