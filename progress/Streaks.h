#pragma once
// The classic figures beside the statistics file: games played, the win streak and its best,
// the times of the last won games, the average winning time and the deal-of-the-day wins.
// "Streaks.plist" in the writable directory, written atomically after every change; a damaged
// file is read as a fresh start with one log line (the other files are not touched).
#include <cstddef>
#include <string>
#include <vector>

#include "game/board/BoardDeal.h"

namespace stats {

inline constexpr const char* kStreakFile = "Streaks.plist";
inline constexpr std::size_t kTimesKept = 30;  // won games' times, newest last
inline constexpr std::size_t kDaysKept = 1000; // deal-of-the-day wins, the newest kept

class Streaks {
public:
    // The record of the writable directory, read on first use.
    static Streaks& shared();
    // Forgets what was read (tests; a new writable directory): the next shared() reads again.
    static void forget();

    // Reads `path`; a missing file is a fresh start, a damaged one too (one log line).
    void load(const std::string& path);
    bool save() const;

    // A new classic deal was dealt (a resumed game is not a new one).
    void dealStarted();
    // The classic deal `deal` was won in `seconds`; on the deal of a day, that day is won.
    void won(int seconds, board::DealNumber deal);
    // A loss or an abandoned deal: the win streak ends. `why` goes to the log.
    void streakEnded(const char* why);
    // The deal being played is the deal of `dateCode`: winning it, even after midnight, wins
    // that day.
    void dailyStarted(int dateCode, board::DealNumber deal);

    int gamesPlayed() const { return played_; }
    int winStreak() const { return streak_; }
    int bestWinStreak() const { return bestStreak_; }
    // Average of every won game's time since the record began; -1 with none.
    int averageWinSeconds() const;
    // The last kTimesKept winning times, oldest first.
    const std::vector<int>& recentTimes() const { return times_; }
    bool isDayWon(int dateCode) const;
    // Days won in a row up to `todayCode`; a today not won yet leaves yesterday's streak standing.
    int dailyStreak(int todayCode) const;
    int dailyOpenDate() const { return dailyDate_; }

private:
    std::string path_;
    int played_ = 0, streak_ = 0, bestStreak_ = 0;
    long long winSeconds_ = 0;
    int timedWins_ = 0;
    std::vector<int> times_;
    std::vector<int> days_; // date codes, ascending
    int dailyDate_ = 0;
    board::DealNumber dailyDeal_ = board::kNoDealNumber;
};

} // namespace stats
