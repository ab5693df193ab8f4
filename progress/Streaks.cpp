/*
 * Keeps the player's game counts, win streak, last winning times and won daily deals in memory and
 * mirrors them to a plist. The first shared() call loads the file; after that dealStarted, won,
 * streakEnded and dailyStarted each change the fields and then save the whole record. For a win
 * after midnight to count for the day of its deal, dailyStarted has to come before won. The
 * averages and daily streaks are worked out from the fields in memory.
 */
#include "progress/Streaks.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "progress/DailyDeal.h"

namespace stats {

namespace {

constexpr const char* kTag = "stats";
constexpr const char* kPlayedKey = "gamesPlayed";
constexpr const char* kStreakKey = "winStreak";
constexpr const char* kBestStreakKey = "bestWinStreak";
constexpr const char* kWinSecondsKey = "winSeconds";
constexpr const char* kTimedWinsKey = "timedWins";
constexpr const char* kTimesKey = "recentTimes";
constexpr const char* kDaysKey = "dailyWins";
constexpr const char* kDailyDateKey = "dailyOpenDate";
constexpr const char* kDailyDealKey = "dailyOpenDeal";
// The largest int, so a count that load accepts fits its field and bump has a place to stop.
constexpr std::int64_t kMaxCount = 0x7fffffff;
constexpr int kMaxSeconds = 359999; // the game clock's 99:59:59

std::unique_ptr<Streaks> g_streaks;

// An integer 0..limit, else false.
bool readNumber(const eng::ValueMap& m, const char* key, std::int64_t limit, std::int64_t* out)
{
    const auto it = m.find(key);
    if (it == m.end() || it->second.getType() != eng::Value::Type::Integer)
        return false;
    // A double holds each whole number up to 2^53, so even the largest limit used here,
    // 0x7fffffffffff, is compared exactly.
    const double v = it->second.asDouble();
    if (v < 0 || v > static_cast<double>(limit))
        return false;
    *out = static_cast<std::int64_t>(v);
    return true;
}

// Stays at the maximum, as one more would overflow the int.
int bump(int n) { return n < kMaxCount ? n + 1 : n; }

} // namespace

Streaks& Streaks::shared()
{
    if (!g_streaks) {
        g_streaks = std::make_unique<Streaks>();
        g_streaks->load(eng::Files::getInstance()->writableFolder() + kStreakFile);
    }
    return *g_streaks;
}

// References handed out by shared() dangle after this.
void Streaks::forget() { g_streaks.reset(); }

void Streaks::load(const std::string& path)
{
    *this = Streaks();
    // Set before the early returns, so that a record without a readable file can still be saved;
    // save refuses an empty path.
    path_ = path;
    if (!eng::Files::getInstance()->isFileExist(path))
        return;
    eng::ValueMap root;
    if (!eng::plist::readFileQuietly(path, &root)) {
        eng::logWarn(kTag, "%s is damaged; the streaks and game figures start again", kStreakFile);
        return;
    }
    int faults = 0;
    // A missing key keeps the field's default and is no fault; a wrong type or a value out of
    // range keeps it too, but is counted.
    auto count = [&](const char* key, std::int64_t limit, auto* field) {
        std::int64_t v = 0;
        if (root.find(key) == root.end())
            return;
        if (readNumber(root, key, limit, &v))
            *field = static_cast<std::remove_pointer_t<decltype(field)>>(v);
        else
            ++faults;
    };
    count(kPlayedKey, kMaxCount, &played_);
    count(kStreakKey, kMaxCount, &streak_);
    count(kBestStreakKey, kMaxCount, &bestStreak_);
    count(kWinSecondsKey, INT64_C(0x7fffffffffff), &winSeconds_);
    count(kTimedWinsKey, kMaxCount, &timedWins_);
    count(kDailyDateKey, 99991231, &dailyDate_);
    count(kDailyDealKey, board::kMaxDealNumber, &dailyDeal_);
    // Keeps the best at or above the current streak whatever the file says: a streak of 7 with a
    // best of 3 gives a best of 7.
    bestStreak_ = std::max(bestStreak_, streak_);
    auto list = [&](const char* key, std::int64_t limit, std::vector<int>* out) {
        const auto it = root.find(key);
        if (it == root.end())
            return;
        if (it->second.getType() != eng::Value::Type::Vector) {
            ++faults;
            return;
        }
        for (const eng::Value& v : it->second.asValueVector()) {
            const double d = v.getType() == eng::Value::Type::Integer ? v.asDouble() : -1;
            if (d < 0 || d > static_cast<double>(limit))
                ++faults;
            else
                out->push_back(static_cast<int>(d));
        }
    };
    list(kTimesKey, kMaxSeconds, &times_);
    // The newest times are last, so the front goes: of 35 times read, the first 5 are dropped.
    if (times_.size() > kTimesKept)
        times_.erase(times_.begin(), times_.end() - kTimesKept);
    list(kDaysKey, 99991231, &days_);
    const auto notDate = [&](int code) { return daily::dayIndex(code) < 0; };
    faults += static_cast<int>(std::count_if(days_.begin(), days_.end(), notDate));
    days_.erase(std::remove_if(days_.begin(), days_.end(), notDate), days_.end());
    // isDayWon and won use binary searches on this list, which need ascending order. unique
    // removes only equal neighbours, so the sort comes first.
    std::sort(days_.begin(), days_.end());
    days_.erase(std::unique(days_.begin(), days_.end()), days_.end());
    if (faults)
        eng::logWarn(kTag, "%s is damaged: %d entr%s ignored", kStreakFile, faults, faults == 1 ? "y" : "ies");
}

bool Streaks::save() const
{
    if (path_.empty())
        return false;
    eng::ValueVector times, days;
    for (int t : times_)
        times.emplace_back(t);
    for (int d : days_)
        days.emplace_back(d);
    eng::ValueMap root{{kPlayedKey, eng::Value(played_)},
                       {kStreakKey, eng::Value(streak_)},
                       {kBestStreakKey, eng::Value(bestStreak_)},
                       {kWinSecondsKey, eng::Value(static_cast<std::int64_t>(winSeconds_))},
                       {kTimedWinsKey, eng::Value(timedWins_)},
                       {kTimesKey, eng::Value(times)},
                       {kDaysKey, eng::Value(days)}};
    if (dailyDate_) {
        root[kDailyDateKey] = eng::Value(dailyDate_);
        root[kDailyDealKey] = eng::Value(static_cast<std::int64_t>(dailyDeal_));
    }
    if (!eng::plist::writeFile(path_, root)) {
        eng::logWarn(kTag, "%s could not be written", kStreakFile);
        return false;
    }
    return true;
}

void Streaks::dealStarted()
{
    played_ = bump(played_);
    save();
}

void Streaks::won(int seconds, board::DealNumber deal)
{
    streak_ = bump(streak_);
    bestStreak_ = std::max(bestStreak_, streak_);
    // A time out of range still counts for the streak, but enters neither the average nor the
    // list.
    if (seconds >= 0 && seconds <= kMaxSeconds) {
        winSeconds_ += seconds;
        timedWins_ = bump(timedWins_);
        times_.push_back(seconds);
        if (times_.size() > kTimesKept)
            times_.erase(times_.begin());
    }
    int day = 0;
    // The open daily deal goes first, so a deal started yesterday counts for yesterday. Otherwise
    // a deal with today's number counts for today, even if dailyStarted was not called for it.
    if (dailyDate_ && deal == dailyDeal_)
        day = dailyDate_;
    else if (deal != board::kNoDealNumber && deal == daily::dealNumber(daily::todayCode()))
        day = daily::todayCode();
    if (day) {
        if (!isDayWon(day)) {
            days_.insert(std::lower_bound(days_.begin(), days_.end(), day), day);
            if (days_.size() > kDaysKept)
                days_.erase(days_.begin());
        }
        eng::logInfo(kTag, "the deal of %d is won; daily streak %d", day, dailyStreak(day));
        if (day == dailyDate_) {
            dailyDate_ = 0;
            dailyDeal_ = board::kNoDealNumber;
        }
    }
    save();
}

void Streaks::streakEnded(const char* why)
{
    if (streak_)
        eng::logInfo(kTag, "win streak of %d ended: %s", streak_, why ? why : "");
    streak_ = 0;
    save();
}

void Streaks::dailyStarted(int dateCode, board::DealNumber deal)
{
    dailyDate_ = dateCode;
    dailyDeal_ = deal;
    save();
}

// Adding half the divisor rounds to the nearest second: 201 seconds in 2 wins give (201 + 1) / 2 =
// 101. With no timed win there is nothing to divide by.
int Streaks::averageWinSeconds() const
{
    return timedWins_ > 0 ? static_cast<int>((winSeconds_ + timedWins_ / 2) / timedWins_) : -1;
}

bool Streaks::isDayWon(int dateCode) const { return std::binary_search(days_.begin(), days_.end(), dateCode); }

// With today at index 102 and wins at 98, 100 and 101, the search stops at 101, which is
// yesterday; the walk counts 101 and 100 and ends at the gap, giving 2.
int Streaks::dailyStreak(int todayCode) const
{
    long day = daily::dayIndex(todayCode);
    if (day < 0)
        return 0;
    // Day indices of the wins, newest first, walked back from today (or yesterday).
    std::vector<long> won;
    for (auto it = days_.rbegin(); it != days_.rend(); ++it)
        won.push_back(daily::dayIndex(*it));
    // Wins dated after todayCode are passed over. If the newest one left is older than yesterday,
    // the streak is already broken.
    auto at = std::find_if(won.begin(), won.end(), [&](long d) { return d <= day; });
    if (at == won.end() || (*at != day && *at != day - 1))
        return 0;
    int streak = 0;
    for (long expect = *at; at != won.end() && *at == expect; ++at, --expect)
        ++streak;
    return streak;
}

} // namespace stats
