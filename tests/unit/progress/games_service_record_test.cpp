/*
 * Covers the record of achievements and scores kept on disk, and the texts that name them. A
 * Record takes achievements through reach and scores through submit, each with its time, and
 * writes them to a file. Tests imitate a restart by forgetting the shared record and asking for it
 * again, or load the file into a separate Record. The text tests run over the sixteen languages
 * and compare them with English.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "engine/services/Value.h"
#include "progress/GamesServiceRecord.h"
#include "progress/GamesWords.h"

namespace {

using games::Board;
using games::Record;
using games::Score;

class GamesRecordTest : public ProgressTest {
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        // Drops the record held in memory, so the next call of shared() loads this test's file and
        // not the state an earlier test left.
        Record::forget();
    }
    void TearDown() override { Record::forget(); }
    std::string file() const { return path(games::kRecordFile); }
    // A record read back from the file, as the next run reads it.
    Record reread() const
    {
        // A separate object takes everything from the file, so a value held only in the shared
        // record's memory cannot hide a missing write.
        Record r;
        r.load(file());
        return r;
    }
    void writeText(const std::string& text) const
    {
        ASSERT_TRUE(eng::Files::getInstance()->writeFileAtomically(file(), text));
    }
};

// Keeps the order of the scores, so comparing the result checks the sorting as well.
std::vector<int> valuesOf(const std::vector<Score>& scores)
{
    std::vector<int> out;
    for (const Score& s : scores)
        out.push_back(s.value);
    return out;
}

TEST_F(GamesRecordTest, AchievementsKeepTheTimeOfTheFirstReportAcrossARestart)
{
    Record& r = Record::shared();
    EXPECT_TRUE(r.reach(6, 1000));
    EXPECT_FALSE(r.reach(6, 2000)); // reported again with every win: the first time stays
    EXPECT_TRUE(r.reach(0, 3000));
    Record::forget();
    // Made anew after forget(), so the times checked below come from the file.
    const Record& again = Record::shared();
    EXPECT_EQ(again.reachedAt(6), 1000);
    EXPECT_EQ(again.reachedAt(0), 3000);
    for (int n : {1, 2, 3, 4, 5, 7, 8})
        EXPECT_FALSE(again.isReached(n)) << n;
}

TEST_F(GamesRecordTest, AchievementNumbersOutsideTheGamesAreRefused)
{
    WarnCounter warnings;
    Record& r = Record::shared();
    EXPECT_FALSE(r.reach(-1, 10));
    EXPECT_FALSE(r.reach(games::kAchievementCount, 10));
    // Counted before the two reads below: a refused report warns, while a question about a bad
    // number is simply answered with false or 0.
    EXPECT_EQ(warnings.warnings, 2);
    EXPECT_FALSE(r.isReached(-1));
    EXPECT_EQ(r.reachedAt(games::kAchievementCount), 0);
    EXPECT_FALSE(eng::Files::getInstance()->isFileExist(file())); // nothing changed, nothing written
}

TEST_F(GamesRecordTest, ScoresKeepTheBestAndTheNewest)
{
    Record& r = Record::shared();
    // Stars can fall in no case, but a record must not trust the order it gets them in.
    const int submitted[] = {3, 9, 5, 9, 1, 7, 8, 2};
    // Times go up with the submissions, 100 for the 3 and 107 for the closing 2. The value 9 comes
    // at 101 and again at 103.
    std::time_t at = 100;
    for (int v : submitted)
        ASSERT_TRUE(r.submit(Board::Stars, v, at++));
    // Without the second 9 the order is 9, 8, 7, 5, 3, 2, 1. The five best stay, the newest is
    // kept although it is not among them, and the 1 goes.
    EXPECT_EQ(valuesOf(r.scores(Board::Stars)), (std::vector<int>{9, 8, 7, 5, 3, 2})); // the newest (2) last
    EXPECT_EQ(r.newest(Board::Stars).value, 2);
    EXPECT_EQ(r.newest(Board::Stars).at, 107);
    EXPECT_EQ(r.scores(Board::Stars)[0].at, 101); // a tie keeps the first time the value was reached
    EXPECT_TRUE(r.scores(Board::ClassicWins).empty());

    const Record back = reread();
    EXPECT_EQ(valuesOf(back.scores(Board::Stars)), (std::vector<int>{9, 8, 7, 5, 3, 2}));
    EXPECT_EQ(back.newest(Board::Stars).at, 107);
}

TEST_F(GamesRecordTest, ANegativeScoreIsRefused)
{
    WarnCounter warnings;
    EXPECT_FALSE(Record::shared().submit(Board::ClassicWins, -4, 5));
    EXPECT_EQ(warnings.warnings, 1);
    EXPECT_TRUE(Record::shared().scores(Board::ClassicWins).empty());
}

TEST_F(GamesRecordTest, ADamagedFileReadsEmptyWithOneLogLineAndIsWrittenWholeAgain)
{
    // Plain text, a property list that breaks off inside an achievement, and an empty file.
    const std::string cases[] = {
        "not a property list",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>achievements</key><dict><key>3</key>",
        "",
    };
    for (const std::string& text : cases) {
        writeText(text);
        Record::forget();
        // Started after the old record is dropped and before shared() loads the file, since the
        // load is what logs the line.
        WarnCounter warnings;
        Record& r = Record::shared();
        EXPECT_EQ(warnings.warnings, 1) << text;
        for (int n = 0; n < games::kAchievementCount; ++n)
            EXPECT_FALSE(r.isReached(n)) << text;
        EXPECT_TRUE(r.scores(Board::ClassicWins).empty()) << text;
        // A damaged file must not block later saves: one new achievement is enough to write a
        // readable file.
        ASSERT_TRUE(r.reach(4, 77));
        EXPECT_EQ(reread().reachedAt(4), 77) << text;
    }
}

TEST_F(GamesRecordTest, ForeignEntriesAreSkippedAndTheRestIsKept)
{
    // Only the entry for 2 is usable. The keys 9, -1 and x name no achievement, and a time has to
    // be a number above zero, which rules out 5, 7 and 8.
    eng::ValueMap achievements{{"2", eng::Value(50)}, {"9", eng::Value(60)},     {"-1", eng::Value(61)},
                               {"x", eng::Value(62)}, {"5", eng::Value("soon")}, {"7", eng::Value(-3)},
                               {"8", eng::Value(0)}};
    // One good score between foreign ones: a negative value and a text in place of a map are
    // passed over without losing the 12.
    eng::ValueVector best{eng::Value(eng::ValueMap{{"value", eng::Value(12)}, {"at", eng::Value(70)}}),
                          eng::Value(eng::ValueMap{{"value", eng::Value(-1)}, {"at", eng::Value(71)}}),
                          eng::Value("twelve")};
    eng::ValueMap boards{{"classicWins", eng::Value(eng::ValueMap{{"best", eng::Value(best)}})},
                         {"stars", eng::Value("none")}};
    ASSERT_TRUE(
        eng::plist::writeFile(file(), {{"achievements", eng::Value(achievements)}, {"boards", eng::Value(boards)}}));
    WarnCounter warnings;
    const Record r = reread();
    EXPECT_EQ(warnings.warnings, 1); // one line for the file, however many entries
    EXPECT_EQ(r.reachedAt(2), 50);
    for (int n : {5, 7, 8})
        EXPECT_FALSE(r.isReached(n)) << n;
    EXPECT_EQ(valuesOf(r.scores(Board::ClassicWins)), (std::vector<int>{12}));
    EXPECT_TRUE(r.scores(Board::Stars).empty());
}

TEST(GamesWords, EveryWordAndAchievementHasATextInEveryLanguage)
{
    for (int language = 0; language < 16; ++language) {
        for (int w = 0; w < static_cast<int>(GamesWord::Count); ++w)
            EXPECT_STRNE(gamesWord(static_cast<GamesWord>(w), language), "") << w << " in " << language;
        for (int n = 0; n < games::kAchievementCount; ++n) {
            const std::string name = achievementName(n, language);
            EXPECT_FALSE(name.empty()) << n << " in " << language;
            // A percent sign left in the name would be a placeholder that never got its number.
            EXPECT_EQ(name.find('%'), std::string::npos) << name;
        }
    }
    // Achievement 0 stands for 1000 wins and 2 for 100, the same numbering as the values sent to
    // the host for wins.
    EXPECT_EQ(achievementName(0, 0), "1000 classic wins");
    EXPECT_EQ(achievementName(2, 1), "클래식 100승");
    EXPECT_EQ(achievementName(9, 0), "");
    EXPECT_STREQ(gamesWord(GamesWord::AchievementsTitle, 99), "Achievements"); // outside 0..15: English
    // Count only ends the loops and is no word, so it has no text in English either.
    EXPECT_STREQ(gamesWord(GamesWord::Count, 0), "");
}

TEST(GamesWords, LanguagesOtherThanEnglishAreTranslated)
{
    // A column left in English is a missed translation; the short marks that stay alike
    // across languages (the NEW mark) are left out.
    for (int w = 0; w < static_cast<int>(GamesWord::Count); ++w) {
        if (static_cast<GamesWord>(w) == GamesWord::Newest)
            continue;
        for (int language = 1; language < 16; ++language)
            EXPECT_STRNE(gamesWord(static_cast<GamesWord>(w), language), gamesWord(static_cast<GamesWord>(w), 0))
                << w << " in " << language;
    }
}

} // namespace
