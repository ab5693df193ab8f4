// The built program plays one whole classic game in a conversation: the board is read from
// a dump, the solver plans the game with the game's own rules, and each planned move is sent
// as a drag; a dump after every move must show the board the plan predicts, and at the end
// every card lies on its home cell and the win reached the host and the statistics file.
#include <gtest/gtest.h>
#include <random>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "DumpBoard.h"
#include "DumpNodes.h"
#include "RunVarnel.h"
#include "TouchTargets.h"
#include "progress/SpokenWords.h"
#include "support/TempFolder.h"

namespace {

using e2e::boardOf;
using e2e::CardNode;
using e2e::dragLine;
using e2e::plistString;
using e2e::Point;
using e2e::readFile;
using e2e::sameBoard;
using e2e::slotCentre;

// The words a planned move says for a screen reader (in English, the run's language).
std::string spokenMove(const board::Grid& before, const solver::Move& m)
{
    const board::CardAt card = board::cardAt(before, m.fromColumn, m.fromRow);
    switch (m.kind) {
    case solver::MoveKind::ToReserveCell:
        return spoken::toFreeCell(card.suit, card.number, 0);
    case solver::MoveKind::ToHomeCell:
        return spoken::toHome(card.suit, card.number, 0);
    default:
        return spoken::toColumn(card.suit, card.number, m.toColumn, 0);
    }
}

std::vector<std::string> saidSince(const std::vector<Json::Value>& seen, std::size_t from)
{
    std::vector<std::string> said;
    for (std::size_t i = from; i < seen.size(); ++i)
        if (seen[i]["ev"].asString() == "say")
            said.push_back(seen[i]["text"].asString());
    return said;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A deal the solver plans well within its limit (the board is read from the dump).
constexpr const char* kSeed = "2";
constexpr int kNodeLimit = 5000;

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
    EXPECT_EQ(saidSince(seen, 0), std::vector<std::string>{"Classic game"});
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
    std::size_t beforeResult = 0;
    for (std::size_t i = 0; i < plan.moves.size(); ++i) {
        const solver::Move& m = plan.moves[i];
        board::Grid predicted;
        for (int col = 0; col < board::kColumns; ++col)
            for (int r = 0; r < board::kRows; ++r)
                predicted[col][r] = grid[col][r];
        const int autoMoves = solver::applyMove(predicted, m);
        cardMoves += m.count + autoMoves;
        const std::size_t sent = seen.size();
        const std::string words = spokenMove(grid, m);
        c.send(dragLine(m));
        // A drop lands in 0.05 s; each automatic move follows 0.21 s after the one before.
        c.send("wait " + std::to_string(0.5 + 0.25 * autoMoves));
        c.send("dump");
        const Json::Value after = c.readUntil("dump", &seen);
        ASSERT_TRUE(after.isObject()) << "move " << i;
        ASSERT_TRUE(boardOf(after, grid)) << "move " << i;
        ASSERT_TRUE(sameBoard(grid, predicted)) << "move " << i << ": " << m.text();
        // Said: the move (its top card and where it went), then each card that went home by itself.
        // The last move's cascade may be followed by the result's line, checked below.
        const std::vector<std::string> said = saidSince(seen, sent);
        const std::size_t moveLines = 1 + autoMoves;
        const bool last = i + 1 == plan.moves.size();
        ASSERT_TRUE(said.size() == moveLines || (last && said.size() == moveLines + 1))
            << "move " << i << ": " << m.text() << ", " << said.size() << " lines";
        EXPECT_EQ(said[0], words) << "move " << i << ": " << m.text();
        for (std::size_t k = 1; k < moveLines; ++k)
            EXPECT_TRUE(endsWith(said[k], " home")) << said[k];
        beforeResult = sent;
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
    // The game ends in the classic result: its time, the best time that time became, the wins,
    // the losses and the rate.
    const Json::Value result = e2e::firstOfType(last["root"], "ResultLayer");
    ASSERT_TRUE(result.isObject()) << "no result overlay after the win";
    // The result's buttons take a finger as every other screen's (touch_targets_e2e_test.cpp).
    EXPECT_GE(e2e::buttonCount(result), 3);
    for (const std::string& fault : e2e::touchTargetFaults(last["root"]))
        ADD_FAILURE() << "result: " << fault;
    const std::vector<std::string> digits = e2e::textsOf(result, "LabelAtlas");
    ASSERT_EQ(digits.size(), 3u);
    const int seconds = std::stoi(digits[0]) * 3600 + std::stoi(digits[1]) * 60 + std::stoi(digits[2]);
    EXPECT_GT(seconds, 0);
    const std::string played = digits[0] + ":" + digits[1] + ":" + digits[2];
    const std::vector<std::string> saidAtTheEnd = saidSince(seen, beforeResult);
    ASSERT_FALSE(saidAtTheEnd.empty());
    EXPECT_EQ(saidAtTheEnd.back(), spoken::won(seconds, 0));
    EXPECT_EQ(e2e::textsOf(result, "Label"),
              (std::vector<std::string>{"Best Time", played, "Win", "1", "Lose", "0", "Wining rate", "100%",
                                        "Deal #" + std::to_string(std::mt19937(std::stoul(kSeed))())}));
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
    EXPECT_EQ(plistString(stats, "SaveKind_BestTime"), std::to_string(seconds)) << stats;
    EXPECT_EQ(plistString(stats, "SaveKind_LoseCount"), "") << stats;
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

    // A restart reads the statistics back; a game abandoned there by the pause overlay's new
    // game counts one loss, and the win and the best time stay.
    e2e::Conversation abandon({"--headless", "--start", "classic", "--seed", "4", "--lang", "0", "--data-dir",
                               dir.file("data"), "--script", "-", "--events", "-"});
    ASSERT_TRUE(abandon.started());
    abandon.send("wait 3.5");
    abandon.send("key p");
    abandon.send("dump");
    const Json::Value paused = abandon.readUntil("dump");
    const Json::Value pause = e2e::firstOfType(paused["root"], "PauseLayer");
    ASSERT_TRUE(pause.isObject()) << "the pause key opens the pause overlay";
    const Json::Value newGame = e2e::firstWithFile(pause, "MenuItem", "language/popup_button_newgame_0.png");
    ASSERT_TRUE(newGame.isObject());
    abandon.send(e2e::tapLine(newGame));
    abandon.send("wait 3.5");
    abandon.send("dump");
    const Json::Value redealt = abandon.readUntil("dump");
    EXPECT_FALSE(e2e::firstOfType(redealt["root"], "PauseLayer").isObject());
    ASSERT_TRUE(boardOf(redealt, grid)) << "a new deal of 52 cards";
    abandon.closeInput();
    EXPECT_TRUE(abandon.readUntil("end").isObject());
    EXPECT_EQ(abandon.wait(), 0);
    const std::string after = readFile(dir.file("data") + "/etcGameData.plist");
    EXPECT_EQ(plistString(after, "SaveKind_LoseCount"), "1") << after;
    EXPECT_EQ(plistString(after, "SaveKind_WinCount"), "1") << after;
    EXPECT_EQ(plistString(after, "SaveKind_BestTime"), std::to_string(seconds)) << after;
}
