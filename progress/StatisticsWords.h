#pragma once
// The words of the statistics screen and of the deal of the day, in the sixteen languages of the
// game (language order as the other word tables). A language outside 0..15 gives English.
enum class StatsWord {
    Title,
    GamesPlayed,
    Wins,
    Losses,
    AverageTime,
    WinStreak,
    BestStreak,
    DailyStreak,
    DealOfTheDay,
    RecentWins,
    StagesStars,
    NoWinsYet,
    Count,
};

const char* statsWord(StatsWord word, int language);
