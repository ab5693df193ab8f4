// The built program plays stages of a short stage file of its own in a conversation: the
// client digs the target card out of the one dealt column (reading the board from dumps),
// brings it home, sees the stage result, presses Next for the following stage and wins it too,
// and reads the stars back from GameResultSave.plist and, after a restart, from the stage select.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DumpBoard.h"
#include "RunVarnel.h"
#include "support/OverlayAssets.h"
#include "support/TempFolder.h"

namespace {

// Stage 1: eight cards in column 0, the king of suit 0 (the target) among them; the hearts
// from the seven up go home by themselves when free, the king only by the player's hand.
// Stage 2: the king alone. Stage 3: a faulty line. Stage 4: as stage 2.
constexpr const char* kStages = "8,0,0,0,0,0,0,0,12,-1,-1,-1,11,5,12,12,\n"
                                "1,0,0,0,0,0,0,0,12,-1,-1,-1,11,12,12,12,\n"
                                "1,2,3,\n"
                                "1,0,0,0,0,0,0,0,12,-1,-1,-1,11,12,12,12,\n";

void visit(const Json::Value& node, const std::function<void(const Json::Value&)>& f)
{
    f(node);
    for (const Json::Value& c : node["children"])
        visit(c, f);
}

std::vector<Json::Value> nodesOfType(const Json::Value& dump, const std::string& type)
{
    std::vector<Json::Value> out;
    visit(dump["root"], [&](const Json::Value& n) {
        if (n["type"].asString() == type)
            out.push_back(n);
    });
    return out;
}

int countFile(const Json::Value& root, const std::string& file)
{
    int n = 0;
    visit(root, [&](const Json::Value& x) { n += x["file"].asString() == file; });
    return n;
}

using e2e::plistString;
using e2e::Point;
using e2e::readFile;
using e2e::slotCentre;

std::string dragLine(Point from, Point to)
{
    return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
           std::to_string(to.y);
}

std::vector<Json::Value> runAndRead(const std::vector<std::string>& args, const std::string& script,
                                    vtest::TempFolder& dir, const std::string& name)
{
    std::vector<std::string> all = args;
    const std::string events = dir.file(name + ".jsonl");
    all.insert(all.end(), {"--headless", "--script", dir.write(name + ".txt", script), "--events", events});
    const e2e::RunResult r = e2e::runVarnel(all);
    EXPECT_EQ(r.status, 0) << r.err;
    return e2e::readEvents(events);
}

} // namespace

TEST(StageE2E, AScriptedClientWinsAStageNextPlaysTheFollowingOneAndTheStarsStay)
{
    vtest::TempFolder dir("e2e");
    vtest::OverlayAssets assets(VARNEL_ASSETS, kStages);
    const std::string data = dir.file("data");
    e2e::Conversation c({"--headless", "--start", "stage:1", "--seed", "5", "--assets", assets.path(), "--data-dir",
                         data, "--script", "-", "--events", "-"});
    ASSERT_TRUE(c.started());
    std::vector<Json::Value> seen;
    // Digs the king out of column 0 and brings it home; true once the stage result shows.
    auto playToTheWin = [&c, &seen]() -> bool {
        for (int turn = 0; turn < 12; ++turn) {
            c.send("dump");
            const Json::Value dump = c.readUntil("dump", &seen);
            if (!dump.isObject())
                return false;
            if (!nodesOfType(dump, "ResultLayer").empty())
                return true;
            // The last card of column 0: the king goes home, any other card to an empty column.
            // The board from the pictures' slot codes; the mission's copies (tagged) are no cards.
            std::vector<e2e::CardNode> cards;
            e2e::collectCards(dump["root"], cards);
            e2e::CardNode last{-1, -1, 0, 0, -1, -1};
            std::vector<bool> used(8, false);
            for (const e2e::CardNode& k : cards) {
                const int column = k.user / 100, row = k.user % 100;
                if (k.tag != -1 || k.user < 0 || row < 1)
                    continue;
                used[static_cast<std::size_t>(column)] = true;
                if (column == 0 && row > last.user % 100)
                    last = k;
            }
            if (last.user < 0)
                return false; // column 0 is empty before the stage is won
            Point to = slotCentre(4, 0);
            if (!(last.suit == 0 && last.number == 12)) {
                int free = 1;
                while (free < 8 && used[static_cast<std::size_t>(free)])
                    ++free;
                if (free == 8)
                    return false;
                to = slotCentre(free, 1);
            }
            c.send(dragLine(slotCentre(0, last.user % 100), to));
            c.send("wait 1.5");
        }
        return false;
    };
    c.send("wait 3");
    ASSERT_TRUE(playToTheWin()) << "the stage result never showed";

    // The stars land by 1.7 s; Enter presses Next: stage 2 deals, its king alone in column 0.
    c.send("wait 2.5");
    c.send("dump");
    const Json::Value result = c.readUntil("dump", &seen);
    const std::vector<Json::Value> overlays = nodesOfType(result, "ResultLayer");
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(countFile(overlays[0], "result/result_img_smallstarenable.png"), 3);
    c.send("key enter");
    c.send("wait 3");
    ASSERT_TRUE(playToTheWin()) << "stage 2 is won as well";
    c.send("wait 2.5");
    c.send("dump");
    const Json::Value second = c.readUntil("dump", &seen);
    bool stageTwo = false;
    visit(second["root"], [&](const Json::Value& n) {
        stageTwo = stageTwo || (n["type"].asString() == "Label" && n["text"].asString() == "2" &&
                                n["pos"][1].asFloat() > 680); // the stage plate, top left
    });
    EXPECT_TRUE(stageTwo) << "the HUD shows stage 2";
    c.closeInput();
    EXPECT_TRUE(c.readUntil("end", &seen).isObject());
    EXPECT_EQ(c.wait(), 0);

    int starSounds = 0;
    for (const Json::Value& e : seen)
        starSounds += e["ev"].asString() == "sound" && e["file"].asString() == "sound/09.ogg";
    EXPECT_EQ(starSounds, 6) << "three big stars on each result";

    const std::string results = readFile(data + "/GameResultSave.plist");
    EXPECT_EQ(plistString(results, "resultGameCount"), "2") << results;
    EXPECT_EQ(plistString(results, "stage[0]"), "3");
    EXPECT_EQ(plistString(results, "stage[1]"), "3");

    // After a restart the stage select shows the stars; the faulty stage 3 keeps its number but
    // shows greyed with a cross and cannot be opened, and stage 4 after it is the new one.
    const auto select = runAndRead({"--start", "stageselect", "--assets", assets.path(), "--data-dir", data},
                                   "wait 1\ndump\ntap 300 576\nwait 0.5\ndump\n", dir, "select");
    const auto dumps = e2e::eventsOf(select, "dump");
    ASSERT_EQ(dumps.size(), 2u);
    // In the grid's order (the dump lists them in drawing order, the first card last).
    auto cards = nodesOfType(dumps[0], "StageCardLayer");
    ASSERT_EQ(cards.size(), 4u);
    std::sort(cards.begin(), cards.end(),
              [](const Json::Value& a, const Json::Value& b) { return a["pos"][0].asFloat() < b["pos"][0].asFloat(); });
    EXPECT_EQ(countFile(cards[0], "stageselect/stageselect_img_star.png"), 3);
    EXPECT_EQ(countFile(cards[1], "stageselect/stageselect_img_star.png"), 3);
    EXPECT_EQ(countFile(cards[2], "game/game_img_new.png"), 0);
    EXPECT_EQ(countFile(cards[2], "menu/mainmenu_button_popupclose.png"), 1) << "stage 3: the cross";
    EXPECT_EQ(countFile(cards[2], "stageselect/stageselect_img_unclearcard.png"), 0);
    EXPECT_EQ(countFile(cards[3], "game/game_img_new.png"), 1) << "stage 4 is the new one";
    EXPECT_EQ(countFile(cards[3], "stageselect/stageselect_img_unclearcard.png"), 0);
    bool total = false;
    visit(dumps[0]["root"], [&](const Json::Value& n) { total = total || n["text"].asString() == "6/12"; });
    EXPECT_TRUE(total) << "the star total";
    EXPECT_FALSE(nodesOfType(dumps[1], "StageSelectScene").empty()) << "the faulty stage stays closed";
    EXPECT_EQ(e2e::eventsOf(select, "scene").size(), 1u);
}

TEST(StageE2E, StartTargetsOfStagesThatCannotBeOpenedShowTheStageSelect)
{
    vtest::TempFolder dir("e2e");
    vtest::OverlayAssets assets(VARNEL_ASSETS, kStages);
    for (const char* target : {"stage:3", "stage:5"}) {
        const std::string events = dir.file("events.jsonl");
        const e2e::RunResult r =
            e2e::runVarnel({"--headless", "--start", target, "--assets", assets.path(), "--data-dir", dir.file("data"),
                            "--script", dir.write("s.txt", "wait 0.2\n"), "--events", events});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto scenes = e2e::eventsOf(e2e::readEvents(events), "scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["type"].asString(), "StageSelectScene") << target;
        int said = 0;
        for (const std::string& line : r.errLines())
            said += line.find(target) != std::string::npos;
        EXPECT_EQ(said, 1) << target << ": one log line names the start target";
    }
}
