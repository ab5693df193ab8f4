#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "engine/core/Log.h"
#include "progress/StageRecord.h"

namespace {

std::vector<int> valuesOf(const StageRecord& r)
{
    std::vector<int> v(r.columnCardCount, r.columnCardCount + 8);
    v.insert(v.end(), r.targetNumber, r.targetNumber + 4);
    v.insert(v.end(), r.homeTopNumber, r.homeTopNumber + 4);
    return v;
}

const char* kStageLine = "7,7,7,6,6,6,6,6,12,-1,-1,-1,0,-1,-1,-1,";

} // namespace

TEST(StageData, ReadsOneStageOfSixteenValuesWithCrLf)
{
    auto table = parseStageData(std::string(kStageLine) + "\r\n");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(valuesOf(table[0]), (std::vector<int>{7, 7, 7, 6, 6, 6, 6, 6, 12, -1, -1, -1, 0, -1, -1, -1}));
}

TEST(StageData, ShortTailsGiveNoExtraRecord)
{
    for (const char* tail : {"\n", "\r\n", "\r\n\r\n", "\n\n\n", "1,\n"}) {
        auto table = parseStageData(std::string(kStageLine) + "\n" + tail);
        EXPECT_EQ(table.size(), 1u) << "tail " << testing::PrintToString(std::string(tail));
    }
}

// A line no deal can carry out keeps its place as a stage that cannot be opened, so every later
// line keeps its stage number; one log line names them all.
TEST(StageData, KeepsUnplayableRecordsInPlaceWithOneLogLineForAll)
{
    const std::vector<std::string> bad = {
        "7,7,7,6,6,6,6,6,12,-1,-1,-1,0,-1,-1,",             // 15 values
        "",                                                 // blank line inside the file
        "20,7,7,6,6,6,6,6,12,-1,-1,-1,0,-1,-1,-1,",         // column count above 19
        "-1,7,7,6,6,6,6,6,12,-1,-1,-1,0,-1,-1,-1,",         // column count below 0
        "7,7,7,6,6,6,6,6,13,-1,-1,-1,0,-1,-1,-1,",          // target 13
        "7,7,7,6,6,6,6,6,12,-2,-1,-1,0,-1,-1,-1,",          // target -2
        "7,7,7,6,6,6,6,6,12,-1,-1,-1,13,-1,-1,-1,",         // home top 13
        "7,7,7,6,6,6,6,6,12,-1,-1,-1,0,-1,-1,-5,",          // home top -5
        "4294967303,7,7,6,6,6,6,6,12,-1,-1,-1,0,-1,-1,-1,", // would wrap to 7 without saturation
    };
    std::string text = std::string(kStageLine) + "\n";
    for (const std::string& line : bad)
        text += line + "\n";
    text += "2,2,2,2,2,2,2,2,-1,9,-1,-1,9,8,7,8,\n";
    WarnCounter log;
    auto table = parseStageData(text);
    ASSERT_EQ(table.size(), bad.size() + 2);
    EXPECT_TRUE(table.front().playable);
    EXPECT_EQ(valuesOf(table.front())[0], 7);
    for (std::size_t i = 0; i < bad.size(); ++i)
        EXPECT_FALSE(table[1 + i].playable) << "line " << i + 2 << ": " << bad[i];
    EXPECT_TRUE(table.back().playable);
    EXPECT_EQ(valuesOf(table.back()), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, -1, 9, -1, -1, 9, 8, 7, 8}));
    EXPECT_EQ(log.warnings, 1);
}

// Counts that deal more or fewer cards than the deck holds are played as written: the deal
// fills the columns while cards last, or leaves the rest at the deck.
TEST(StageData, CountsThatDoNotAddUpAreNoFault)
{
    WarnCounter log;
    auto table = parseStageData("7,7,7,6,6,6,6,7,12,-1,-1,-1,0,-1,-1,-1,\n" // 52 dealt, one card home
                                "1,1,1,1,1,1,1,1,-1,-1,-1,0,-1,-1,-1,-1,\n" // 8 of 52 dealt
                                "19,19,19,19,19,19,19,19,-1,-1,-1,-1,-1,-1,-1,-1,\n");
    ASSERT_EQ(table.size(), 3u);
    for (const StageRecord& r : table)
        EXPECT_TRUE(r.playable);
    EXPECT_EQ(table[2].columnCardCount[7], 19);
    EXPECT_EQ(log.warnings, 0);
}

// Blank lines at the end of the file are not stages; a blank line between stages is one.
TEST(StageData, OnlyTrailingBlankLinesAreNoStages)
{
    auto table = parseStageData(std::string(kStageLine) + "\n\r\n" + kStageLine + "\n\r\n \r\n\r\n");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_TRUE(table[0].playable);
    EXPECT_FALSE(table[1].playable);
    EXPECT_TRUE(table[2].playable);
}

TEST(StageData, NonNumbersReadAsZero)
{
    // Column 0 reads "x" as 0 and column 1 " 14" as 14 (atoi allows leading blanks).
    auto table = parseStageData("x, 14,7,6,6,6,6,6,12,-1,-1,-1,0,-1,-1,-1,\n");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].columnCardCount[0], 0);
    EXPECT_EQ(table[0].columnCardCount[1], 14);
}

TEST(StageData, StopsAtTheEndOfAnUnfinishedLastLine)
{
    // No final '\n' and no ',' after the last value: the reader keeps the values it has.
    auto table = parseStageData(std::string(kStageLine) + "\n7,7,7,6,6,6,6,6,12,-1,-1,-1,0,-1,-1,-1");
    EXPECT_EQ(table.size(), 2u);
    auto shortTail = parseStageData(std::string(kStageLine) + "\n7,7,7,6,6,6,6,6,12,-1,-1,-1,0,-1,-1,");
    ASSERT_EQ(shortTail.size(), 2u) << "a line of its own";
    EXPECT_FALSE(shortTail[1].playable) << "15 values";
}

TEST(StageData, EmptyTextGivesNoStages) { EXPECT_TRUE(parseStageData("").empty()); }

namespace {

// The text in UTF-16, little or big endian, with or without the byte-order mark.
std::string utf16(const std::string& ascii, bool little, bool mark)
{
    std::string out = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (char c : ascii)
        out += little ? std::string{c, '\0'} : std::string{'\0', c};
    return out;
}

} // namespace

// A stage file in another encoding still splits into lines of numbers, of wrong values (a
// UTF-16 file gave 500 stages, the last dealing no card and cleared at once): none is read.
TEST(StageData, ATextThatIsNotUtf8IsRefusedWholeWithOneLogLine)
{
    std::string lines;
    for (int i = 0; i < 500; ++i)
        lines += std::string(kStageLine) + "\r\n";
    const std::vector<std::pair<const char*, std::string>> table = {
        {"UTF-16 LE with mark", utf16(lines, true, true)},
        {"UTF-16 BE with mark", utf16(lines, false, true)},
        {"UTF-16 LE without mark", utf16(lines, true, false)},
        {"a zero byte in a line",
         std::string(kStageLine) + "\n7,7,7,6,6,6" + std::string(1, '\0') + ",6,6,12,-1,-1,-1,0,-1,-1,-1,\n"},
        {"a Latin-1 byte", std::string(kStageLine) + "\n\xE9\n"},
        {"a cut-off UTF-8 character", std::string(kStageLine) + "\n\xE2\x82\n"},
    };
    for (const auto& [what, text] : table) {
        WarnCounter log;
        EXPECT_TRUE(parseStageData(text).empty()) << what;
        EXPECT_EQ(log.warnings, 1) << what;
    }
}

TEST(StageData, UTF8TextWithAByteOrderMarkOrOtherCharactersIsRead)
{
    WarnCounter log;
    const auto marked = parseStageData("\xEF\xBB\xBF" + std::string(kStageLine) + "\n");
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_TRUE(marked[0].playable);
    EXPECT_EQ(valuesOf(marked[0])[0], 7) << "the mark is no part of the first value";
    const auto accented = parseStageData(std::string(kStageLine) + "\xC3\xA9\n");
    ASSERT_EQ(accented.size(), 1u);
    EXPECT_TRUE(accented[0].playable);
    EXPECT_EQ(log.warnings, 0);
}

TEST(StageData, AMillionUnplayableLinesWriteOneLogLine)
{
    std::string text;
    for (int i = 0; i < 1000000; ++i)
        text += "1,2,\n";
    text += std::string(kStageLine) + "\n";
    std::vector<std::string> lines;
    eng::setLogSink(
        [&lines](eng::LogLevel, const std::string&, const std::string& message) { lines.push_back(message); });
    const auto table = parseStageData(text);
    eng::setLogSink(nullptr);
    ASSERT_EQ(table.size(), 1000001u);
    EXPECT_FALSE(table.front().playable);
    EXPECT_TRUE(table.back().playable);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("1000000"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("lines 1, 2, 3"), std::string::npos) << lines[0];
}

TEST(StageData, HugeLinesAndFilesAreReadInOnePass)
{
    // Read by cutting the front off the text at every field, half a million fields cost
    // minutes; read in one pass, moments. The stages around the huge line stay in order.
    std::string text = std::string(kStageLine) + "\n" + std::string(500000, ',') + "\n";
    for (int i = 0; i < 20000; ++i)
        text += std::string(kStageLine) + "\r\n";
    const auto table = parseStageData(text);
    ASSERT_EQ(table.size(), 20002u);
    EXPECT_TRUE(table.back().playable);
    EXPECT_EQ(valuesOf(table.back()), valuesOf(table.front()));
}

TEST_F(ProgressTest, StageDataInitReadsTheAssetFile)
{
    std::ifstream file(std::string(VARNEL_ASSETS) + "/stageinfotxt/stagedata.txt");
    if (!file)
        GTEST_SKIP() << "no stage data asset";
    std::vector<std::vector<int>> lines;
    for (std::string line; std::getline(file, line);) {
        std::vector<int> values;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ',');)
            if (field.find_first_not_of("\r ") != std::string::npos)
                values.push_back(std::stoi(field));
        if (!values.empty())
            lines.push_back(values);
    }
    hGameControl::stageDataInit();
    hGameControl* control = hGameControl::shareInstance();
    ASSERT_EQ(control->stageCount, static_cast<int>(lines.size()));
    ASSERT_EQ(control->stageTable.size(), lines.size());
    EXPECT_EQ(valuesOf(control->stageTable.front()), lines.front()) << "stage 1 is the first line";
    EXPECT_EQ(valuesOf(control->stageTable.back()), lines.back());
}

TEST_F(ProgressTest, MissingStageFileGivesAnEmptyTable)
{
    eng::Files::getInstance()->setAssetRoot(dir_);
    hGameControl::stageDataInit();
    EXPECT_EQ(hGameControl::shareInstance()->stageCount, 0);
    EXPECT_TRUE(hGameControl::shareInstance()->stageTable.empty());
}

// Stage results are kept by stage number: a faulty line in the middle of the stage data
// leaves every later stage its number, and only that stage closed.
TEST_F(ProgressTest, AnUnplayableLineKeepsTheNumbersOfTheStagesAfterIt)
{
    const std::string folder = dir_ + "assets/";
    std::filesystem::create_directories(folder + "stageinfotxt");
    ASSERT_TRUE(eng::Files::getInstance()->writeFileAtomically(folder + "stageinfotxt/stagedata.txt",
                                                               std::string(kStageLine) + "\n" +
                                                                   "7,7,7,6,6,6,6,6,12,-1,-1,\n" // stage 2: 11 values
                                                                   "2,2,2,2,2,2,2,2,-1,9,-1,-1,9,8,7,8,\n"));
    eng::Files::getInstance()->setAssetRoot(folder);
    {
        WarnCounter log;
        hGameControl::stageDataInit();
        EXPECT_EQ(log.warnings, 1);
    }
    hGameControl* control = hGameControl::shareInstance();
    EXPECT_EQ(control->stageCount, 3);
    EXPECT_TRUE(control->isStagePlayable(1));
    EXPECT_FALSE(control->isStagePlayable(2));
    EXPECT_TRUE(control->isStagePlayable(3));
    EXPECT_FALSE(control->isStagePlayable(0));
    EXPECT_FALSE(control->isStagePlayable(4));
    EXPECT_EQ(valuesOf(control->stageTable[2]), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, -1, 9, -1, -1, 9, 8, 7, 8}))
        << "stage 3 is the third line";
}

TEST_F(ProgressTest, PlayableStageGivesTheRecordOfThatNumberOrNull)
{
    hGameControl* control = hGameControl::shareInstance();
    control->stageTable = std::vector<StageRecord>(3);
    control->stageTable[1].playable = false;
    control->stageTable[2].targetNumber[0] = 7;
    const struct {
        int stage;
        const StageRecord* record;
    } table[] = {{0, nullptr}, {1, &control->stageTable[0]}, {2, nullptr}, {3, &control->stageTable[2]}, {4, nullptr},
                 {-1, nullptr}};
    for (const auto& t : table) {
        EXPECT_EQ(control->playableStage(t.stage), t.record) << t.stage;
        EXPECT_EQ(control->isStagePlayable(t.stage), t.record != nullptr) << t.stage;
    }
    EXPECT_EQ(control->playableStage(3)->targetNumber[0], 7);
}
