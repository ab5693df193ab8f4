// The stage report reads the stage data without the engine; it must read it as the game does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "progress/StageRecord.h"
#include "tools/stagereport/StageLines.h"
#include "tools/stagereport/StageSolve.h"

namespace {

std::vector<int> valuesOf(const std::int32_t (&a)[8], const std::int32_t (&b)[4], const std::int32_t (&c)[4])
{
    std::vector<int> v(a, a + 8);
    v.insert(v.end(), b, b + 4);
    v.insert(v.end(), c, c + 4);
    return v;
}

void expectSameAsGame(const std::string& text)
{
    const std::vector<StageRecord> game = parseStageData(text);
    const std::vector<stagereport::StageLine> report = stagereport::readStageLines(text);
    ASSERT_EQ(report.size(), game.size()) << testing::PrintToString(text);
    for (std::size_t i = 0; i < game.size(); ++i) {
        EXPECT_EQ(report[i].playable, game[i].playable) << "line " << i + 1 << " of " << testing::PrintToString(text);
        EXPECT_EQ(valuesOf(report[i].columnCardCount, report[i].targetNumber, report[i].homeTopNumber),
                  valuesOf(game[i].columnCardCount, game[i].targetNumber, game[i].homeTopNumber))
            << "line " << i + 1 << " of " << testing::PrintToString(text);
    }
}

bool sameGrid(const board::Grid& a, const board::Grid& b)
{
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            if (!(board::cardAt(a, c, r) == board::cardAt(b, c, r)))
                return false;
    return true;
}

const std::string kLine = "7,7,7,6,6,6,6,6,12,-1,-1,-1,0,-1,-1,-1,";

} // namespace

TEST(StageReportReader, ReadsEveryTextAsTheGameDoes)
{
    const std::vector<std::string> texts = {
        kLine + "\n",
        kLine + "\r\n" + kLine + "\r\n\r\n\n",
        "\xEF\xBB\xBF" + kLine + "\n",
        kLine + "\n1,2,3,\n" + kLine + "\n",                      // a short line keeps its number
        "20,7,7,6,6,6,6,6,12,-1,-1,-1,0,-1,-1,-1,\n" + kLine,     // a column over 19 rows
        "7,7,7,6,6,6,6,6,13,-1,-1,-1,0,-1,-1,-1,\n",              // a target past the king
        "7,7,7,6,6,6,6,6,12,-1,-1,-1,-2,-1,-1,-1,\n",             // a home top below none
        " 7, +7,7x,6,6,6,6,6,99999999999,-1,-1,-1,0,-1,-1,-1,\n", // blanks, signs, junk, overflow
        "\n\n" + kLine + "\n",                                    // blank lines before a stage are stages
        kLine + "\n1,\n",                                         // a tail under four bytes
        std::string("7,7,\0,6,", 8) + "\n",                       // a zero byte: no stage at all
        "7,7,7,\xC0\xAF,6,6\n",                                   // not UTF-8: no stage at all
        "",
    };
    for (const std::string& text : texts)
        expectSameAsGame(text);
}

TEST(StageReportReader, ReadsTheShippedStageDataAsTheGameDoes)
{
    std::ifstream in(std::string(VARNEL_ASSETS) + "/stageinfotxt/stagedata.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(stagereport::readStageLines(text.str()).empty());
    expectSameAsGame(text.str());
}

TEST(StageReportDeal, SameStageAndNumberGiveTheSameDealOthersDiffer)
{
    const stagereport::StageLine stage = stagereport::readStageLines(kLine + "\n").at(0);
    board::Grid a, b, c, d;
    stagereport::dealOf(stage, 3, 7, a);
    stagereport::dealOf(stage, 3, 7, b);
    stagereport::dealOf(stage, 3, 8, c);
    stagereport::dealOf(stage, 4, 7, d);
    EXPECT_TRUE(sameGrid(a, b));
    EXPECT_FALSE(sameGrid(a, c));
    EXPECT_FALSE(sameGrid(a, d));
}

TEST(StageReportDeal, TargetsAreTheMissionsAndAnUndealtTargetIsLost)
{
    // Clubs home up to the jack: the queen and the king are the deck, and both are dealt.
    const auto both = stagereport::readStageLines("2,0,0,0,0,0,0,0,12,-1,-1,-1,10,12,12,12,\n").at(0);
    EXPECT_EQ(stagereport::targetsOf(both), (board::SolveTargets{12, -1, -1, -1}));
    board::Grid grid;
    stagereport::dealOf(both, 1, 0, grid);
    EXPECT_EQ(board::solveBoard(grid, stagereport::targetsOf(both)).verdict, board::SolveVerdict::Won);
    // One of the two dealt: the king never goes home; the queen does when she is the one dealt.
    const auto one = stagereport::readStageLines("1,0,0,0,0,0,0,0,12,-1,-1,-1,10,12,12,12,\n").at(0);
    int queens = 0;
    for (int k = 0; k < 10; ++k) {
        stagereport::dealOf(one, 2, k, grid);
        EXPECT_EQ(board::solveBoard(grid, stagereport::targetsOf(one)).verdict, board::SolveVerdict::Lost) << k;
        const bool queen = board::cardAt(grid, 0, 1).number == 11;
        queens += queen;
        EXPECT_EQ(board::solveBoard(grid, {11, -1, -1, -1}).verdict,
                  queen ? board::SolveVerdict::Won : board::SolveVerdict::Lost)
            << k;
    }
    EXPECT_GT(queens, 0);
    EXPECT_LT(queens, 10);
}
