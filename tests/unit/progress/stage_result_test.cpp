#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ProgressFixture.h"
#include "engine/services/Value.h"

using Messages = std::vector<std::pair<int, int>>;

TEST_F(ProgressTest, FirstClearWithZeroStarsOpensTheNextStage)
{
    hGameControl* c = hGameControl::shareInstance();
    c->saveStageResult(1, 0);
    EXPECT_EQ(c->stageResults, std::vector<int>{0});
    EXPECT_EQ(gamesMessages(), (Messages{{107, 0}}));
    eng::ValueMap dict;
    ASSERT_TRUE(eng::plist::readFile(path("GameResultSave.plist"), &dict));
    EXPECT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict["resultGameCount"].asString(), "1");
    EXPECT_EQ(dict["stage[0]"].asString(), "0");
}

TEST_F(ProgressTest, StageResultsOnlyImprove)
{
    hGameControl* c = hGameControl::shareInstance();
    c->saveStageResult(1, 0);
    c->saveStageResult(2, 3);
    c->saveStageResult(1, 2);
    EXPECT_EQ(c->stageResults, (std::vector<int>{2, 3}));
    EXPECT_EQ(c->totalStars, 5);
    EXPECT_EQ(gamesMessages(), (Messages{{107, 0}, {107, 3}, {107, 5}}));
    calls_.clear();
    c->saveStageResult(1, 2);
    c->saveStageResult(1, 1);
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(c->stageResults, (std::vector<int>{2, 3}));

    releaseSingletons();
    c = hGameControl::shareInstance();
    EXPECT_EQ(c->stageResults, (std::vector<int>{2, 3}));
    EXPECT_EQ(c->totalStars, 5);
}

TEST_F(ProgressTest, StageResultLoadStopsAtAGapAndClampsStars)
{
    ASSERT_TRUE(
        eng::plist::writeFile(path("GameResultSave.plist"),
                              {{"resultGameCount", "4"}, {"stage[0]", "3"}, {"stage[1]", "9"}, {"stage[3]", "1"}}));
    releaseSingletons();
    hGameControl* c = hGameControl::shareInstance();
    EXPECT_EQ(c->stageResults, (std::vector<int>{3, 3}));
    EXPECT_EQ(c->totalStars, 6);
}

TEST(StageLimits, BandsOfTimeUndosAndMoves)
{
    struct Case {
        int stage, time, undos, moves;
    };
    const std::vector<Case> table = {
        {1, 240, 16, 65},    {8, 240, 16, 65},    {9, 360, 16, 108},   {16, 360, 16, 108},  {17, 300, 16, 108},
        {32, 300, 16, 108},  {33, 360, 14, 108},  {48, 360, 14, 108},  {49, 300, 14, 142},  {96, 300, 14, 142},
        {97, 300, 12, 142},  {144, 300, 12, 142}, {145, 300, 10, 142}, {161, 300, 10, 142}, {162, 240, 10, 142},
        {192, 240, 10, 142}, {193, 240, 10, 130}, {336, 240, 10, 130}, {337, 240, 8, 130},  {368, 240, 8, 130},
        {369, 180, 8, 130},  {400, 180, 8, 130},  {401, 180, 8, 125},  {416, 180, 8, 125},  {417, 180, 6, 125},
        {431, 180, 6, 125},  {432, 180, 6, 120},  {464, 180, 6, 120},  {465, 180, 4, 114},  {480, 180, 4, 114},
        {481, 180, 2, 114},  {500, 180, 2, 114},
    };
    for (const Case& c : table) {
        EXPECT_EQ(hGameControl::StageClear_TimeCount(c.stage), c.time) << c.stage;
        EXPECT_EQ(hGameControl::StageClear_UndoNumber(c.stage), c.undos) << c.stage;
        EXPECT_EQ(hGameControl::StageClear_MoveCount(c.stage), c.moves) << c.stage;
    }
}

// A star count outside 0..3 is a caller's fault; it is held to 0..3 so that memory, the
// message and the file read back at the next start agree.
TEST_F(ProgressTest, StarsOutsideZeroThroughThreeAreHeldToTheRange)
{
    hGameControl* c = hGameControl::shareInstance();
    {
        WarnCounter warns;
        c->saveStageResult(1, 7);
        c->saveStageResult(2, -4);
        EXPECT_EQ(warns.warnings, 2);
    }
    EXPECT_EQ(c->stageResults, (std::vector<int>{3, 0}));
    EXPECT_EQ(c->totalStars, 3);
    EXPECT_EQ(gamesMessages(), (Messages{{107, 3}, {107, 3}}));
    releaseSingletons();
    c = hGameControl::shareInstance();
    EXPECT_EQ(c->stageResults, (std::vector<int>{3, 0}));
    EXPECT_EQ(c->totalStars, 3);
}

// A stage result file that tells nothing usable leaves no stage cleared: only stage 1 open.
TEST_F(ProgressTest, UnusableStageResultFilesClearNoStage)
{
    const std::vector<std::pair<const char*, std::string>> table = {
        {"no count",
         R"(<?xml version="1.0"?><plist version="1.0"><dict><key>stage[0]</key><string>3</string></dict></plist>)"},
        {"not a plist", "stage[0]=3"},
        {"array root", R"(<?xml version="1.0"?><plist version="1.0"><array><string>3</string></array></plist>)"},
        {"count without entries",
         R"(<?xml version="1.0"?><plist version="1.0"><dict><key>resultGameCount</key><string>5</string></dict></plist>)"},
    };
    for (const auto& [what, text] : table) {
        ASSERT_TRUE(eng::Files::getInstance()->writeFileAtomically(path("GameResultSave.plist"), text));
        releaseSingletons();
        hGameControl* c = hGameControl::shareInstance();
        EXPECT_TRUE(c->stageResults.empty()) << what;
        EXPECT_EQ(c->totalStars, 0) << what;
    }
    // The first clear after such a file writes a file of its own.
    calls_.clear();
    hGameControl::shareInstance()->saveStageResult(1, 2);
    EXPECT_EQ(gamesMessages(), (Messages{{107, 2}}));
    eng::ValueMap dict;
    ASSERT_TRUE(eng::plist::readFile(path("GameResultSave.plist"), &dict));
    EXPECT_EQ(dict, (eng::ValueMap{{"resultGameCount", "1"}, {"stage[0]", "2"}}));
}

// A damaged count or star count is said once and read safely: a count that is no number of 0
// or more reads the stages stored (it read as none, and the next win wrote one stage over
// them), a star count that is no number reads 0, one outside 0..3 is held to it.
TEST_F(ProgressTest, DamagedStageResultFilesAreReadSafelyWithOneLogLine)
{
    struct Case {
        const char* what;
        eng::ValueMap file;
        std::vector<int> stages;
        int warnings;
    };
    const eng::ValueMap two = {{"stage[0]", "3"}, {"stage[1]", "1"}};
    const auto with = [&two](const char* count) {
        eng::ValueMap m = two;
        m["resultGameCount"] = count;
        return m;
    };
    const std::vector<Case> table = {
        {"clean", with("2"), {3, 1}, 0},
        {"clean with blanks and a sign", with(" +2 "), {3, 1}, 0},
        {"negative count", with("-2"), {3, 1}, 1},
        {"nan count", with("nan"), {3, 1}, 1},
        {"hex count", with("0x2"), {3, 1}, 1},
        {"empty count", with(""), {3, 1}, 1},
        {"count with a tail", with("2 stages"), {3, 1}, 1},
        {"count above the stages stored", with("5"), {3, 1}, 1},
        {"count below the stages stored", with("1"), {3}, 0},
        {"stars not numbers and out of range",
         {{"resultGameCount", "3"}, {"stage[0]", "nan"}, {"stage[1]", "7"}, {"stage[2]", "-1"}},
         {0, 3, 0},
         1},
        {"everything at once", {{"resultGameCount", "-1"}, {"stage[0]", "0x3"}, {"stage[1]", "9"}}, {0, 3}, 1},
    };
    for (const Case& t : table) {
        ASSERT_TRUE(eng::plist::writeFile(path("GameResultSave.plist"), t.file));
        releaseSingletons();
        WarnCounter warns;
        hGameControl* c = hGameControl::shareInstance();
        EXPECT_EQ(c->stageResults, t.stages) << t.what;
        int sum = 0;
        for (int stars : t.stages)
            sum += stars;
        EXPECT_EQ(c->totalStars, sum) << t.what;
        EXPECT_EQ(warns.warnings, t.warnings) << t.what;
    }
}

// The stages read from a damaged count stay: the next clear adds to them.
TEST_F(ProgressTest, AClearAfterADamagedCountKeepsTheStagesStored)
{
    ASSERT_TRUE(eng::plist::writeFile(path("GameResultSave.plist"),
                                      {{"resultGameCount", "-1"}, {"stage[0]", "3"}, {"stage[1]", "2"}}));
    releaseSingletons();
    hGameControl::shareInstance()->saveStageResult(3, 1);
    eng::ValueMap dict;
    ASSERT_TRUE(eng::plist::readFile(path("GameResultSave.plist"), &dict));
    EXPECT_EQ(dict, (eng::ValueMap{{"resultGameCount", "3"}, {"stage[0]", "3"}, {"stage[1]", "2"}, {"stage[2]", "1"}}));
    EXPECT_EQ(gamesMessages(), (Messages{{107, 6}}));
}

// Results are kept by stage number: a clear of a stage beyond the next one (a locked stage
// opened from the command line) is not stored, or its stars would belong to another stage.
TEST_F(ProgressTest, AClearOfALockedStageIsNotStored)
{
    hGameControl* c = hGameControl::shareInstance();
    c->saveStageResult(1, 2);
    calls_.clear();
    {
        WarnCounter warns;
        c->saveStageResult(5, 3);
        EXPECT_EQ(warns.warnings, 1);
    }
    EXPECT_EQ(c->stageResults, std::vector<int>{2});
    EXPECT_EQ(c->totalStars, 2);
    EXPECT_TRUE(calls_.empty()) << "no message";
    c->saveStageResult(2, 1);
    EXPECT_EQ(c->stageResults, (std::vector<int>{2, 1}));
    releaseSingletons();
    EXPECT_EQ(hGameControl::shareInstance()->stageResults, (std::vector<int>{2, 1}));
}

namespace {

// Six stages; those named cannot be played.
void useTable(hGameControl* c, std::vector<int> unplayable)
{
    c->stageTable.assign(6, StageRecord{});
    for (int stage : unplayable)
        c->stageTable[static_cast<std::size_t>(stage - 1)].playable = false;
    c->stageCount = 6;
}

} // namespace

// A stage that cannot be played never holds a clear, so it is passed over: the stage after it
// opens when the last playable stage before it is cleared, and its clear is stored by its own
// number with no entry for the stages passed over.
TEST_F(ProgressTest, StagesThatCannotBePlayedArePassedOverWithoutAnEntry)
{
    hGameControl* c = hGameControl::shareInstance();
    useTable(c, {2, 3});
    c->saveStageResult(1, 2);
    EXPECT_EQ(c->nextStageToClear(), 4);
    calls_.clear();
    {
        WarnCounter warns;
        c->saveStageResult(2, 3); // cannot be played
        c->saveStageResult(5, 3); // still locked
        EXPECT_EQ(warns.warnings, 2);
    }
    EXPECT_TRUE(calls_.empty());
    c->saveStageResult(4, 1);
    EXPECT_EQ(c->stageResults, (std::vector<int>{2, -1, -1, 1}));
    EXPECT_EQ(c->totalStars, 3);
    EXPECT_EQ(gamesMessages(), (Messages{{107, 3}}));
    EXPECT_EQ(c->nextStageToClear(), 5);
    eng::ValueMap dict;
    ASSERT_TRUE(eng::plist::readFile(path("GameResultSave.plist"), &dict));
    EXPECT_EQ(dict, (eng::ValueMap{{"resultGameCount", "4"}, {"stage[0]", "2"}, {"stage[3]", "1"}}));

    // Read before the table is known, the results end at the hole; read again with it, the
    // stages that cannot be played are passed over.
    releaseSingletons();
    c = hGameControl::shareInstance();
    EXPECT_EQ(c->stageResults, std::vector<int>{2});
    useTable(c, {2, 3});
    c->loadStageResult();
    EXPECT_EQ(c->stageResults, (std::vector<int>{2, -1, -1, 1}));
    EXPECT_EQ(c->totalStars, 3);
    // A hole at a stage that can be played still ends them.
    useTable(c, {2});
    c->loadStageResult();
    EXPECT_EQ(c->stageResults, (std::vector<int>{2}));
    EXPECT_EQ(c->totalStars, 2);
}

TEST_F(ProgressTest, TheNextStageToClearPassesOverStagesThatCannotBePlayed)
{
    struct Case {
        const char* what;
        std::vector<int> unplayable;
        int cleared;
        int next;
    };
    const std::vector<Case> table = {
        {"all playable", {}, 2, 3},
        {"the first stage", {1}, 0, 2},
        {"two in a row after the cleared ones", {3, 4}, 2, 5},
        {"one further on", {5}, 2, 3},
        {"the last stages", {5, 6}, 4, 7},
    };
    for (const Case& k : table) {
        hGameControl* c = hGameControl::shareInstance();
        useTable(c, k.unplayable);
        c->stageResults.assign(static_cast<std::size_t>(k.cleared), 1);
        EXPECT_EQ(c->nextStageToClear(), k.next) << k.what;
    }
    // A results file whose last entries are stages that cannot be played ends at the last clear.
    ASSERT_TRUE(eng::plist::writeFile(path("GameResultSave.plist"),
                                      {{"resultGameCount", "6"}, {"stage[0]", "1"}, {"stage[1]", "2"}}));
    hGameControl* c = hGameControl::shareInstance();
    useTable(c, {3, 4, 5, 6});
    c->loadStageResult();
    EXPECT_EQ(c->stageResults, (std::vector<int>{1, 2}));
    EXPECT_EQ(c->nextStageToClear(), 7);
}
