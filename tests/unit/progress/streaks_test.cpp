// The deal of the day's date and number, and the figures file beside the statistics file:
// streaks across a restart and across a damaged file, the times kept, the daily streak.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "engine/core/Clock.h"
#include "engine/services/Files.h"
#include "progress/DailyDeal.h"
#include "progress/StatisticsWords.h"
#include "progress/Streaks.h"

namespace {

using stats::Streaks;

// 2027-01-01T23:59:58 UTC.
constexpr std::time_t kBeforeMidnight = 1798847998;

struct DatedDeal {
    int code;
    board::DealNumber number;
};

// Fixed forever: a change here gives every player other boards for the days already played.
TEST(DailyDeal, TheNumbersOfTheseDatesAreFixed)
{
    const DatedDeal pinned[] = {{20270101, 1511282593u}, {20270102, 2300494532u}, {20261231, 4141432222u},
                                {20240229, 1388002338u}, {20000101, 225595035u},  {20991231, 1291369549u}};
    for (const DatedDeal& d : pinned)
        EXPECT_EQ(daily::dealNumber(d.code), d.number) << d.code;
}

TEST(DailyDeal, NoDateOfACenturyGivesTheNumberOfNoDeal)
{
    int checked = 0;
    for (int y = 2000; y < 2100; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                const int code = y * 10000 + m * 100 + d;
                if (daily::dayIndex(code) < 0)
                    continue;
                ASSERT_NE(daily::dealNumber(code), board::kNoDealNumber) << code;
                ++checked;
            }
    EXPECT_EQ(checked, 36525);
}

TEST(DailyDeal, DayIndicesCountDaysAndRefuseDatesThatDoNotExist)
{
    const struct {
        int code;
        long index;
    } cases[] = {{19700101, 0},  {20000301, 11017}, {20270102, 20820}, {20240229, 19782}, {20230229, -1},
                 {21000229, -1}, {20270230, -1},    {20271301, -1},    {20270100, -1},    {0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(daily::dayIndex(c.code), c.index) << c.code;
    EXPECT_EQ(daily::dayIndex(20270101) - daily::dayIndex(20261231), 1);
    EXPECT_EQ(daily::dayIndex(20240301) - daily::dayIndex(20240228), 2);
}

// The date is the UTC one wherever the player is: a time zone far east is already on the next day.
TEST(DailyDeal, TodayIsTheUtcDateAndTurnsAtUtcMidnight)
{
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "Asia/Seoul", 1);
    tzset();
    eng::clockFix(kBeforeMidnight);
    EXPECT_EQ(daily::todayCode(), 20270101);
    EXPECT_EQ(daily::dateCode(eng::clockLocalTime()), 20270102) << "Seoul's date is the next day's";
    eng::clockAdvance(1);
    EXPECT_EQ(daily::todayCode(), 20270101);
    eng::clockAdvance(1);
    EXPECT_EQ(daily::todayCode(), 20270102);
    eng::clockUnfix();
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

class StreaksTest : public ProgressTest {
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        Streaks::forget();
        eng::clockFix(kBeforeMidnight + 3600); // 2027-01-02
    }
    void TearDown() override
    {
        Streaks::forget();
        eng::clockUnfix();
    }
    std::string file() const { return path(stats::kStreakFile); }
    void writeText(const std::string& text) const
    {
        ASSERT_TRUE(eng::Files::getInstance()->writeFileAtomically(file(), text));
    }
    // The record as the next run reads it.
    static Streaks& restart()
    {
        Streaks::forget();
        return Streaks::shared();
    }
};

TEST_F(StreaksTest, AWinStreakLastsAcrossARestartAndALossEndsIt)
{
    Streaks& s = Streaks::shared();
    s.dealStarted();
    s.won(200, 11);
    s.dealStarted();
    s.won(100, 12);
    s.dealStarted();
    Streaks& again = restart();
    EXPECT_EQ(again.winStreak(), 2);
    EXPECT_EQ(again.bestWinStreak(), 2);
    EXPECT_EQ(again.gamesPlayed(), 3);
    EXPECT_EQ(again.averageWinSeconds(), 150);
    again.streakEnded("a loss");
    again.won(300, 13);
    Streaks& third = restart();
    EXPECT_EQ(third.winStreak(), 1);
    EXPECT_EQ(third.bestWinStreak(), 2);
    EXPECT_EQ(third.recentTimes(), (std::vector<int>{200, 100, 300}));
    EXPECT_EQ(third.averageWinSeconds(), 200);
}

TEST_F(StreaksTest, ADamagedFileStartsTheFiguresAgainWithOneLineAndTouchesNoOtherFile)
{
    Streaks::shared().won(90, 5);
    const std::string statistics = "<?xml version=\"1.0\"?><plist><dict><key>SaveKind_WinCount</key>"
                                   "<string>7</string></dict></plist>";
    ASSERT_TRUE(eng::Files::getInstance()->writeFileAtomically(path("etcGameData.plist"), statistics));
    writeText("<?xml version=\"1.0\"?><plist><dict><key>winStreak</key><integer>4");
    WarnCounter warn;
    Streaks& s = restart();
    EXPECT_EQ(warn.warnings, 1);
    EXPECT_EQ(s.winStreak(), 0);
    EXPECT_EQ(s.gamesPlayed(), 0);
    EXPECT_TRUE(s.recentTimes().empty());
    std::string after;
    ASSERT_TRUE(eng::Files::getInstance()->readFile(path("etcGameData.plist"), &after));
    EXPECT_EQ(after, statistics);
    // The next win writes a good file again, and the streak goes on from there.
    s.won(120, 6);
    s.won(130, 7);
    WarnCounter quiet;
    EXPECT_EQ(restart().winStreak(), 2);
    EXPECT_EQ(quiet.warnings, 0);
}

TEST_F(StreaksTest, BadEntriesAreIgnoredAndTheRestIsKept)
{
    writeText("<?xml version=\"1.0\"?><plist><dict>"
              "<key>winStreak</key><integer>3</integer>"
              "<key>bestWinStreak</key><integer>-2</integer>"
              "<key>gamesPlayed</key><string>many</string>"
              "<key>recentTimes</key><array><integer>61</integer><string>x</string><integer>62</integer></array>"
              "<key>dailyWins</key><array><integer>20270101</integer><integer>20270230</integer></array>"
              "</dict></plist>");
    WarnCounter warn;
    Streaks& s = restart();
    EXPECT_EQ(warn.warnings, 1);
    EXPECT_EQ(s.winStreak(), 3);
    EXPECT_EQ(s.bestWinStreak(), 3) << "a best below the current streak is the current one";
    EXPECT_EQ(s.gamesPlayed(), 0);
    EXPECT_EQ(s.recentTimes(), (std::vector<int>{61, 62}));
    EXPECT_TRUE(s.isDayWon(20270101));
    EXPECT_FALSE(s.isDayWon(20270230));
}

TEST_F(StreaksTest, TheLastThirtyTimesAreKeptAndTheAverageTakesEveryWin)
{
    Streaks& s = Streaks::shared();
    for (int t = 1; t <= 35; ++t)
        s.won(t * 10, static_cast<board::DealNumber>(100 + t));
    Streaks& again = restart();
    ASSERT_EQ(again.recentTimes().size(), stats::kTimesKept);
    EXPECT_EQ(again.recentTimes().front(), 60);
    EXPECT_EQ(again.recentTimes().back(), 350);
    EXPECT_EQ(again.averageWinSeconds(), 180);
    EXPECT_EQ(again.winStreak(), 35);
}

TEST_F(StreaksTest, TheDailyStreakCountsDaysWonInARowOverMonthAndYearEnds)
{
    Streaks& s = Streaks::shared();
    for (int code : {20261229, 20261230, 20261231}) {
        s.dailyStarted(code, daily::dealNumber(code));
        s.won(100, daily::dealNumber(code));
    }
    EXPECT_EQ(s.dailyStreak(20261231), 3);
    EXPECT_EQ(s.dailyStreak(20270101), 3) << "today not won yet: yesterday's streak stands";
    EXPECT_EQ(s.dailyStreak(20270102), 0) << "a day missed";
    EXPECT_EQ(s.dailyStreak(20261230), 2);
    // Today's deal won by its number alone (no deal of the day opened) still wins the day.
    s.won(100, daily::dealNumber(20270102));
    EXPECT_EQ(restart().dailyStreak(20270102), 1);
    EXPECT_TRUE(Streaks::shared().isDayWon(20270102));
}

// A deal of the day started before midnight and won after it wins the day it was started on.
TEST_F(StreaksTest, TheDealOfADayWonAfterMidnightWinsThatDay)
{
    eng::clockFix(kBeforeMidnight);
    const int day = daily::todayCode();
    const board::DealNumber deal = daily::dealNumber(day);
    Streaks::shared().dailyStarted(day, deal);
    eng::clockAdvance(10);
    ASSERT_NE(daily::todayCode(), day);
    Streaks& s = restart(); // a restart in between: the open deal of the day is in the file
    EXPECT_EQ(s.dailyOpenDate(), day);
    s.won(400, deal);
    EXPECT_TRUE(s.isDayWon(day));
    EXPECT_FALSE(s.isDayWon(daily::todayCode()));
    EXPECT_EQ(s.dailyOpenDate(), 0);
    // Another deal won is no day's.
    s.won(50, deal + 1);
    EXPECT_EQ(restart().dailyStreak(daily::todayCode()), 1);
}

} // namespace

namespace {

TEST(StatisticsWords, EveryWordIsTranslatedInEveryLanguage)
{
    // A column left in English is a missed translation.
    for (int w = 0; w < static_cast<int>(StatsWord::Count); ++w)
        for (int language = 1; language < 16; ++language) {
            EXPECT_STRNE(statsWord(static_cast<StatsWord>(w), language), "") << w << " in " << language;
            EXPECT_STRNE(statsWord(static_cast<StatsWord>(w), language), statsWord(static_cast<StatsWord>(w), 0))
                << w << " in " << language;
        }
    EXPECT_STREQ(statsWord(StatsWord::Title, 99), "Statistics"); // outside 0..15: English
    EXPECT_STREQ(statsWord(StatsWord::Count, 0), "");
}

} // namespace
