/*
 * Keeps reached achievements and submitted scores in memory and mirrors them in a plist.
 * Record::shared() loads the record on first use; reach and submit change it and save before they
 * return, while the queries look at memory only. A time of 0 marks an empty slot, so reach and
 * submit store at least 1. Damaged entries are dropped one by one and counted for a single log
 * line, so one bad entry does not cost the others.
 */
#include "progress/GamesServiceRecord.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"

namespace games {

namespace {

constexpr const char* kTag = "games";
constexpr const char* kAchievementsKey = "achievements";
constexpr const char* kBoardsKey = "boards";
constexpr const char* kBestKey = "best";
constexpr const char* kNewestKey = "newest";
constexpr const char* kValueKey = "value";
constexpr const char* kAtKey = "at";

// Owns the shared record and is null before the first shared() and after forget(). References
// taken from shared() dangle once forget() has run.
std::unique_ptr<Record> g_record;

eng::ValueMap scoreMap(const Score& s)
{
    return {{kValueKey, eng::Value(s.value)}, {kAtKey, eng::Value(static_cast<std::int64_t>(s.at))}};
}

// A stored time or value: an integer at or above 0, else false.
bool readCount(const eng::Value& v, std::int64_t* out)
{
    // The number passes through a double, which is exact up to 2^53, far beyond the times and
    // scores kept here.
    if (v.getType() != eng::Value::Type::Integer || v.asDouble() < 0)
        return false;
    *out = static_cast<std::int64_t>(v.asDouble());
    return true;
}

// Writes `out` only when both parts are good, so load can hand it newest_ directly and a bad entry
// leaves the slot empty. A time of 0 passes, because save writes an empty newest score as value 0
// at time 0.
bool readScore(const eng::Value& v, Score* out)
{
    if (v.getType() != eng::Value::Type::Map)
        return false;
    const eng::ValueMap& m = v.asValueMap();
    const auto value = m.find(kValueKey), at = m.find(kAtKey);
    std::int64_t n = 0, t = 0;
    // The last test refuses values too large for the int in Score, which the cast below would
    // otherwise change.
    if (value == m.end() || at == m.end() || !readCount(value->second, &n) || !readCount(at->second, &t) ||
        n > 0x7fffffff)
        return false;
    *out = {static_cast<int>(n), static_cast<std::time_t>(t)};
    return true;
}

// A strict order, as std::sort requires: 300 at time 10 comes before 300 at time 20, and both come
// before 200.
bool better(const Score& a, const Score& b) { return a.value != b.value ? a.value > b.value : a.at < b.at; }

} // namespace

// Used by both load and save; a changed name would leave the scores stored under the old one
// unread.
const char* boardKey(Board board) { return board == Board::ClassicWins ? "classicWins" : "stars"; }

Record& Record::shared()
{
    if (!g_record) {
        g_record = std::make_unique<Record>();
        g_record->load(eng::Files::getInstance()->writableFolder() + kRecordFile);
    }
    return *g_record;
}

void Record::forget() { g_record.reset(); }

void Record::load(const std::string& path)
{
    *this = Record();
    // Set before the early returns, so that a record with a missing or damaged file still knows
    // where to save.
    path_ = path;
    if (!eng::Files::getInstance()->isFileExist(path))
        return;
    eng::ValueMap root;
    if (!eng::plist::readFileQuietly(path, &root)) {
        eng::logWarn(kTag, "%s is damaged; the games-service record starts empty", kRecordFile);
        return;
    }
    int faults = 0;
    if (auto a = root.find(kAchievementsKey); a != root.end()) {
        if (a->second.getType() != eng::Value::Type::Map)
            ++faults;
        else
            for (const auto& [key, value] : a->second.asValueMap()) {
                // A key that is no decimal number becomes -1 and fails the range test below, which
                // guards the index into reached_.
                const int n = eng::isDecimalInteger(key) ? eng::atoiSaturating(key) : -1;
                std::int64_t at = 0;
                // A time of 0 is refused here because reached_ would read it as "not reached".
                if (n < 0 || n >= kAchievementCount || !readCount(value, &at) || at == 0) {
                    ++faults;
                    continue;
                }
                reached_[n] = static_cast<std::time_t>(at);
            }
    }
    // A file without boards is no fault; boards of the wrong type count as one in the else branch
    // below.
    if (auto b = root.find(kBoardsKey); b != root.end() && b->second.getType() == eng::Value::Type::Map) {
        const eng::ValueMap& boards = b->second.asValueMap();
        // Only the known boards are looked up. Other names are passed over without a fault and are
        // gone after the next save.
        for (int i = 0; i < kBoardCount; ++i) {
            const auto board = boards.find(boardKey(static_cast<Board>(i)));
            if (board == boards.end())
                continue;
            if (board->second.getType() != eng::Value::Type::Map) {
                ++faults;
                continue;
            }
            const eng::ValueMap& m = board->second.asValueMap();
            if (auto best = m.find(kBestKey); best != m.end()) {
                if (best->second.getType() != eng::Value::Type::Vector)
                    ++faults;
                else
                    for (const eng::Value& v : best->second.asValueVector()) {
                        Score s;
                        if (readScore(v, &s))
                            best_[i].push_back(s);
                        else
                            ++faults;
                    }
            }
            if (auto newest = m.find(kNewestKey); newest != m.end() && !readScore(newest->second, &newest_[i]))
                ++faults;
            // Sorted before the cut, so that the resize drops the lowest scores and not merely the
            // last ones in the file.
            std::sort(best_[i].begin(), best_[i].end(), better);
            if (best_[i].size() > kScoresKept)
                best_[i].resize(kScoresKept);
        }
    } else if (b != root.end()) {
        ++faults;
    }
    if (faults)
        eng::logWarn(kTag, "%s is damaged: %d entr%s ignored", kRecordFile, faults, faults == 1 ? "y" : "ies");
}

bool Record::save() const
{
    // A record that was never loaded has no path: its changes stay in memory and nothing is
    // written.
    if (path_.empty())
        return false;
    eng::ValueMap achievements;
    for (int n = 0; n < kAchievementCount; ++n)
        if (reached_[n])
            achievements[std::to_string(n)] = eng::Value(static_cast<std::int64_t>(reached_[n]));
    eng::ValueMap boards;
    for (int i = 0; i < kBoardCount; ++i) {
        // A board without scores is left out of the file, which load reads as an empty board.
        if (!newest_[i].at && best_[i].empty())
            continue;
        eng::ValueVector best;
        for (const Score& s : best_[i])
            best.emplace_back(scoreMap(s));
        boards[boardKey(static_cast<Board>(i))] =
            eng::Value(eng::ValueMap{{kBestKey, eng::Value(best)}, {kNewestKey, eng::Value(scoreMap(newest_[i]))}});
    }
    return eng::plist::writeFile(path_,
                                 {{kAchievementsKey, eng::Value(achievements)}, {kBoardsKey, eng::Value(boards)}});
}

bool Record::reach(int number, std::time_t now)
{
    if (number < 0 || number >= kAchievementCount) {
        eng::logWarn(kTag, "achievement %d is none of the game's (0..%d); not kept", number, kAchievementCount - 1);
        return false;
    }
    if (reached_[number])
        return false;
    reached_[number] = now > 0 ? now : 1; // 0 means "not reached"
    // The result of the save is not passed on: true from reach means newly reached, not written to
    // disk.
    save();
    return true;
}

bool Record::isReached(int number) const { return number >= 0 && number < kAchievementCount && reached_[number]; }

std::time_t Record::reachedAt(int number) const { return isReached(number) ? reached_[number] : 0; }

bool Record::submit(Board board, int value, std::time_t now)
{
    const int i = static_cast<int>(board);
    // The enum is used as an index, so a cast value outside the boards is refused here too.
    if (i < 0 || i >= kBoardCount || value < 0) {
        eng::logWarn(kTag, "score %d for board %d refused", value, i);
        return false;
    }
    const Score s{value, now > 0 ? now : 1};
    // Each accepted score becomes the newest, even one too low for the best list.
    newest_[i] = s;
    std::vector<Score>& best = best_[i];
    // A value already in the list keeps its first entry and time. With 9, 7, 5, 4, 3 kept, another
    // 7 changes only the newest score, while a 6 gives 9, 7, 6, 5, 4.
    const bool known = std::any_of(best.begin(), best.end(), [&](const Score& b) { return b.value == value; });
    if (!known) {
        best.push_back(s);
        std::sort(best.begin(), best.end(), better);
        if (best.size() > kScoresKept)
            best.resize(kScoresKept);
    }
    save();
    return true;
}

std::vector<Score> Record::scores(Board board) const
{
    const int i = static_cast<int>(board);
    if (i < 0 || i >= kBoardCount)
        return {};
    std::vector<Score> out = best_[i];
    const Score& n = newest_[i];
    // Compared by value, not by time: a newest score equal to a listed one is not added again. The
    // result therefore holds at most kScoresKept + 1 entries.
    if (n.at && std::none_of(out.begin(), out.end(), [&](const Score& s) { return s.value == n.value; }))
        out.push_back(n);
    return out;
}

Score Record::newest(Board board) const
{
    const int i = static_cast<int>(board);
    return i >= 0 && i < kBoardCount ? newest_[i] : Score{};
}

} // namespace games
