// The stage data file: exact line format, a valid record on every line and the intended
// difficulty curve from small deals with one target to full deals with four kings.
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

using namespace assets_test;

namespace {

// One line of the file in its field order. columns holds card counts; target and homeTop hold a
// rank from 0 to 12 for each suit, with -1 for no target or an empty home cell.
struct Stage {
    std::array<int, 8> columns;
    std::array<int, 4> target;
    std::array<int, 4> homeTop;
    int dealt() const
    {
        int n = 0;
        for (int c : columns)
            n += c;
        return n;
    }
    int targets() const
    {
        int n = 0;
        for (int t : target)
            n += t >= 0;
        return n;
    }
};

// Strict reading: 16 integers, each followed by ',', the line by '\n'; nothing else.
bool parseLine(const std::string& line, Stage* out, std::string* why)
{
    std::vector<int> v;
    size_t pos = 0;
    while (pos < line.size()) {
        // The comma ends a value rather than separating two, so "1,2," holds two values while
        // "1,2" is refused at the 2.
        size_t comma = line.find(',', pos);
        if (comma == std::string::npos) {
            *why = "value without ','";
            return false;
        }
        std::string field = line.substr(pos, comma - pos);
        size_t i = (!field.empty() && field[0] == '-') ? 1 : 0;
        // Catches both an empty field and a lone '-', since i has already stepped over the sign.
        if (i == field.size()) {
            *why = "empty field";
            return false;
        }
        for (; i < field.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(field[i]))) {
                *why = "not a number: '" + field + "'";
                return false;
            }
        // The digit check has to come first: stoi by itself would accept " 5" or "5x".
        v.push_back(std::stoi(field));
        pos = comma + 1;
    }
    // out is written only after this check, so a refused line leaves the caller's Stage as it was.
    // An empty line ends up here with 0 values.
    if (v.size() != 16) {
        *why = std::to_string(v.size()) + " values";
        return false;
    }
    for (int i = 0; i < 8; ++i)
        out->columns[i] = v[i];
    for (int i = 0; i < 4; ++i)
        out->target[i] = v[8 + i];
    for (int i = 0; i < 4; ++i)
        out->homeTop[i] = v[12 + i];
    return true;
}

std::vector<Stage> loadStages()
{
    std::string text = readFile("stageinfotxt/stagedata.txt");
    std::vector<Stage> stages;
    size_t pos = 0;
    while (pos < text.size()) {
        // Text after the last '\n' is reported and then dropped, not parsed as a stage.
        size_t nl = text.find('\n', pos);
        EXPECT_NE(nl, std::string::npos) << "last line lacks its '\\n'";
        if (nl == std::string::npos)
            break;
        Stage s{};
        std::string why;
        EXPECT_TRUE(parseLine(text.substr(pos, nl - pos), &s, &why)) << "line " << stages.size() + 1 << ": " << why;
        // A line that failed to parse is still added, as zeros, so that stages[n] stays line n + 1
        // and the later messages name the right stage.
        stages.push_back(s);
        pos = nl + 1;
    }
    return stages;
}

} // namespace

TEST(AssetStageData, FiveHundredLinesInTheExactFormat)
{
    std::string text = readFile("stageinfotxt/stagedata.txt");
    // Stops the test for a missing or empty file, as back() below needs at least one character.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(loadStages().size(), 500u);
}

TEST(AssetStageData, EveryRecordIsAPlayableStage)
{
    auto stages = loadStages();
    for (size_t n = 0; n < stages.size(); ++n) {
        const Stage& s = stages[n];
        SCOPED_TRACE("stage " + std::to_string(n + 1));
        int home = 0;
        bool open = false;
        for (int suit = 0; suit < 4; ++suit) {
            EXPECT_GE(s.homeTop[suit], -1);
            EXPECT_LE(s.homeTop[suit], 12);
            EXPECT_GE(s.target[suit], -1);
            EXPECT_LE(s.target[suit], 12);
            // The top rank plus one is the number of cards at home. Tops of 2, -1, 0 and -1 give 3
            // + 0 + 1 + 0 = 4, which leaves 48 cards to deal.
            home += s.homeTop[suit] + 1;
            if (s.target[suit] > s.homeTop[suit])
                open = true;
            // A suit without a target (-1) is exempt; the open flag makes sure that not all four
            // suits are.
            if (s.target[suit] >= 0) {
                EXPECT_GT(s.target[suit], s.homeTop[suit]) << "target already home";
            }
        }
        for (int c : s.columns) {
            EXPECT_GE(c, 0);
            EXPECT_LE(c, 8) << "a column must leave room on the board to build down";
        }
        EXPECT_EQ(s.dealt(), 52 - home) << "every card not on a home cell is dealt";
        EXPECT_TRUE(open) << "at least one target must be still to play";
    }
}

TEST(AssetStageData, DifficultyRisesToFullDealsWithFourKings)
{
    auto stages = loadStages();
    // The loops below index up to stages[499], so a wrong count has to end the test here.
    ASSERT_EQ(stages.size(), 500u);
    for (int n = 0; n < 20; ++n) {
        EXPECT_EQ(stages[n].targets(), 1) << "stage " << n + 1;
        EXPECT_LE(stages[n].dealt(), 24) << "stage " << n + 1;
    }
    for (int n = 450; n < 500; ++n) {
        const Stage& s = stages[n];
        SCOPED_TRACE("stage " + std::to_string(n + 1));
        EXPECT_EQ(s.dealt(), 52);
        for (int suit = 0; suit < 4; ++suit) {
            EXPECT_EQ(s.homeTop[suit], -1);
            EXPECT_EQ(s.target[suit], 12);
        }
        // With 52 cards in eight columns of 6 or 7, exactly four columns hold 7: 4 x 7 + 4 x 6 =
        // 52.
        for (int c : s.columns)
            EXPECT_TRUE(c == 6 || c == 7);
    }
    // band averages never go down
    double lastDealt = 0, lastTargets = 0;
    // Ten bands of 50 stages cover all 500. The bands are equally long, so comparing their sums is
    // the same as comparing averages; equal neighbours pass, and a single stage may be easier than
    // the one before it.
    for (int band = 0; band < 10; ++band) {
        double dealt = 0, targets = 0;
        for (int n = band * 50; n < band * 50 + 50; ++n) {
            dealt += stages[n].dealt();
            targets += stages[n].targets();
        }
        EXPECT_GE(dealt, lastDealt) << "band " << band;
        EXPECT_GE(targets, lastTargets) << "band " << band;
        lastDealt = dealt;
        lastTargets = targets;
    }
}
