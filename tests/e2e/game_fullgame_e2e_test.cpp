// The built program plays one whole classic game in a conversation: the board is read from
// a dump, the solver plans the game with the game's own rules, and each planned move is sent
// as a drag; a dump after every move must show the board the plan predicts, and at the end
// every card lies on its home cell and the win reached the host and the statistics file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "DumpBoard.h"
#include "RunVarnel.h"
#include "scene/game_solver.h"
#include "support/TempFolder.h"

namespace {

using e2e::boardOf;
using e2e::CardNode;
using e2e::Point;
using e2e::sameBoard;
using e2e::slotCentre;

// A deal the solver plans well within its limit (the board is read from the dump).
constexpr const char* kSeed = "2";
constexpr int kNodeLimit = 5000;

std::string dragLine(const solver::Move& m)
{
    // Grab the card above its centre, where the cards below it do not cover it, and let its
    // centre come to rest on the target slot.
    const Point from = slotCentre(m.fromColumn, m.fromRow), to = slotCentre(m.toColumn, m.toRow);
    return "drag " + std::to_string(from.x) + " " + std::to_string(from.y + 30) + " " + std::to_string(to.x) + " " +
           std::to_string(to.y + 30);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The string value stored under a key of a flat property list, or "" when missing.
std::string plistString(const std::string& xml, const std::string& key)
{
    const std::size_t k = xml.find("<key>" + key + "</key>");
    if (k == std::string::npos)
        return "";
    const std::size_t open = xml.find("<string>", k), close = xml.find("</string>", k);
    if (open == std::string::npos || close == std::string::npos || close < open)
        return "";
    return xml.substr(open + 8, close - open - 8);
}

} // namespace

TEST(GameFullGameE2E, APlannedClassicGameSentAsDragsIsWonThroughTheRealProgram)
{
    vtest::TempFolder dir("e2e");
    e2e::Conversation c({"--headless", "--start", "classic", "--seed", kSeed, "--data-dir", dir.file("data"),
                         "--script", "-", "--events", "-"});
    ASSERT_TRUE(c.started());
    std::vector<Json::Value> seen;
    c.send("wait 3.5");
    c.send("dump");
    const Json::Value dealt = c.readUntil("dump", &seen);
    ASSERT_TRUE(dealt.isObject());
    board::Grid grid;
    std::vector<CardNode> cards;
    ASSERT_TRUE(boardOf(dealt, grid, &cards)) << "the dump does not show 52 dealt cards";
    ASSERT_EQ(board::checkBoard(grid), board::BoardFault::None);
    for (const CardNode& k : cards) {
        const Point p = slotCentre(k.user / 100, k.user % 100);
        ASSERT_NEAR(k.x, p.x, 1e-3) << k.suit << ":" << k.number;
        ASSERT_NEAR(k.y, p.y, 1e-3) << k.suit << ":" << k.number;
    }

    const solver::Plan plan = solver::solve(grid, solver::allKings(), kNodeLimit);
    ASSERT_TRUE(plan.solved) << "no plan within " << kNodeLimit << " boards for seed " << kSeed;
    int cardMoves = 0;
    for (std::size_t i = 0; i < plan.moves.size(); ++i) {
        const solver::Move& m = plan.moves[i];
        board::Grid predicted;
        for (int col = 0; col < board::kColumns; ++col)
            for (int r = 0; r < board::kRows; ++r)
                predicted[col][r] = grid[col][r];
        const int autoMoves = solver::applyMove(predicted, m);
        cardMoves += m.count + autoMoves;
        c.send(dragLine(m));
        // A drop lands in 0.05 s; each automatic move follows 0.21 s after the one before.
        c.send("wait " + std::to_string(0.5 + 0.25 * autoMoves));
        c.send("dump");
        const Json::Value after = c.readUntil("dump", &seen);
        ASSERT_TRUE(after.isObject()) << "move " << i;
        ASSERT_TRUE(boardOf(after, grid)) << "move " << i;
        ASSERT_TRUE(sameBoard(grid, predicted)) << "move " << i << ": " << m.text();
    }

    c.send("wait 2");
    c.send("dump");
    const Json::Value last = c.readUntil("dump", &seen);
    ASSERT_TRUE(last.isObject());
    std::vector<CardNode> finalCards;
    ASSERT_TRUE(boardOf(last, grid, &finalCards));
    for (const CardNode& k : finalCards) {
        EXPECT_EQ(k.user, (board::kFirstHomeColumn + k.suit) * 100) << k.suit << ":" << k.number;
        const Point home = slotCentre(board::kFirstHomeColumn + k.suit, 0);
        EXPECT_NEAR(k.x, home.x, 1e-3);
        EXPECT_NEAR(k.y, home.y, 1e-3);
    }
    c.closeInput();
    EXPECT_TRUE(c.readUntil("end", &seen).isObject());
    EXPECT_EQ(c.wait(), 0);

    // The sounds: 52 cards dealt, then one pick-up per move and one card sound per card moved.
    int pickUps = 0, cardSounds = 0, winMessages = 0, newDeals = 0;
    for (const Json::Value& e : seen) {
        if (e["ev"].asString() == "sound") {
            pickUps += e["file"].asString() == "sound/07.ogg";
            cardSounds += e["file"].asString() == "sound/06.ogg";
        }
        if (e["ev"].asString() == "host" && e["method"].asString() == "doJniMessageInt" &&
            e["args"][0].asInt() == 106) {
            ++winMessages;
            EXPECT_EQ(e["args"][1].asInt(), 1) << "total classic wins";
        }
        newDeals +=
            e["ev"].asString() == "host" && e["method"].asString() == "doJniMessage" && e["args"][0].asInt() == 81;
    }
    EXPECT_EQ(pickUps, static_cast<int>(plan.moves.size()));
    EXPECT_EQ(cardSounds, board::kCards + cardMoves);
    EXPECT_EQ(winMessages, 1);
    EXPECT_EQ(newDeals, 1);

    // The win is in the statistics file, and the next run has no game to resume: it deals
    // afresh (the new-deal message) instead of showing the won board.
    const std::string stats = readFile(dir.file("data") + "/etcGameData.plist");
    EXPECT_EQ(plistString(stats, "SaveKind_WinCount"), "1") << stats;
    const std::string events = dir.file("next.jsonl");
    const e2e::RunResult next =
        e2e::runVarnel({"--headless", "--start", "classic", "--seed", "3", "--data-dir", dir.file("data"), "--script",
                        dir.write("next.txt", "wait 3.5\ndump\n"), "--events", events});
    ASSERT_EQ(next.status, 0) << next.err;
    const std::vector<Json::Value> again = e2e::readEvents(events);
    int nextDeals = 0;
    for (const Json::Value& h : e2e::eventsOf(again, "host"))
        nextDeals += h["method"].asString() == "doJniMessage" && h["args"][0].asInt() == 81;
    EXPECT_EQ(nextDeals, 1);
    const std::vector<Json::Value> dumps = e2e::eventsOf(again, "dump");
    ASSERT_EQ(dumps.size(), 1u);
    std::vector<CardNode> dealtAgain;
    ASSERT_TRUE(boardOf(dumps[0], grid, &dealtAgain));
    for (const CardNode& k : dealtAgain)
        EXPECT_GE(k.user % 100, 1) << "a card of the new deal lies in a column";
}
