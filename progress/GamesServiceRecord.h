#pragma once
// What a phone's games service keeps for the player, kept here for the desktop and the page:
// the achievements the game reported (with the time each was first reached) and the scores it
// submitted to each leaderboard. "GamesService.plist" in the writable directory, written
// atomically after every change; a damaged file is read as empty with one log line.
#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

namespace games {

inline constexpr const char* kRecordFile = "GamesService.plist";
inline constexpr int kAchievementCount = 9; // the numbers of host message 108

enum class Board { ClassicWins = 0, Stars = 1 };
inline constexpr int kBoardCount = 2;
// Scores kept a board: the best ones; the newest submission is kept beside them.
inline constexpr std::size_t kScoresKept = 5;

struct Score {
    int value = 0;
    std::time_t at = 0;
};

class Record {
public:
    // The record of the writable directory, read on first use.
    static Record& shared();
    // Forgets what was read (tests; a new writable directory): the next shared() reads again.
    static void forget();

    // Reads `path`; a missing file is an empty record, a damaged one too (with one log line).
    void load(const std::string& path);
    bool save() const;

    // The first report of an achievement keeps its time; later ones change nothing. False for
    // a number outside 0..8 (one log line) and for one already reached.
    bool reach(int number, std::time_t now);
    bool isReached(int number) const;
    std::time_t reachedAt(int number) const; // 0 when not reached

    // A submitted score. A value below 0 is refused with one log line.
    bool submit(Board board, int value, std::time_t now);
    // Best first (ties: the earlier first), at most kScoresKept, plus the newest submission
    // when it is not among them (last).
    std::vector<Score> scores(Board board) const;
    // The newest submission; at == 0 when none.
    Score newest(Board board) const;

private:
    std::string path_;
    std::time_t reached_[kAchievementCount] = {};
    std::vector<Score> best_[kBoardCount];
    Score newest_[kBoardCount];
};

// The name of a board in the file.
const char* boardKey(Board board);

} // namespace games
