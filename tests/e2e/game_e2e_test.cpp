// The built program plays a classic game: the deal as a dump shows it, a drag that moves
// a card, and a classic game that is there again in the next run.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "DumpBoard.h"
#include "RunVarnel.h"
#include "support/TempFolder.h"

namespace {

using e2e::eventsOf;
using e2e::readEvents;
using e2e::runVarnel;
using vtest::TempFolder;

using Slot = e2e::Point;
using e2e::slotCentre;

// One card face as a dump shows it: its position as written in the node, and its slot packed into
// one number.
struct CardNode {
    float x, y;
    // Column times 100 plus row, so 307 is column 3, row 7. Dealt cards lie in rows from 1; row 0
    // is a cell, so 0 is the reserve cell of column 0.
    int user;
};

// Card faces ("card/card_S_N.png", S and N from 1) found in a dump, by file.
void collectCards(const Json::Value& record, std::map<std::string, CardNode>& out)
{
    // The match must start at position 0 of the file name. The map is keyed by file, so a face
    // found twice takes one entry and a size of 52 means 52 different faces.
    const std::string file = record["file"].asString();
    if (record["type"].asString() == "Sprite" && file.rfind("card/card_", 0) == 0 && file != "card/card_0_0.png")
        out[file] = CardNode{record["pos"][0].asFloat(), record["pos"][1].asFloat(), record["user"].asInt()};
    // The position is taken as it stands, without adding the parents' positions, and is compared
    // directly with slotCentre.
    for (const Json::Value& c : record["children"])
        collectCards(c, out);
}

// Runs the program headless with a fixed seed and hands back its events. The temporary folder
// lasts for one test, so runs within a test share saved games while separate tests do not.
class GameE2E : public ::testing::Test {
protected:
    // The same data folder is passed on each call, which is what lets a second run resume the
    // first.
    std::vector<Json::Value> run(const std::string& script, const std::string& start = "classic",
                                 const std::string& language = "0")
    {
        const std::string events = dir.file("events.jsonl");
        e2e::RunResult r =
            runVarnel({"--headless", "--start", start, "--seed", "1", "--data-dir", dir.file("data"), "--lang",
                       language, "--script", dir.write("script.txt", script), "--events", events});
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(r.status, 0) << r.err;
        return readEvents(events);
    }
    TempFolder dir{"e2e"};
};

TEST_F(GameE2E, AfterTheDealTheDumpShows52CardsAtTheirSlots)
{
    auto events = run("wait 3.2\ndump\n");
    auto scenes = eventsOf(events, "scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["type"].asString(), "VarnelGameScene");
    auto dumps = eventsOf(events, "dump");
    ASSERT_EQ(dumps.size(), 1u);
    std::map<std::string, CardNode> cards;
    collectCards(dumps[0]["root"], cards);
    ASSERT_EQ(cards.size(), 52u);
    int perColumn[8] = {};
    for (const auto& [file, card] : cards) {
        // Checked before the division: a negative number would give a negative index into
        // perColumn.
        ASSERT_GE(card.user, 1) << file;
        const int column = card.user / 100, row = card.user % 100;
        ASSERT_GE(row, 1) << file;
        ++perColumn[column];
        const Slot s = slotCentre(column, row);
        EXPECT_NEAR(card.x, s.x, 1e-3) << file;
        EXPECT_NEAR(card.y, s.y, 1e-3) << file;
    }
    // Four columns of seven and four of six: 28 + 24 = 52.
    const int expected[8] = {7, 7, 7, 7, 6, 6, 6, 6};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(perColumn[c], expected[c]) << c;
    // One sound for each card dealt, and no other sound by the time of the dump.
    EXPECT_EQ(eventsOf(events, "sound").size(), 52u);
    int n81 = 0;
    // Message 81 announces a new classic deal. The method is tested first, so the arguments of
    // other messages are not compared.
    for (const auto& h : eventsOf(events, "host"))
        n81 += h["method"].asString() == "doJniMessage" && h["args"][0].asInt() == 81;
    EXPECT_EQ(n81, 1);
}

TEST_F(GameE2E, DraggingTheLastCardOfColumn0ToAReserveCellMovesIt)
{
    // Column 0 is dealt seven cards, so row 7 is its last; row 0 of the same column is the reserve
    // cell.
    const Slot from = slotCentre(0, 7), to = slotCentre(0, 0);
    auto events = run("wait 3.2\ndump\ndrag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
                      std::to_string(to.x) + " " + std::to_string(to.y) + "\nwait 0.5\ndump\n");
    auto dumps = eventsOf(events, "dump");
    ASSERT_EQ(dumps.size(), 2u);
    std::map<std::string, CardNode> before, after;
    collectCards(dumps[0]["root"], before);
    collectCards(dumps[1]["root"], after);
    std::string moved;
    // The card is found by its slot, 0 * 100 + 7, since its face depends on the deal; the face
    // then finds it again in the second dump.
    for (const auto& [file, card] : before)
        if (card.user == 7)
            moved = file;
    // With an empty name, after[moved] would create a zeroed node, whose user of 0 would pass for
    // the reserve cell.
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(after[moved].user, 0);
    EXPECT_NEAR(after[moved].x, to.x, 1e-3);
    EXPECT_NEAR(after[moved].y, to.y, 1e-3);
    bool sawPickUp = false;
    for (const auto& s : eventsOf(events, "sound"))
        sawPickUp = sawPickUp || s["file"].asString() == "sound/07.ogg";
    EXPECT_TRUE(sawPickUp);
}

// Both runs use seed 1, so a fresh deal could look like the resumed game. The card moved
// beforehand tells them apart: it must still be in the reserve cell, and message 81 must not come
// again.
TEST_F(GameE2E, TheNextRunResumesTheClassicGameWithoutANewDeal)
{
    const Slot from = slotCentre(0, 7), to = slotCentre(0, 0);
    auto first = run("wait 3.2\ndrag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
                     std::to_string(to.x) + " " + std::to_string(to.y) + "\nwait 1\ndump\n");
    auto second = run("wait 3.2\ndump\n");
    std::map<std::string, CardNode> a, b;
    collectCards(eventsOf(first, "dump").at(0)["root"], a);
    collectCards(eventsOf(second, "dump").at(0)["root"], b);
    ASSERT_EQ(a.size(), 52u);
    for (const auto& [file, card] : a) {
        EXPECT_EQ(b[file].user, card.user) << file;
        EXPECT_NEAR(b[file].x, card.x, 1e-3) << file;
    }
    for (const auto& h : eventsOf(second, "host"))
        EXPECT_FALSE(h["method"].asString() == "doJniMessage" && h["args"][0].asInt() == 81);
}

TEST_F(GameE2E, AStageStartOutsideTheStageTableOpensTheStageSelect)
{
    // The scene event is all this test needs, so the run does not wait for a deal.
    auto events = run("wait 0.1\n", "stage:100000");
    auto scenes = eventsOf(events, "scene");
    // A single scene event shows that no game scene was opened on the way to the stage select.
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["type"].asString(), "StageSelectScene");
    for (const auto& h : eventsOf(events, "host"))
        EXPECT_FALSE(h["method"].asString() == "doJniMessage" && h["args"][0].asInt() == 81) << "no classic deal";
}

TEST_F(GameE2E, AStageStartDealsThatStage)
{
    auto events = run("wait 3.5\ndump\n", "stage:1");
    std::map<std::string, CardNode> cards;
    collectCards(eventsOf(events, "dump").at(0)["root"], cards);
    int dealt = 0;
    // Faces with a negative user are in no slot and are left out of the count.
    for (const auto& [file, card] : cards)
        dealt += card.user >= 0;
    EXPECT_EQ(dealt, 52);
    // A stage deal must not be announced as a new classic deal.
    for (const auto& h : eventsOf(events, "host"))
        EXPECT_FALSE(h["method"].asString() == "doJniMessage" && h["args"][0].asInt() == 81);
}

// What a screen reader hears: the screen, a warning, the pause; in the player's language.
TEST_F(GameE2E, TheScreenAWarningAndThePauseAreSaidInThePlayersLanguage)
{
    // The last card of column 2 dragged below the board, where nothing takes it; then the back key.
    const std::string warnAndPause = "wait 3.5\ndrag 150 381 240 250\nwait 0.5\nkey back\nwait 0.5\n";
    // The lines in said are compared as a whole, so their order and number count too.
    struct Case {
        std::string start, language, script;
        std::vector<std::string> said;
    };
    // The two classic rows share one script and differ in language alone; the stage row drags
    // nothing and so expects no warning.
    const std::vector<Case> table = {
        {"classic", "0", warnAndPause, {"Classic game", "That can not be moved.", "Paused"}},
        {"classic", "7", warnAndPause, {"Klassisches Spiel", "Das kann nicht bewegt werden.", "Pause"}},
        {"stage:1", "0", "wait 3.5\nkey back\nwait 0.5\n", {"Stage 1", "Paused"}},
    };
    for (const Case& c : table) {
        std::vector<std::string> said; // without the cards that go home by themselves
        // Cards going home depend on the deal, so their lines are dropped by the wording of either
        // language in the table.
        for (const Json::Value& e : eventsOf(run(c.script, c.start, c.language), "say"))
            if (e["text"].asString().find(" home") == std::string::npos &&
                e["text"].asString().find("nach Hause") == std::string::npos)
                said.push_back(e["text"].asString());
        EXPECT_EQ(said, c.said) << c.start << ", language " << c.language;
    }
}

} // namespace
