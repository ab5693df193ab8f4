// Deal numbers in the game: a deal asked for by number is dealt as it is and named on the
// overlays, in the window title and in the saved game; Retry keeps it, a new deal draws the next
// one; a proven-lost new deal (classic or stage) gives way to the next one, with one log line.
#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/Files.h"
#include "game/WinnableDeals.h"
#include "game_support.h"
#include "hud/DealLabel.h"
#include "unit/game/BoardTestHelpers.h"
#include "widgets/Screens.h"

using namespace gtest_game;

namespace {

// Carries a grid out of boardOf by value, so a test can write boardOf(n).grid inside one
// expression.
struct Dealt {
    board::Grid grid;
};
// Deals the numbered board afresh through the board rules, without the scene, which gives the
// expected layout to hold against what the scene shows.
Dealt boardOf(board::DealNumber number)
{
    Dealt dealt;
    board::clearGrid(dealt.grid);
    board::Deck deck;
    board::dealClassicNumber(dealt.grid, deck, number);
    return dealt;
}

// Compares what cardAt reports slot by slot over the whole grid, row 0 with its reserve and home
// cells included, and stops at the first difference.
bool sameBoard(const board::Grid& a, const board::Grid& b)
{
    for (int c = 0; c < board::kColumns; ++c)
        for (int r = 0; r < board::kRows; ++r)
            if (!(board::cardAt(a, c, r) == board::cardAt(b, c, r)))
                return false;
    return true;
}

// The first number a run seeded with `seed` draws.
board::DealNumber firstNumberOfSeed(unsigned seed)
{
    // A generator of its own, so working out the number takes no word from the process-wide one
    // that the scene is about to use.
    std::mt19937 g(seed);
    return board::drawDealNumber([&g] { return static_cast<std::uint32_t>(g()); });
}

// Adds to the scene fixture a record of the log lines tagged "deal" and a scripted judge of
// boards, so a test decides which deals count as lost and then counts the replacements.
class DealNumberTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        eng::setLogSink([this](eng::LogLevel, const std::string& tag, const std::string& message) {
            if (tag == "deal")
                dealLines.push_back(message);
        });
    }
    void TearDown() override
    {
        // The sink holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed; a later log line would otherwise write into a dead object.
        eng::setLogSink(nullptr);
        GameSceneTest::TearDown();
    }
    // Judges as lost exactly the boards of these numbers (and every stage board of the first
    // `lostStageDeals` asked).
    void judgeLost(std::set<board::DealNumber> numbers, int lostStageDeals = 0)
    {
        // The lambda owns its copies of the numbers and the count, as it outlives this call; it is
        // mutable because the count runs down from one question to the next.
        WinnableDeals::shared()->setJudgeForTests(
            [numbers, left = lostStageDeals](const board::Grid& grid, const board::SolveTargets& targets) mutable {
                // Targets other than all four kings mark a stage board. With lostStageDeals 2, the
                // first two questions find 2 and 1 left and answer Lost; the third finds 0 and
                // answers Won.
                if (targets != board::allKingsTargets())
                    return left-- > 0 ? board::SolveVerdict::Lost : board::SolveVerdict::Won;
                // The judge is handed a board and no number, so each listed number is dealt again
                // and compared.
                for (board::DealNumber n : numbers)
                    if (sameBoard(grid, boardOf(n).grid))
                        return board::SolveVerdict::Lost;
                // Unknown is not a proof of loss, so these deals must be kept just as won ones
                // are.
                return board::SolveVerdict::Unknown;
            });
    }
    std::string dealLabelOf(eng::Node* overlay) const
    {
        // A missing overlay or label gives an empty string, so the caller's comparison fails with
        // a readable message instead of dereferencing null.
        auto* label = overlay ? dynamic_cast<eng::Label*>(overlay->getChildByTag(hud::kDealLabelTag)) : nullptr;
        return label ? label->getString() : "";
    }
    std::string savedDealKey() const
    {
        eng::ValueMap saved;
        // The two bracketed answers keep a save that was not written apart from a save without the
        // key.
        if (!eng::plist::readFile(writablePath() + "SaveNowGame.plist", &saved))
            return "(no file)";
        return saved.count("dealnumber") ? saved["dealnumber"].asString() : "(none)";
    }
    std::vector<std::string> dealLines;
};

} // namespace

TEST_F(DealNumberTest, AnAskedDealIsDealtAsItIsAndNamedOnTheOverlaysTheTitleAndTheSave)
{
    // Even judged lost, and over a saved game of another deal.
    judgeLost({1234567});
    hGameControl::shareInstance()->gameDataSave(boardOf(99).grid, nullptr, 5, 0, 99);
    // Must be set before the scene opens, since opening is what takes the number up.
    hGameControl::shareInstance()->askedDealNumber = 1234567;
    VarnelGameScene* g = openClassic();
    finishDeal();
    EXPECT_EQ(g->getDealNumber(), 1234567u);
    EXPECT_TRUE(sameBoard(g->grid(), boardOf(1234567).grid));
    EXPECT_EQ(hGameControl::shareInstance()->askedDealNumber, board::kNoDealNumber) << "asked once, dealt once";
    EXPECT_EQ(savedDealKey(), "1234567");
    const std::string title = eng::Director::getInstance()->viewTitle();
    // Compares just the tail of the title, whatever name stands in front of it.
    EXPECT_EQ(title.substr(title.size() - std::string(" \u2014 Deal #1234567").size()), " \u2014 Deal #1234567");
    EXPECT_TRUE(dealLines.empty()) << dealLines.front();

    g->PauseButtonCallback();
    frames(1);
    EXPECT_EQ(dealLabelOf(g->getChildByTag(Tag_PauseLayer)), "Deal #1234567");

    // Off the game, the title is the game's name again.
    screens::replaceWith(Screen::MainMenu);
    frames(3);
    EXPECT_EQ(eng::Director::getInstance()->viewTitle(), eng::Director::getInstance()->viewName());
}

TEST_F(DealNumberTest, TheLabelSpeaksThePlayersLanguage)
{
    hNetworkMessage::SharedInstance()->languageCode = 7;
    hGameControl::shareInstance()->askedDealNumber = 42;
    VarnelGameScene* g = openClassic();
    finishDeal();
    g->PauseButtonCallback();
    frames(1);
    EXPECT_EQ(dealLabelOf(g->getChildByTag(Tag_PauseLayer)), "Spiel #42");
    // The code lives in a shared instance, so it is put back for whatever runs next.
    hNetworkMessage::SharedInstance()->languageCode = 0;
}

TEST_F(DealNumberTest, RetryKeepsTheNumberAndANewDealTakesThePreparedOne)
{
    hGameControl::shareInstance()->askedDealNumber = 777;
    VarnelGameScene* g = openClassic();
    finishDeal();
    // Read before Retry and the new deal: Retry must leave this number waiting, and the new deal
    // must then use it.
    const board::DealNumber prepared = WinnableDeals::shared()->preparedNumber();
    ASSERT_NE(prepared, board::kNoDealNumber) << "the next deal is prepared while this one is played";
    tapCard(0, board::lastRowOfColumn(g->grid(), 0));
    settle();
    g->RetryGame();
    settle();
    EXPECT_EQ(g->getDealNumber(), 777u);
    EXPECT_TRUE(sameBoard(g->grid(), boardOf(777).grid));
    EXPECT_EQ(savedDealKey(), "777");

    g->CardReset();
    finishDeal();
    EXPECT_EQ(g->getDealNumber(), prepared);
    EXPECT_TRUE(sameBoard(g->grid(), boardOf(prepared).grid));
    EXPECT_EQ(savedDealKey(), std::to_string(prepared));
}

TEST_F(DealNumberTest, TheSavedGameKeepsTheNumberAndASaveWithoutOneStillResumes)
{
    // The largest 32-bit value: a save or load through a signed 32-bit integer would not bring it
    // back.
    hGameControl::shareInstance()->askedDealNumber = 4294967295u;
    VarnelGameScene* g = openClassic();
    finishDeal();
    tapCard(1, board::lastRowOfColumn(g->grid(), 1));
    settle();
    // Copied out because the scene that owns the grid does not outlast the restart.
    board::Grid played;
    copyGrid(g->grid(), played);
    restartApp();
    VarnelGameScene* resumed = openClassic();
    finishDeal();
    EXPECT_EQ(resumed->getDealNumber(), 4294967295u);
    EXPECT_TRUE(sameBoard(resumed->grid(), played));
    EXPECT_EQ(resumed->undoRecords().size(), 1u);

    // Today's file without the key: the board resumes, without a number (none is shown).
    const std::string path = writablePath() + "SaveNowGame.plist";
    std::string text = eng::Files::getInstance()->getStringFromFile(path);
    const std::string key = "\t<key>dealnumber</key>\n\t<string>4294967295</string>\n";
    // Stops here if the file's text differs, since erasing at npos would throw.
    ASSERT_NE(text.find(key), std::string::npos);
    text.erase(text.find(key), key.size());
    ASSERT_TRUE(eng::Files::getInstance()->writeFileAtomically(path, text));
    restartApp();
    resumed = openClassic();
    finishDeal();
    EXPECT_EQ(resumed->getDealNumber(), board::kNoDealNumber);
    EXPECT_TRUE(sameBoard(resumed->grid(), played));
    resumed->PauseButtonCallback();
    frames(1);
    ASSERT_NE(resumed->getChildByTag(Tag_PauseLayer), nullptr);
    // Looks for the node itself, because dealLabelOf answers the same empty string for an absent
    // label and for an empty one.
    EXPECT_EQ(resumed->getChildByTag(Tag_PauseLayer)->getChildByTag(hud::kDealLabelTag), nullptr);
}

TEST_F(DealNumberTest, AProvenLostFirstDealGivesWayToItsSuccessorWithOneLogLine)
{
    eng::seedRandom(31);
    const board::DealNumber first = firstNumberOfSeed(31);
    judgeLost({first});
    VarnelGameScene* g = openClassic();
    finishDeal();
    // Follows from the number alone, so the test can name the replacement without knowing the
    // generator's state.
    const board::DealNumber next = WinnableDeals::successor(first);
    EXPECT_NE(next, first);
    EXPECT_EQ(g->getDealNumber(), next);
    EXPECT_TRUE(sameBoard(g->grid(), boardOf(next).grid));
    ASSERT_EQ(dealLines.size(), 1u);
    EXPECT_NE(dealLines[0].find(std::to_string(first)), std::string::npos) << dealLines[0];
}

TEST_F(DealNumberTest, AProvenLostPreparedDealIsReplacedBeforeItIsShown)
{
    hGameControl::shareInstance()->askedDealNumber = 5;
    // The number prepared after deal 5 is the process-wide generator's next word.
    std::mt19937 copy = eng::randomEngine();
    // Drawing from a copy shows the coming number without using it up. The copy is taken before
    // the scene opens, while the word is still ahead.
    const board::DealNumber wouldBe = board::drawDealNumber([&copy] { return static_cast<std::uint32_t>(copy()); });
    judgeLost({wouldBe});
    VarnelGameScene* g = openClassic();
    finishDeal();
    // Checked while deal 5 is still on the table, so the exchange has happened before the player
    // asks for a new deal.
    EXPECT_EQ(WinnableDeals::shared()->preparedNumber(), WinnableDeals::successor(wouldBe));
    g->CardReset();
    finishDeal();
    EXPECT_EQ(g->getDealNumber(), WinnableDeals::successor(wouldBe));
    EXPECT_EQ(dealLines.size(), 1u);
}

TEST_F(DealNumberTest, TheSolverAheadAnswersOnTheWorkerAndALostAnswerMovesOn)
{
    // The worker's own answer: the prepared number stays unless proven lost, and the answer
    // clears the search.
    hGameControl::shareInstance()->askedDealNumber = 8;
    VarnelGameScene* g = openClassic();
    finishDeal();
    ASSERT_NE(g, nullptr);
    const board::DealNumber prepared = WinnableDeals::shared()->preparedNumber();
    // Ends as soon as the search is over. A search that never ends costs 2000 rounds of at least 2
    // ms, some 4 s, and then fails the expectation below instead of hanging.
    for (int i = 0; i < 2000 && WinnableDeals::shared()->isSolving(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frames(1);
    }
    EXPECT_FALSE(WinnableDeals::shared()->isSolving());
    const Dealt dealt = boardOf(prepared);
    const bool lost = board::solveBoard(dealt.grid).verdict == board::SolveVerdict::Lost;
    // Solves the same board here and ties the two results together: a Lost verdict requires a
    // changed number, and any other verdict requires the same one.
    EXPECT_EQ(WinnableDeals::shared()->preparedNumber() == prepared, !lost);
}

TEST_F(DealNumberTest, AProvenLostStageDealGivesWayToTheStagesNextDeal)
{
    StageRecord record;
    const int counts[8] = {6, 6, 6, 5, 5, 5, 5, 5};
    for (int c = 0; c < 8; ++c)
        record.columnCardCount[c] = counts[c];
    // Keeps the targets apart from all four kings, which is how the scripted judge knows a stage
    // board.
    record.targetNumber[0] = 12;
    auto* control = hGameControl::shareInstance();
    control->stageTable = {record};
    control->stageCount = 1;

    // The deals the stage's generator gives in turn.
    eng::seedRandom(77);
    std::mt19937 copy = eng::randomEngine();
    auto words = [&copy] { return static_cast<std::uint32_t>(copy()); };
    board::Grid deals[3];
    // The three deals share one running stream of words, each starting where the one before
    // stopped, with a new deck each time. This is the order in which the scene must reach them.
    for (board::Grid& grid : deals) {
        board::clearGrid(grid);
        board::Deck deck;
        board::dealStage(grid, deck, record.columnCardCount, record.homeTopNumber, words);
    }
    // Deals 0 and 1 are judged lost, so deal 2 is the one shown, with one log line for each deal
    // passed over.
    judgeLost({}, 2);
    VarnelGameScene* g = openStage(1);
    finishDeal();
    EXPECT_TRUE(sameBoard(g->grid(), deals[2]));
    EXPECT_EQ(g->getDealNumber(), board::kNoDealNumber) << "a stage's name is its stage";
    EXPECT_EQ(dealLines.size(), 2u);
    g->PauseButtonCallback();
    frames(1);
    ASSERT_NE(g->getChildByTag(Tag_PauseLayer), nullptr);
    EXPECT_EQ(g->getChildByTag(Tag_PauseLayer)->getChildByTag(hud::kDealLabelTag), nullptr);
}

TEST_F(DealNumberTest, AStageDealThatIsNotLostIsTheDealOfToday)
{
    StageRecord record;
    const int counts[8] = {6, 6, 6, 5, 5, 5, 5, 5};
    for (int c = 0; c < 8; ++c)
        record.columnCardCount[c] = counts[c];
    record.targetNumber[1] = 3;
    auto* control = hGameControl::shareInstance();
    control->stageTable = {record};
    control->stageCount = 1;
    eng::seedRandom(78);
    // Copied after seeding and before the stage opens, so both start at the same word; the boards
    // agree as long as the scene draws nothing else before dealing.
    std::mt19937 copy = eng::randomEngine();
    board::Grid expected;
    board::clearGrid(expected);
    board::Deck deck;
    board::dealStage(expected, deck, record.columnCardCount, record.homeTopNumber,
                     [&copy] { return static_cast<std::uint32_t>(copy()); });
    // With no losses to give, the first question about a stage board is already answered Won.
    judgeLost({}, 0);
    VarnelGameScene* g = openStage(1);
    finishDeal();
    EXPECT_TRUE(sameBoard(g->grid(), expected));
    EXPECT_TRUE(dealLines.empty());
}
