// The deal as a player watches it: classic and stage deals, their order, the home piles,
// the sounds and the host message of a new classic deal.
#include <set>

#include "game_support.h"

using namespace gtest_game;

namespace {

// Slot codes of the pictures in the order they were dealt, watched frame by frame.
std::vector<int> watchDealOrder(VarnelGameScene* g, int maxFrames, std::vector<std::vector<int>>* perFrame = nullptr)
{
    std::vector<int> order;
    std::set<int> seen;
    // A card is counted when its picture's slot code first stops being negative. The id suit x 13
    // + number (suit 2, number 3 gives 29) keeps a card from being listed again in later frames,
    // even if its code changes.
    auto collect = [&] {
        std::vector<int> fresh;
        for (int s = 0; s < 4; ++s)
            for (int n = 0; n < 13; ++n) {
                const int code = g->cardPicture(s, n)->getUserData();
                const int id = s * 13 + n;
                if (code >= 0 && !seen.count(id)) {
                    seen.insert(id);
                    fresh.push_back(code);
                }
            }
        // An empty list is stored too, so the index in perFrame is the number of frames stepped:
        // entry 0 is the state before the first step.
        if (perFrame)
            perFrame->push_back(fresh);
        order.insert(order.end(), fresh.begin(), fresh.end());
    };
    // Looks once before stepping, so that cards already placed when the scene opens come first in
    // the order.
    collect();
    auto* director = eng::Director::getInstance();
    for (int i = 0; i < maxFrames; ++i) {
        // One step of exactly one animation interval per look, so two cards dealt in different
        // frames cannot fall into the same list.
        director->stepFrame(float(director->getAnimationInterval()));
        collect();
    }
    return order;
}

// Builds a stage from 8 column counts and 4 home tops. The vectors are indexed without a check, so
// they must hold at least that many entries. A home top is the zero-based number of the highest
// card at home, with -1 for an empty home cell.
StageRecord stageRecord(std::vector<int> counts, std::vector<int> homes)
{
    StageRecord r;
    for (int c = 0; c < 8; ++c)
        r.columnCardCount[c] = counts[static_cast<std::size_t>(c)];
    for (int s = 0; s < 4; ++s)
        r.homeTopNumber[s] = homes[static_cast<std::size_t>(s)];
    return r;
}

// Puts a single crafted stage into the stage table.
void useStage(const StageRecord& r)
{
    // The shared control object is changed in place, so this has to run before the stage is
    // opened. With a table of one record, the tests open it as stage 1.
    auto* control = hGameControl::shareInstance();
    control->stageTable = {r};
    control->stageCount = 1;
}

} // namespace

TEST_F(GameSceneTest, ClassicDealFillsSevenAndSixCardColumnsWithEveryCardOnce)
{
    VarnelGameScene* g = openClassic();
    finishDeal();
    // Four columns of 7 and four of 6 make 28 + 24 = 52 cards.
    const int expected[8] = {7, 7, 7, 7, 6, 6, 6, 6};
    std::set<int> cards;
    for (int c = 0; c < 8; ++c) {
        // Column cards start at row 1, since row 0 belongs to the cells above, so the last row
        // equals the number of cards in the column.
        EXPECT_EQ(board::lastRowOfColumn(g->grid(), c), expected[c]) << "column " << c;
        for (int r = 1; r <= expected[c]; ++r) {
            const board::CardAt card = at(c, r);
            ASSERT_TRUE(card.hasCard());
            // Gives each card its own id from 0 to 51. The loop inserts 52 times, so a set of 52
            // afterwards proves that no card was dealt twice.
            cards.insert(card.suit * 13 + card.number);
            eng::Sprite* p = g->cardPicture(card.suit, card.number);
            // The slot code is column x 100 + row: column 3, row 7 gives 307.
            EXPECT_EQ(p->getUserData(), c * 100 + r);
            EXPECT_EQ(p->getPosition(), g->slotPosition(c, r));
            EXPECT_TRUE(p->isVisible());
            EXPECT_FLOAT_EQ(p->getScaleX(), 1.0f);
            EXPECT_EQ(p->getLocalZOrder(), r * 10);
        }
    }
    EXPECT_EQ(cards.size(), 52u);
    for (int c = 0; c < 8; ++c)
        EXPECT_FALSE(at(c, 0).hasCard()) << "row 0 cell " << c;
}

TEST_F(GameSceneTest, ClassicDealGoesRowByRowLeftToRightOneCardEveryThreeFrames)
{
    // The scene is opened without finishing the deal, because the watcher has to see the cards
    // arrive frame by frame.
    open(VarnelGameScene::scene());
    std::vector<std::vector<int>> perFrame;
    // At 3 frames a card, the 51 gaps between 52 cards take 153 frames, so 200 leave some room.
    std::vector<int> order = watchDealOrder(game(), 200, &perFrame);
    ASSERT_EQ(order.size(), 52u);
    std::vector<int> scan;
    // The expected scan: six full rows of 8 are 48 cards, and row 7 adds 4 more in columns 0 to 3.
    for (int r = 1; r <= 7; ++r)
        for (int c = 0; c < 8; ++c)
            if (r < 7 || c < 4)
                scan.push_back(c * 100 + r);
    EXPECT_EQ(order, scan);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 101);
    EXPECT_EQ(order[8], 2);
    // One new card every 0.05 s (3 frames at 1/60 s).
    int firstFrame = -1, secondFrame = -1;
    // Finds the first two frames in which a card appeared. Counting from the first card leaves out
    // whatever delay comes before the deal.
    for (std::size_t i = 0; i < perFrame.size(); ++i)
        if (!perFrame[i].empty()) {
            if (firstFrame < 0)
                firstFrame = static_cast<int>(i);
            else if (secondFrame < 0)
                secondFrame = static_cast<int>(i);
        }
    EXPECT_EQ(secondFrame - firstFrame, 3);
}

TEST_F(GameSceneTest, ClassicDealPlaysOneCardSoundPerCardAndSendsMessage81Once)
{
    openClassic();
    finishDeal();
    EXPECT_EQ(count("sound/06.ogg"), 52);
    int n81 = 0;
    // The comparison adds 1 for each message with code 81 and value 0, so a second one would show
    // as 2.
    for (auto m : jniMessages())
        n81 += m == std::make_pair(81, 0);
    EXPECT_EQ(n81, 1);
}

TEST_F(GameSceneTest, HudIsHiddenDuringTheDealAndShownWhenItEnds)
{
    VarnelGameScene* g = openClassic();
    EXPECT_EQ(g->hintButton()->getOpacity(), 0);
    EXPECT_FALSE(g->isTimerRunning());
    finishDeal();
    wait(0.3);
    EXPECT_EQ(g->hintButton()->getOpacity(), 255);
    EXPECT_EQ(g->undoButton()->getOpacity(), 255);
    EXPECT_EQ(g->pauseButton()->getOpacity(), 255);
    EXPECT_TRUE(g->undoButton()->isEnabled());
    EXPECT_TRUE(g->isTimerRunning());
    EXPECT_EQ(g->cardLabel()->getString(), "52");
    // By the end of a classic deal there is already a game to resume, before the player has made a
    // move.
    EXPECT_TRUE(hGameControl::shareInstance()->hasSavedGame());
}

TEST_F(GameSceneTest, TouchesAreRefusedWhileTheDealRuns)
{
    VarnelGameScene* g = openClassic();
    // Half a second covers about 10 of the 52 cards at 0.05 s each, so the deal is still going
    // when the tap comes.
    wait(0.5);
    const board::CardAt first = at(0, 1);
    ASSERT_TRUE(first.hasCard());
    // Drops the sounds recorded so far, so that the count below belongs to the tap alone.
    clearRecords();
    tap(g->slotPosition(0, 1) + eng::Vec2(0, 30));
    EXPECT_EQ(count("sound/07.ogg"), 0);
    EXPECT_FALSE(g->getIsTouching());
}

TEST_F(GameSceneTest, StageDealPutsTheHomePilesDownAtOnceWithoutASound)
{
    // Suit 0 home up to its five, suit 1 complete: 34 cards for the columns.
    useStage(stageRecord({5, 5, 4, 4, 4, 4, 4, 4}, {4, 12, -1, -1}));
    VarnelGameScene* g = openStage(1);
    // The ace of suit 0 lies on row 0, column 4: the first slot of the scan. Its whole pile is down.
    for (int n = 0; n <= 4; ++n) {
        // Cards of one home pile share a slot, hence one code for five pictures: column 4, row 0
        // gives 400.
        EXPECT_EQ(g->cardPicture(0, n)->getUserData(), 400) << n;
        EXPECT_TRUE(g->cardPicture(0, n)->isVisible());
    }
    EXPECT_EQ(count("sound/06.ogg"), 0);
    finishDeal();
    // Suit 1 has its home cell in column 5, so its thirteen cards carry the code 500.
    for (int n = 0; n <= 12; ++n)
        EXPECT_EQ(g->cardPicture(1, n)->getUserData(), 500) << n;
    EXPECT_TRUE(holds(4, 0, 0, 4));
    EXPECT_TRUE(holds(5, 0, 1, 12));
    const int counts[8] = {5, 5, 4, 4, 4, 4, 4, 4};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(board::lastRowOfColumn(g->grid(), c), counts[c]) << c;
    // One sound for each of the 34 column cards. The 18 home cards (5 of suit 0 and 13 of suit 1)
    // add none.
    EXPECT_EQ(count("sound/06.ogg"), 34);
    for (auto m : jniMessages())
        EXPECT_NE(m, std::make_pair(81, 0));
    EXPECT_EQ(board::checkBoard(g->grid()), board::BoardFault::None);
}

TEST_F(GameSceneTest, StageDealWithTheAceOfSuitZeroHomeDealsItFirst)
{
    // Three columns of 7 and five of 6 are 51 cards, and the ace at home makes 52.
    useStage(stageRecord({7, 7, 7, 6, 6, 6, 6, 6}, {0, -1, -1, -1}));
    VarnelGameScene* g = openStage(1);
    std::vector<int> order = watchDealOrder(g, 200);
    ASSERT_EQ(order.size(), 52u);
    // Row 0 is dealt before row 1, so the home cell (400) comes ahead of column 0, row 1 (code 1).
    EXPECT_EQ(order[0], 400);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(count("sound/06.ogg"), 51);
}

TEST_F(GameSceneTest, StageDealThatAsksForFewerCardsLeavesTheRestAtTheDeck)
{
    // Eight columns of 3 ask for 24 cards with nothing at home, which leaves 28 of the pack over.
    useStage(stageRecord({3, 3, 3, 3, 3, 3, 3, 3}, {-1, -1, -1, -1}));
    VarnelGameScene* g = openStage(1);
    finishDeal();
    int undealt = 0;
    for (int s = 0; s < 4; ++s)
        for (int n = 0; n < 13; ++n) {
            eng::Sprite* p = g->cardPicture(s, n);
            // A card that was not dealt keeps the code -1 and stays hidden at the deck point.
            if (p->getUserData() == -1) {
                ++undealt;
                EXPECT_FALSE(p->isVisible());
                EXPECT_EQ(p->getPosition(), VarnelGameScene::deckPoint());
            }
        }
    EXPECT_EQ(undealt, 52 - 24);
}
