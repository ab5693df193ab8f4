// A deal asked for by number through the real program: `--deal N` deals exactly the board of
// number N, names it in the log, and keeps it in the saved game; the next run resumes it.
#include <gtest/gtest.h>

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
