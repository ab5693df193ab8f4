// A deal asked for by number through the real program: `--deal N` deals exactly the board of
// number N, names it in the log, and keeps it in the saved game; the next run resumes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DumpBoard.h"
#include "RunVarnel.h"
#include "game/board/BoardDeal.h"
#include "support/TempFolder.h"

using namespace e2e;
using vtest::TempFolder;

namespace {

void numberedBoard(board::DealNumber number, board::Grid& grid)
{
    board::clearGrid(grid);
    board::Deck deck;
    board::dealClassicNumber(grid, deck, number);
}

} // namespace

TEST(DealNumberE2E, DealOptionDealsThatNumbersBoardAndTheSaveKeepsIt)
{
    TempFolder dir{"e2e"};
    for (const unsigned number : {3u, 4000000000u}) {
        const std::string events = dir.file("events.jsonl");
        RunResult r =
            runVarnel({"--headless", "--deal", std::to_string(number), "--seed", "9", "--data-dir", dir.file("data"),
                       "--script", dir.write("script.txt", "wait 3.2\ndump\n"), "--events", events});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("deal #" + std::to_string(number)), std::string::npos) << r.err;
        const auto dumps = eventsOf(readEvents(events), "dump");
        ASSERT_EQ(dumps.size(), 1u);
        board::Grid dealt;
        ASSERT_TRUE(boardOf(dumps[0], dealt));
        board::Grid expected;
        numberedBoard(number, expected);
        EXPECT_TRUE(sameBoard(dealt, expected)) << "deal " << number;
        EXPECT_EQ(plistString(readFile(dir.file("data") + "/SaveNowGame.plist"), "dealnumber"), std::to_string(number));
    }
}

// The window backend deals a number as the headless one does: both runs save the dealt board.
TEST(DealNumberE2E, TheWindowDealsTheSameBoardAsHeadless)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (the Debian package xvfb): no window to run";
    TempFolder dir{"e2e"};
    const std::string number = "2718281828";
    RunResult headless =
        runVarnel({"--headless", "--deal", number, "--data-dir", dir.file("headless"), "--quit-after", "5"});
    ASSERT_EQ(headless.status, 0) << headless.err;
    // Under the address sanitizer the display's own libraries (D-Bus, X) keep allocations to the
    // end, which its leak check would count against the run.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string sanitizer = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
    const std::string window = sanitizer + "xvfb-run -a -s '-screen 0 640x900x24' " + std::string(VARNEL_BINARY) +
                               " --deal " + number + " --data-dir " + dir.file("window") + " --quit-after 5 >" +
                               dir.file("window.log") + " 2>&1";
    ASSERT_EQ(std::system(window.c_str()), 0) << readFile(dir.file("window.log"));

    const std::string a = readFile(dir.file("headless") + "/SaveNowGame.plist");
    const std::string b = readFile(dir.file("window") + "/SaveNowGame.plist");
    ASSERT_EQ(plistString(a, "dealnumber"), number);
    EXPECT_EQ(plistString(b, "dealnumber"), number);
    int cards = 0;
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r) {
            const std::string key = "card[" + std::to_string(c) + "][" + std::to_string(r) + "]";
            EXPECT_EQ(plistString(b, key), plistString(a, key)) << key;
            cards += plistString(a, key) != "-1,-1";
        }
    EXPECT_EQ(cards, board::kCards);
    EXPECT_NE(readFile(dir.file("window.log")).find("deal #" + number), std::string::npos);
}
