// The saves of the built program under the worst it meets: killed with SIGKILL at random
// moments of scripted play (the saved game must be whole and resume), temporary files that a
// killed write left behind (gone at the next start), and a data folder it cannot write (said
// once at start, not at every save).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DumpBoard.h"
#include "RunVarnel.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "support/PlannedGame.h"
#include "support/TempFolder.h"
#include "support/TestNames.h"

namespace {

constexpr const char* kSeed = "2"; // a deal the solver plans well within its limit
constexpr int kTrialsPerShard = 10;
constexpr int kShards = 5; // 50 trials, run side by side

using Clock = std::chrono::steady_clock;

// The error_code overload gives an empty list for a folder that does not exist, where the plain
// one would throw. A kill trial needs that, as a run can die before it has made its data folder.
std::vector<std::string> entriesOf(const std::string& dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        names.push_back(e.path().filename().string());
    return names;
}

// Adds up the doJniMessage host events whose first argument is the given code. The tests pass 81
// and take it as the mark of a new deal: one after a fresh start, none when a saved game was
// resumed.
int hostMessages(const std::vector<Json::Value>& events, int code)
{
    int n = 0;
    for (const Json::Value& h : e2e::eventsOf(events, "host"))
        n += h["method"].asString() == "doJniMessage" && h["args"][0].asInt() == code;
    return n;
}

// The saved game's board as the file holds it; false when the file is not whole: not a
// property list, a cell missing or unreadable, the undo count or a record missing.
bool readSavedBoard(const std::string& path, board::Grid& grid, bool& absent, std::string& why)
{
    eng::ValueMap saved;
    if (!eng::plist::readFile(path, &saved)) {
        why = "not a readable property list";
        return false;
    }
    for (const char* key : {"timecount", "undocount", "undonumber"})
        if (!saved.count(key)) {
            why = std::string("no ") + key;
            return false;
        }
    // The count in the file says which records must exist. With undocount 2, undoInfoA[0],
    // undoInfoB[0], undoInfoA[1] and undoInfoB[1] must each be a vector; with 0 nothing more is
    // asked.
    const int records = saved["undocount"].asInt();
    for (int k = 0; k < records; ++k)
        for (const char* family : {"undoInfoA", "undoInfoB"})
            if (saved[std::string(family) + "[" + std::to_string(k) + "]"].getType() != eng::Value::Type::Vector) {
                why = "undo record " + std::to_string(k) + " missing";
                return false;
            }
    // Starts true and survives only if every cell reads -2,-2. One cell with other numbers makes
    // it false for good.
    absent = true;
    board::clearGrid(grid);
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r) {
            const std::string key = "card[" + std::to_string(c) + "][" + std::to_string(r) + "]";
            int x = 0, y = 0;
            // Both numbers must be read: "3,7" gives x 3 and y 7, while "3" fills only x, returns
            // 1 and fails the file.
            if (!saved.count(key) || std::sscanf(saved[key].asString().c_str(), "%d,%d", &x, &y) != 2) {
                why = key + " missing or unreadable";
                return false;
            }
            grid[c][r] = eng::Vec2(static_cast<float>(x), static_cast<float>(y));
            absent = absent && x == -2 && y == -2;
        }
    // A grid wholly of -2,-2 holds no cards to check, so it passes as whole with absent set. The
    // caller must look at absent before it treats the grid as a game.
    if (!absent && board::checkBoard(grid) != board::BoardFault::None) {
        why = board::boardFaultText(board::checkBoard(grid));
        return false;
    }
    return true;
}

// The planned game of the seed's deal, as a script file, and how long a whole run of it takes.
struct Play {
    std::string script;
    // Real time from spawn to exit, so program start is included. It stays 0 if the setup stops
    // before the timed run.
    double seconds = 0;
    int moves = 0;
};

// The parameter is the shard number, which seeds that shard's kill moments. The folder and the
// plan are static: made once before the first shard of a process and shared by those that follow.
class KillTrial : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new vtest::TempFolder("kill");
        play_ = new Play;
        const std::string events = folder_->file("deal.jsonl");
        // This run supplies the board to plan from. Later runs repeat the seed on an empty data
        // folder, so they get the same deal and the planned lines fit it.
        const e2e::RunResult deal =
            e2e::runVarnel({"--headless", "--start", "classic", "--seed", kSeed, "--data-dir", folder_->file("deal"),
                            "--script", folder_->write("deal.txt", "wait 3.5\ndump\n"), "--events", events});
        ASSERT_EQ(deal.status, 0) << deal.err;
        const std::vector<Json::Value> dumps = e2e::eventsOf(e2e::readEvents(events), "dump");
        ASSERT_EQ(dumps.size(), 1u);
        board::Grid dealt;
        ASSERT_TRUE(e2e::boardOf(dumps[0], dealt));
        const planned::Game game = planned::scriptFor(dealt);
        ASSERT_TRUE(game.solved);
        // The same wait as in the deal run, so the first planned line meets the board in the state
        // it was dumped in.
        std::string text = "wait 3.5\n";
        for (const std::string& line : game.lines)
            text += line + "\n";
        play_->script = folder_->write("play.txt", text);
        play_->moves = game.playerMoves;
        // One whole run, to spread the kills over the time a run takes.
        const auto start = Clock::now();
        // args() reads play_->script, so the script must be written before this. The data folder
        // is a new one, as a save found there would be resumed instead of dealt.
        const e2e::RunResult whole = e2e::runVarnel(args(folder_->file("whole")));
        play_->seconds = std::chrono::duration<double>(Clock::now() - start).count();
        ASSERT_EQ(whole.status, 0) << whole.err;
    }
    static void TearDownTestSuite()
    {
        delete play_;
        delete folder_;
    }
    static std::vector<std::string> args(const std::string& data)
    {
        return {"--headless", "--start", "classic", "--seed", kSeed, "--data-dir", data, "--script", play_->script};
    }

    static vtest::TempFolder* folder_;
    static Play* play_;
};

vtest::TempFolder* KillTrial::folder_ = nullptr;
Play* KillTrial::play_ = nullptr;

} // namespace

// Each trial starts the planned game, kills it after a random time, reads the save the kill left,
// then starts the program again on the same data folder and compares the board it shows with that
// save.
TEST_P(KillTrial, AProgramKilledAtRandomMomentsOfPlayLeavesAWholeSavedGameThatResumes)
{
    ASSERT_GT(play_->seconds, 0);
    // A fixed seed per shard, 1 for shard 0, 7920 for shard 1, 15839 for shard 2, so shards draw
    // different moments. The fractions repeat between runs, but the times scale with the measured
    // length.
    std::mt19937 rng(static_cast<unsigned>(GetParam()) * 7919u + 1u);
    // For a run of 2 seconds the kills fall between 0.1 and 2 seconds. A late one may find the
    // program already finished, so the number killed is reported and not asserted.
    std::uniform_real_distribution<double> moment(0.05 * play_->seconds, play_->seconds);
    int killedMidWrite = 0, killed = 0;
    for (int trial = 0; trial < kTrialsPerShard; ++trial) {
        const double at = moment(rng);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", killed after " + std::to_string(at * 1e3) + " ms");
        vtest::TempFolder dir("trial");
        const std::string data = dir.file("data"), save = data + "/SaveNowGame.plist";
        const int pid = e2e::spawnVarnel(args(data));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        killed += e2e::killVarnel(pid);
        // Counted before the resume run, whose start removes such files. A leftover here means
        // that the kill interrupted a write.
        for (const std::string& name : entriesOf(data))
            killedMidWrite += eng::Files::isTemporaryName(name);

        board::Grid saved;
        // No save at all is a valid outcome: the kill can come before the first one is written.
        // The next start must then deal a new game.
        bool absent = false, haveSave = std::filesystem::exists(save);
        std::string why;
        if (haveSave) {
            // Read now, because the resume run uses the same folder and may write this file again.
            ASSERT_TRUE(readSavedBoard(save, saved, absent, why)) << why;
        }

        const std::string events = dir.file("resume.jsonl");
        // Seed 9 differs from the seed of the killed game, so the board shown has to come from the
        // save and not from dealing the same seed again.
        const e2e::RunResult resume =
            e2e::runVarnel({"--headless", "--start", "classic", "--seed", "9", "--data-dir", data, "--script",
                            dir.write("resume.txt", "wait 3.5\ndump\n"), "--events", events});
        ASSERT_EQ(resume.status, 0) << resume.err;
        const std::vector<Json::Value> seen = e2e::readEvents(events);
        const bool resumed = haveSave && !absent;
        EXPECT_EQ(hostMessages(seen, 81), resumed ? 0 : 1)
            << (resumed ? "the saved game was dealt afresh" : "no game to resume, yet no new deal");
        const std::vector<Json::Value> dumps = e2e::eventsOf(seen, "dump");
        ASSERT_EQ(dumps.size(), 1u);
        board::Grid shown;
        ASSERT_TRUE(e2e::boardOf(dumps[0], shown));
        if (resumed) {
            EXPECT_TRUE(e2e::sameBoard(shown, saved)) << "the resumed board is not the saved one";
        }
        for (const std::string& name : entriesOf(data))
            EXPECT_FALSE(eng::Files::isTemporaryName(name)) << name << " left after the next start";
    }
    std::printf("shard %d: %d of %d runs killed while playing (%d moves planned), %d mid-write\n", GetParam(), killed,
                kTrialsPerShard, play_->moves, killedMidWrite);
}

// Range excludes its end, so the shards are 0 to 4, named shard0 to shard4.
INSTANTIATE_TEST_SUITE_P(Shards, KillTrial, ::testing::Range(0, kShards),
                         [](const auto& info) { return "shard" + std::to_string(info.param); });

TEST(DataFolder, TemporaryFilesOfAnInterruptedSaveGoAtStartAndNothingElse)
{
    vtest::TempFolder dir("leftovers");
    const std::string data = dir.file("data");
    std::filesystem::create_directories(data);
    dir.write("data/.SaveNowGame.plist.tmpAb12Cd", "half a save");
    dir.write("data/.etcGameData.plist.tmp0x9Zq1", "");
    // Two near misses that must survive: this one ends in .tmp but has no leading dot, and .hidden
    // has the dot but no .tmp part.
    dir.write("data/notes.tmp", "the player's own");
    dir.write("data/.hidden", "kept");
    const e2e::RunResult r =
        e2e::runVarnel({"--headless", "--start", "classic", "--seed", "1", "--data-dir", data, "--quit-after", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> left = entriesOf(data);
    const auto has = [&](const char* name) { return std::find(left.begin(), left.end(), name) != left.end(); };
    EXPECT_FALSE(has(".SaveNowGame.plist.tmpAb12Cd"));
    EXPECT_FALSE(has(".etcGameData.plist.tmp0x9Zq1"));
    EXPECT_TRUE(has("notes.tmp"));
    EXPECT_TRUE(has(".hidden"));
}

TEST(DataFolder, AFolderThatCannotBeWrittenIsSaidOnceAtStartNotAtEverySave)
{
    vtest::TempFolder dir("unusable");
    // A regular file in the middle of the path makes creating the folder fail for any user, root
    // included, which removing write permission would not.
    const std::string blocker = dir.write("blocker", "a file where the folder should be");
    std::string script = "wait 3.5\n";
    // The taps go along one row, at x 30, 90 and so on up to 330, each followed by a wait before
    // the next.
    for (int i = 0; i < 6; ++i) // taps on last cards: each that moves one saves
        script += "tap " + std::to_string(60 * i + 30) + " 330\nwait 0.6\n";
    const e2e::RunResult r = e2e::runVarnel({"--headless", "--start", "classic", "--seed", "1", "--data-dir",
                                             blocker + "/data", "--script", dir.write("s.txt", script)});
    ASSERT_EQ(r.status, 0) << r.err;
    int told = 0, other = 0;
    for (const std::string& line : r.errLines()) {
        // Tested first, so a line holding both phrases counts as the one notice. Another line with
        // "cannot" would be a complaint from a later save.
        if (line.find("progress will not be kept") != std::string::npos)
            ++told;
        else if (line.find("cannot") != std::string::npos)
            ++other;
    }
    EXPECT_EQ(told, 1) << r.err;
    EXPECT_EQ(other, 0) << r.err;
}

TEST(DataFolder, ARelativeDataFolderKeepsTheGameAcrossRunsFromAnotherWorkingDirectory)
{
    vtest::TempFolder dir("relative");
    const std::string work = dir.file("work");
    std::filesystem::create_directories(work);
    // The assets named relative to that working directory too.
    const std::string assets = std::filesystem::relative(VARNEL_DEFAULT_ASSETS, work).string();
    // std::filesystem::relative returns an empty path when there is no relative form, so this must
    // hold before the first character is looked at.
    ASSERT_FALSE(assets.empty());
    ASSERT_NE(assets[0], '/');
    std::string play = "wait 3.5\n";
    for (int i = 0; i < 4; ++i)
        play += "tap " + std::to_string(60 * i + 30) + " 330\nwait 0.6\n";
    // Dumped after the last tap's wait, so this is the board the second run has to show.
    play += "dump\n";
    // The name given as events serves both files: "first" makes first.txt for the script and
    // first.jsonl for the events. Both runs share the working directory, so "saves" means the same
    // folder each time.
    const auto run = [&](const std::string& script, const std::string& events) {
        return e2e::runVarnelIn(work, {"--headless", "--start", "classic", "--seed", "1", "--data-dir", "saves",
                                       "--assets", assets, "--script", dir.write(events + ".txt", script), "--events",
                                       dir.file(events + ".jsonl")});
    };

    const e2e::RunResult first = run(play, "first");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string save = work + "/saves/SaveNowGame.plist";
    ASSERT_TRUE(std::filesystem::exists(save)) << "the game was not saved under the working directory";
    const std::vector<Json::Value> played = e2e::readEvents(dir.file("first.jsonl"));
    EXPECT_EQ(hostMessages(played, 81), 1);
    const std::vector<Json::Value> playedDumps = e2e::eventsOf(played, "dump");
    ASSERT_EQ(playedDumps.size(), 1u);
    board::Grid left;
    ASSERT_TRUE(e2e::boardOf(playedDumps[0], left));

    const e2e::RunResult second = run("wait 3.5\ndump\n", "second");
    ASSERT_EQ(second.status, 0) << second.err;
    const std::vector<Json::Value> seen = e2e::readEvents(dir.file("second.jsonl"));
    // Both runs use seed 1, so a new deal could resemble the old game. The missing message 81 is
    // what proves a resume.
    EXPECT_EQ(hostMessages(seen, 81), 0) << "the saved game was not found: a new deal was made";
    const std::vector<Json::Value> dumps = e2e::eventsOf(seen, "dump");
    ASSERT_EQ(dumps.size(), 1u);
    board::Grid shown;
    ASSERT_TRUE(e2e::boardOf(dumps[0], shown));
    EXPECT_TRUE(e2e::sameBoard(shown, left)) << "the resumed board is not the one left";
}
