// The stage HUD's live rating: three stars that appear at the start, bars that follow time,
// undos and moves, and a star lost (always the rightmost) when a criterion fails.
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "stage_support.h"

using namespace gtest_game;
using namespace gtest_stage;

namespace {

// The HUD alone, its clock reachable, for a stage.
class RatingHud : public GameUI {
public:
    // nStageKind is set before init(), so the HUD is built for its stage from the start, and
    // setStageModeUI() runs only on a HUD that init() accepted. A failed init() gives null.
    static eng::RefPtr<RatingHud> make(int stage)
    {
        auto hud = eng::RefPtr<RatingHud>::adopt(new RatingHud());
        hud->nStageKind = stage;
        if (!hud->init())
            return nullptr;
        hud->setStageModeUI();
        return hud;
    }
    // Lets a test jump to just short of a limit. The next timerSchedule(0) adds one second: 296
    // becomes 297, shown as 04:57.
    void setTime(int t) { nGameTime = t; }
};

class StageHudTest : public GameSceneTest {
protected:
    // Opens the HUD of a stage in a scene of its own, with its stars in place.
    RatingHud* openHud(int stage)
    {
        auto scene = eng::Scene::create();
        auto hud = RatingHud::make(stage);
        scene->addChild(hud.get());
        open(scene.get());
        wait(1.6); // stars fly in after 1 s, over 0.5 s
        // The raw pointer owns nothing: it holds while the opened scene keeps the HUD as its
        // child.
        return hud.get();
    }
    // The tags 10, 11 and 12 run from left to right. A lost star leaves this list in the call that
    // takes it, while its picture stays until its animation is over, so the tests count pictures
    // only after a wait.
    static std::vector<int> stars(const GameUI* hud)
    {
        std::vector<int> tags;
        for (int tag = Tag_RatingStarTime; tag <= Tag_RatingStarMove; ++tag)
            if (hud->getChildByTag(tag))
                tags.push_back(tag);
        return tags;
    }
};

} // namespace

TEST_F(StageHudTest, ThreeStarsFlyInAndTheBarsFillAtTheStart)
{
    auto scene = eng::Scene::create();
    auto hud = RatingHud::make(20);
    scene->addChild(hud.get());
    open(scene.get());
    eng::Node* star = hud->getChildByTag(Tag_RatingStarTime);
    ASSERT_NE(star, nullptr);
    // Read before any wait: this is the state the flight starts from, large and unseen.
    EXPECT_EQ(star->getScale(), 5);
    EXPECT_EQ(star->getOpacity(), 0);
    EXPECT_EQ(star->getPosition(), eng::Vec2(240 - 80, 800 - 101));
    EXPECT_EQ(hud->getChildByTag(Tag_RatingStarMove)->getPosition(), eng::Vec2(240 + 80, 800 - 101));
    wait(1.6);
    EXPECT_EQ(stars(hud.get()), (std::vector<int>{10, 11, 12}));
    EXPECT_FLOAT_EQ(star->getScale(), 0.7f);
    EXPECT_EQ(star->getOpacity(), 255);
    for (eng::ProgressTimer* bar : {hud->timeRatingBar(), hud->undoRatingBar(), hud->moveRatingBar()}) {
        EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
        // The user data is the whole percentage the bar is heading for, set at once;
        // getPercentage() follows it over about a second.
        EXPECT_EQ(bar->getUserData(), 100);
    }
    EXPECT_EQ(hud->stageLabel()->getString(), "20");
}

TEST_F(StageHudTest, TheTimeStarGoesOnTheTickThatShows0458OfAFiveMinuteStage)
{
    RatingHud* hud = openHud(20); // 300 s
    hud->setTime(296);
    hud->timerSchedule(0);
    EXPECT_EQ(hud->stageClockLabel()->getString(), "04:57");
    // 3 of 300 seconds are left, which is 1 whole percent, so the star stays. One tick later 2 of
    // 300 is 0.67, cut to 0, and the star goes.
    EXPECT_EQ(hud->timeRatingBar()->getUserData(), 1);
    EXPECT_EQ(stars(hud).size(), 3u);
    hud->timerSchedule(0);
    EXPECT_EQ(hud->stageClockLabel()->getString(), "04:58");
    EXPECT_EQ(hud->timeRatingBar()->getUserData(), 0);
    EXPECT_EQ(stars(hud), (std::vector<int>{10, 11})) << "the rightmost star goes, whatever failed";
    wait(1.1);
    EXPECT_FLOAT_EQ(hud->timeRatingBar()->getPercentage(), 0);
    // Time keeps running: no further loss, no further bar animation.
    hud->timerSchedule(0);
    hud->timerSchedule(0);
    EXPECT_EQ(stars(hud), (std::vector<int>{10, 11}));
    // A bar already at 0 must not start its animation again on each tick.
    EXPECT_EQ(hud->timeRatingBar()->getNumberOfRunningActions(), 0);
}

TEST_F(StageHudTest, UndoAndMoveStarsGoAtTheirLimitsFromTheRight)
{
    RatingHud* hud = openHud(20); // 16 undos, 108 moves
    hud->undoCount(15);
    EXPECT_EQ(stars(hud).size(), 3u);
    // One undo of 16 is left: 100 / 16 = 6.25, cut to 6.
    EXPECT_EQ(hud->undoRatingBar()->getUserData(), 6);
    hud->undoCount(16);
    EXPECT_EQ(stars(hud), (std::vector<int>{10, 11}));
    wait(1.1);
    // 2 of 108 moves left is 1 whole percent and keeps the star; at 107 moves it is 0.93, cut to
    // 0, and the star goes.
    hud->moveCount(106);
    EXPECT_EQ(stars(hud), (std::vector<int>{10, 11}));
    hud->moveCount(107);
    EXPECT_EQ(stars(hud), (std::vector<int>{10}));
    wait(1.1);
    hud->setTime(297);
    hud->timerSchedule(0);
    EXPECT_TRUE(stars(hud).empty()) << "a third failure takes the last star";
    // With no star left and both limits long passed, further counts must find nothing to take.
    hud->undoCount(17);
    hud->moveCount(200);
    wait(1.1);
    EXPECT_TRUE(stars(hud).empty());
    EXPECT_EQ(findByFile("result/result_img_bigstarenable.png", hud).size(), 0u) << "lost stars are removed";
}

// Two criteria failing on one move (an undo counts an undo and two moves) take two stars.
TEST_F(StageHudTest, TwoCriteriaFailingTogetherTakeTwoStars)
{
    RatingHud* hud = openHud(1); // 16 undos, 65 moves
    hud->undoCount(16);
    // No wait in between: the second loss must take the middle star although the right one is
    // still being animated.
    hud->moveCount(65);
    EXPECT_EQ(stars(hud), (std::vector<int>{10}));
    wait(1.1);
    EXPECT_EQ(findByFile("result/result_img_bigstarenable.png", hud).size(), 1u);
}

TEST_F(StageHudTest, TheStarLossAnimation)
{
    RatingHud* hud = openHud(1);
    // Fetched before the loss, as a lost star can no longer be looked up by its tag.
    eng::Node* right = hud->getChildByTag(Tag_RatingStarMove);
    hud->starDel();
    wait(0.25);
    EXPECT_EQ(right->getColor(), eng::Color3B(166, 166, 166));
    wait(0.5);
    EXPECT_GT(right->getPositionY(), 800 - 101);
    EXPECT_LT(right->getOpacity(), 255);
    wait(0.3);
    EXPECT_EQ(findByFile("result/result_img_bigstarenable.png", hud).size(), 2u);
}

TEST_F(StageHudTest, ResetRemovesTheStarsAndTheCounterResetsBringThemBack)
{
    RatingHud* hud = openHud(1);
    hud->undoCount(16);
    wait(1.1);
    ASSERT_EQ(stars(hud).size(), 2u);
    // The reset alone leaves no stars and all bars at 0. The three calls with zero that follow
    // bring them back, and the new stars need the same 1.6 s as at the start.
    hud->StageUIReset();
    EXPECT_TRUE(stars(hud).empty());
    for (eng::ProgressTimer* bar : {hud->timeRatingBar(), hud->undoRatingBar(), hud->moveRatingBar()})
        EXPECT_EQ(bar->getUserData(), 0);
    hud->undoCount(0);
    hud->moveCount(0);
    hud->resetTimer();
    EXPECT_EQ(stars(hud), (std::vector<int>{10, 11, 12}));
    wait(1.6);
    EXPECT_FLOAT_EQ(hud->undoRatingBar()->getPercentage(), 100);
}

TEST_F(StageHudTest, AStageGameShowsItsHudAndTheStarsFollowPlay)
{
    VarnelGameScene* g = openStage(3);
    finishDeal();
    wait(1.1);
    EXPECT_EQ(g->stageLabel()->getString(), "3");
    EXPECT_EQ(g->stageClockLabel()->getString(), "00:01");
    EXPECT_EQ(stars(g).size(), 3u);
    g->undoCount(16);
    EXPECT_EQ(stars(g).size(), 2u);
    g->StageUIReset();
    g->undoCount(0);
    g->moveCount(0);
    g->resetTimer();
    EXPECT_EQ(stars(g).size(), 3u);
}

// Runs on the plain game fixture. A classic game has neither bars nor stars, so the calls below
// must cope with null bars and with no star to take.
TEST_F(GameSceneTest, TheClassicHudHasNoRating)
{
    VarnelGameScene* g = openClassic();
    finishDeal();
    g->undoCount(100);
    g->StageUIReset();
    g->starDel();
    for (int tag = Tag_RatingStarTime; tag <= Tag_RatingStarMove; ++tag)
        EXPECT_EQ(g->getChildByTag(tag), nullptr);
    EXPECT_EQ(g->timeRatingBar(), nullptr);
}
