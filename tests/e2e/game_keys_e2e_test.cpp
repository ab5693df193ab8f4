// The built program won with keys only: the solver plans the game from a dump and each move is
// sent as the focus keys that make it (digits, Up, Enter); no touch reaches the program. A
// classic game ends with every card home and the classic result; a stage game with its result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DumpBoard.h"
#include "DumpNodes.h"
#include "RunVarnel.h"
#include "support/OverlayAssets.h"
#include "support/PlannedGame.h"
#include "support/TempFolder.h"

namespace {

// Plays `game` line by line and reads the dump after it (2 s later, when the result shows).
Json::Value playAndDump(e2e::Conversation& c, const planned::Game& game, std::vector<Json::Value>& seen)
{
    for (const std::string& line : game.lines) {
        EXPECT_TRUE(line.rfind("key ", 0) == 0 || line.rfind("wait ", 0) == 0) << line;
        c.send(line);
    }
    c.send("wait 2.5");
    c.send("dump");
    return c.readUntil("dump", &seen);
}

// The dealt cards of a dump (undealt ones, at the deck, and tagged copies left out).
void dealtBoardOf(const Json::Value& dump, board::Grid& grid)
{
    std::vector<e2e::CardNode> all;
    e2e::collectCards(dump["root"], all);
    board::clearGrid(grid);
    for (const e2e::CardNode& k : all) {
        const int c = k.user / 100, r = k.user % 100;
        if (k.tag != -1 || k.user < 0 || !board::isSlotInGrid(c, r))
            continue;
        if (board::isHomeCell(c, r) && board::homeTop(grid, c - board::kFirstHomeColumn) > k.number)
            continue;
        board::setSlot(grid, c, r, k.suit, k.number);
    }
}

int pickUpSounds(const std::vector<Json::Value>& seen)
{
    int n = 0;
    for (const Json::Value& e : seen)
        n += e["ev"].asString() == "sound" && e["file"].asString() == "sound/07.ogg";
    return n;
}

} // namespace

TEST(GameKeysE2E, AClassicGameIsWonWithKeysOnly)
{
    vtest::TempFolder dir("e2e");
    e2e::Conversation c({"--headless", "--start", "classic", "--seed", "2", "--data-dir", dir.file("data"), "--script",
                         "-", "--events", "-"});
    ASSERT_TRUE(c.started());
    std::vector<Json::Value> seen;
    c.send("wait 3.5");
    c.send("dump");
    const Json::Value dealt = c.readUntil("dump", &seen);
    board::Grid grid;
    ASSERT_TRUE(e2e::boardOf(dealt, grid)) << "the dump does not show 52 dealt cards";
    const planned::Game game = planned::keyScriptFor(grid, solver::allKings());
    ASSERT_TRUE(game.solved) << "no plan a press can make for seed 2";
    // The game goes through the cells (Up) and shortens pick-ups (Enter twice on one run).
    int ups = 0, shortened = 0;
    for (std::size_t i = 0; i < game.lines.size(); ++i) {
        ups += game.lines[i] == "key up";
        shortened += i > 0 && game.lines[i] == "key enter" && game.lines[i - 1] == "key enter";
    }
    EXPECT_GT(ups, 0);
    EXPECT_GT(shortened, 0);

    const Json::Value last = playAndDump(c, game, seen);
    ASSERT_TRUE(last.isObject());
    std::vector<e2e::CardNode> cards;
    ASSERT_TRUE(e2e::boardOf(last, grid, &cards));
    for (const e2e::CardNode& k : cards)
        EXPECT_EQ(k.user, (board::kFirstHomeColumn + k.suit) * 100) << k.suit << ":" << k.number;
    EXPECT_TRUE(e2e::firstOfType(last["root"], "ResultLayer").isObject()) << "no result overlay after the win";
    c.closeInput();
    EXPECT_TRUE(c.readUntil("end", &seen).isObject());
    EXPECT_EQ(c.wait(), 0);
    // One pick-up a move: every press took what the plan moved, or a drop would have failed.
    EXPECT_EQ(pickUpSounds(seen), game.playerMoves);
}

TEST(GameKeysE2E, AStageGameIsWonWithKeysOnly)
{
    // Eight cards in column 0, the king of suit 0 the target; the rest home.
    constexpr const char* kStages = "8,0,0,0,0,0,0,0,12,-1,-1,-1,11,5,12,12,\n";
    vtest::TempFolder dir("e2e");
    vtest::OverlayAssets assets(VARNEL_ASSETS, kStages);
    e2e::Conversation c({"--headless", "--start", "stage:1", "--seed", "5", "--assets", assets.path(), "--data-dir",
                         dir.file("data"), "--script", "-", "--events", "-"});
    ASSERT_TRUE(c.started());
    std::vector<Json::Value> seen;
    c.send("wait 3");
    c.send("dump");
    const Json::Value dealt = c.readUntil("dump", &seen);
    ASSERT_TRUE(dealt.isObject());
    EXPECT_FALSE(e2e::firstOfType(dealt["root"], "ResultLayer").isObject());
    board::Grid grid;
    dealtBoardOf(dealt, grid);
    ASSERT_EQ(board::lastRowOfColumn(grid, 0), 8);
    const planned::Game game = planned::keyScriptFor(grid, {12, -1, -1, -1});
    ASSERT_TRUE(game.solved);
    ASSERT_GT(game.playerMoves, 0);

    const Json::Value last = playAndDump(c, game, seen);
    ASSERT_TRUE(last.isObject());
    EXPECT_TRUE(e2e::firstOfType(last["root"], "ResultLayer").isObject()) << "the stage result never showed";
    c.closeInput();
    EXPECT_TRUE(c.readUntil("end", &seen).isObject());
    EXPECT_EQ(c.wait(), 0);
    EXPECT_EQ(pickUpSounds(seen), game.playerMoves);
}
