// The built program shows hints on seeded boards: a press of the hint button, then a dump in
// the still part of each hint, where the copies (tag 0) lie at their targets. Every hint shown
// must be a move the rules allow, the hints must come in their order, and the first one, sent
// as a drag, must be taken by the game; then the next board is checked the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "DumpBoard.h"
#include "RunVarnel.h"
#include "game/board/BoardHints.h"
#include "support/OverlayAssets.h"
#include "support/TempFolder.h"
#include "support/TestNames.h"

namespace {

using e2e::CardNode;
using e2e::Point;
using e2e::slotCentre;

// One hint as the dump shows it: the cards from where they lie, bottom card first, and the
// column they would go to.
struct ShownHint {
    std::vector<board::CardAt> cards;
    int toColumn = -1;
    std::string text() const
    {
        const board::CardAt& top = cards.back();
        return std::string(top.row == 0 ? "r" : "c") + std::to_string(top.column) + "x" + std::to_string(cards.size()) +
               ">c" + std::to_string(toColumn);
    }
    // The order hints are shown in: columns 0..7, then the reserve cells; within a source,
    // shorter first, then by target column.
    std::tuple<int, int, std::size_t, int> orderKey() const
    {
        const board::CardAt& top = cards.back();
        return {top.row == 0 ? 1 : 0, top.column, cards.size(), toColumn};
    }
};

std::string describe(const board::Hint& h)
{
    const board::CardAt& top = h.cards.back();
    return std::string(top.row == 0 ? "r" : "c") + std::to_string(top.column) + "x" + std::to_string(h.cards.size()) +
           ">c" + std::to_string(h.below.back().column);
}

const Json::Value* findByFile(const Json::Value& record, const std::string& file)
{
    if (record["file"].asString() == file)
        return &record;
    for (const Json::Value& c : record["children"])
        if (const Json::Value* found = findByFile(c, file))
            return found;
    return nullptr;
}

int countByFileAndTag(const Json::Value& record, const std::string& file, int tag)
{
    int n = record["file"].asString() == file && record["tag"].asInt() == tag ? 1 : 0;
    for (const Json::Value& c : record["children"])
        n += countByFileAndTag(c, file, tag);
    return n;
}

bool near(Point p, float x, float y) { return std::fabs(p.x - x) < 1e-3f && std::fabs(p.y - y) < 1e-3f; }

// The slot (column 0..7, row 1..19) whose centre is at (x, y), or column -1.
board::CardAt slotAt(float x, float y)
{
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 1; r <= board::kLastRow; ++r)
            if (near(slotCentre(c, r), x, y))
                return {-1, -1, c, r};
    return {};
}

struct HintRun {
    std::string start;
    const char* seed;
    int leastShown; // what the seeded boards must at least show over the rounds
    int leastRuns;
};
void PrintTo(const HintRun& r, std::ostream* os) { *os << r.start << " seed " << r.seed; }

// The pack's stages with every mission set to the four kings: the deals stay as they are (they
// read only the column counts and home tops), and no stage is won before its board is clear,
// so the rounds of hints are not cut short by a stage result.
std::string stagesWonOnlyWhenCleared()
{
    std::ifstream in(std::string(VARNEL_ASSETS) + "/stageinfotxt/stagedata.txt");
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream values(line);
        for (std::string v; std::getline(values, v, ',');)
            fields.push_back(v);
        if (fields.size() >= 16)
            for (std::size_t i = 8; i < 12; ++i)
                fields[i] = "12";
        for (std::size_t i = 0; i < fields.size() && i < 16; ++i)
            out += fields[i] + ",";
        out += "\n";
    }
    return out;
}

class HintE2E : public ::testing::TestWithParam<HintRun> {
protected:
    vtest::TempFolder dir{"e2e"};
    vtest::OverlayAssets assets{VARNEL_ASSETS, stagesWonOnlyWhenCleared()};
};

// Checks one shown hint against the board and the rules; returns the problems found.
std::string problemsOf(const board::Grid& g, const std::vector<CardNode>& copies, ShownHint& hint)
{
    // Each copy names a card on the board and lies on a slot of its target column.
    std::vector<std::pair<board::CardAt, board::CardAt>> moves; // (where it lies, where it goes)
    for (const CardNode& k : copies) {
        board::CardAt from;
        for (int c = 0; c < board::kColumns && from.column < 0; ++c)
            for (int r = 0; r < board::kRows; ++r) {
                const board::CardAt at = board::cardAt(g, c, r);
                if (at.suit == k.suit && at.number == k.number && !board::isHomeCell(c, r)) {
                    from = at;
                    break;
                }
            }
        const board::CardAt to = slotAt(k.x, k.y);
        if (from.column < 0 || to.column < 0)
            return "a copy of a card that is not on the board, or off any slot";
        moves.push_back({from, to});
    }
    std::sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.first.row > b.first.row; });
    const board::CardAt top = moves.back().first;
    const int length = static_cast<int>(moves.size());
    hint.toColumn = moves.back().second.column;
    for (const auto& m : moves)
        hint.cards.push_back(m.first);

    if (top.row == 0) {
        if (length != 1)
            return "a run from a reserve cell";
    } else if (board::runLengthFrom(g, top.column, top.row) != length ||
               board::lastRowOfColumn(g, top.column) != top.row + length - 1) {
        return "the cards are not the run at the bottom of their column";
    }
    const int landing = board::lastRowOfColumn(g, hint.toColumn) + 1;
    for (int i = 0; i < length; ++i) {
        const auto& m = moves[static_cast<std::size_t>(length - 1 - i)]; // top card first
        if (m.second.column != hint.toColumn || m.second.row != landing + i)
            return "a copy does not slide to its row below the target";
    }
    if (hint.toColumn == top.column && top.row != 0)
        return "a hint onto its own column";
    if (!board::mayPlaceBelowLastCard(g, hint.toColumn, top.suit, top.number, length))
        return "the rules refuse this move";
    return "";
}

TEST_P(HintE2E, HintsShownAreLegalMovesInTheirOrderAndTheGameTakesTheFirst)
{
    e2e::Conversation c({"--headless", "--start", GetParam().start, "--seed", GetParam().seed, "--assets",
                         assets.path(), "--data-dir", dir.file("data"), "--script", "-", "--events", "-"});
    ASSERT_TRUE(c.started());
    c.send("wait 4");
    int shownInAll = 0, runsShown = 0;
    for (int round = 0; round < 4; ++round) {
        c.send("dump");
        const Json::Value before = c.readUntil("dump");
        ASSERT_TRUE(before.isObject());
        board::Grid g;
        ASSERT_TRUE(e2e::boardOf(before, g)) << "round " << round;
        const Json::Value* button = findByFile(before["root"], "game/game_button_hint.png");
        ASSERT_NE(button, nullptr);
        const Json::Value& box = (*button)["box"];
        c.send("tap " + std::to_string(box[0].asFloat() + box[2].asFloat() / 2) + " " +
               std::to_string(box[1].asFloat() + box[3].asFloat() / 2));

        // Each hint: 0.5 s still, 0.5 s sliding, 0.5 s still at the target.
        std::vector<ShownHint> shown;
        for (int i = 0; i < 80; ++i) {
            c.send(i == 0 ? "wait 1.2" : "wait 1.5");
            c.send("dump");
            const Json::Value during = c.readUntil("dump");
            ASSERT_TRUE(during.isObject());
            std::vector<CardNode> all, copies;
            e2e::collectCards(during["root"], all);
            for (const CardNode& k : all)
                if (k.tag == 0)
                    copies.push_back(k);
            if (copies.empty())
                break;
            EXPECT_EQ(countByFileAndTag(during["root"], "game/game_img_select.png", 0), static_cast<int>(copies.size()))
                << "a frame with every copy";
            ShownHint hint;
            const std::string problem = problemsOf(g, copies, hint);
            ASSERT_EQ(problem, "") << "round " << round << ", hint " << i;
            if (!shown.empty()) {
                EXPECT_LT(shown.back().orderKey(), hint.orderKey())
                    << shown.back().text() << " before " << hint.text() << " (round " << round << ")";
            }
            runsShown += hint.cards.size() > 1;
            shown.push_back(hint);
        }
        // Exactly the moves the search finds, none left out.
        std::vector<std::string> texts, expected;
        for (const ShownHint& h : shown)
            texts.push_back(h.text());
        for (const board::Hint& h : board::findHints(g))
            expected.push_back(describe(h));
        EXPECT_EQ(texts, expected) << "round " << round;
        shownInAll += static_cast<int>(shown.size());
        if (shown.empty())
            break;

        // The first hint as a drag: grab the top card above its centre, drop it below the target.
        const ShownHint& first = shown.front();
        const board::CardAt top = first.cards.back();
        const Point from = slotCentre(top.column, top.row);
        const Point to = slotCentre(first.toColumn, board::lastRowOfColumn(g, first.toColumn) + 1);
        c.send("drag " + std::to_string(from.x) + " " + std::to_string(from.y + 30) + " " + std::to_string(to.x) + " " +
               std::to_string(to.y + 30));
        c.send("wait 3");
        c.send("dump");
        const Json::Value after = c.readUntil("dump");
        board::Grid moved;
        ASSERT_TRUE(e2e::boardOf(after, moved));
        // Taken: the top card has left its slot (it may go on home by itself afterwards).
        EXPECT_FALSE(board::cardAt(moved, top.column, top.row) == top)
            << "the game did not take " << first.text() << " in round " << round;
    }
    EXPECT_GE(shownInAll, GetParam().leastShown);
    EXPECT_GE(runsShown, GetParam().leastRuns);
    c.closeInput();
    EXPECT_EQ(c.wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(SeededBoards, HintE2E,
                         ::testing::Values(HintRun{"stage:1", "3", 10, 0}, HintRun{"stage:30", "7", 20, 4},
                                           HintRun{"classic", "6", 3, 1}),
                         [](const ::testing::TestParamInfo<HintRun>& info) {
                             return vtest::identifier(info.param.start + "_seed_" + info.param.seed);
                         });

} // namespace
