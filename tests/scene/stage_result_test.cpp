// The stage result: the record against the mission, a star a criterion met, the big stars
// flying in, the buttons (Next only with a following stage that can be played) and the stars
// stored as the stage's result.
#include <algorithm>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ParticleSystem.h"
#include "hud/ResultLayer.h"
#include "progress/NationSprite.h"
#include "stage_support.h"

using namespace gtest_game;
using namespace gtest_stage;

namespace {

// A game scene stand-in that records what the overlay asks of it.
class SpyScene : public GameUI {
public:
    // The stage number goes in before init(), as in the real flow of a stage HUD. A failed init()
    // gives null.
    static eng::RefPtr<SpyScene> make(int stage)
    {
        auto spy = eng::RefPtr<SpyScene>::adopt(new SpyScene());
        spy->nStageKind = stage;
        return spy->init() ? spy : nullptr;
    }
    // The overrides only count, so pressing a button of the overlay deals no cards and a test can
    // tell which request was made.
    void RetryGame() override { ++retries; }
    void NextStage() override { ++nexts; }
    void CardReset() override { ++resets; }
    void setIsPlayable(bool on) override { playable = on; }
    int retries = 0, nexts = 0, resets = 0;
    // Starts false, so a true value shows that the overlay handed play back.
    bool playable = false;
};

class StageResultTest : public GameSceneTest {
protected:
    // A spy scene of `stage` with the stage result over it, one frame on.
    ResultLayer* showResult(int stage, int time, int undos, int moves)
    {
        // Every call opens a fresh scene with a new spy, so the counters start at zero again, and
        // `spy` and the button lookups refer to the latest result only.
        auto scene = eng::Scene::create();
        auto spyScene = SpyScene::make(stage);
        scene->addChild(spyScene.get());
        spy = spyScene.get();
        open(scene.get());
        auto overlay = ResultLayer::createWithStageMode(stage, time, undos, moves);
        if (!overlay)
            return nullptr;
        // shareButton() and the tests find the overlay by this tag, and its absence tells them
        // that the overlay has removed itself.
        spy->addChild(overlay.get(), 500, Tag_ResultLayer);
        frames(1);
        return overlay.get();
    }
    std::vector<std::string> texts(const eng::Node* root) const
    {
        std::vector<std::string> out;
        for (eng::Label* l : findAll<eng::Label>(root))
            out.push_back(l->getString());
        return out;
    }
    // Searches the whole screen, not just the overlay. Null when no node shows the picture or the
    // first one that does is no menu item.
    eng::MenuItem* button(const std::string& file) const
    {
        auto found = findByFile(file);
        return found.empty() ? nullptr : dynamic_cast<eng::MenuItem*>(found.front());
    }
    eng::MenuItem* nextButton() const { return button("result/result_button_next.png"); }
    eng::Node* shareButton() const
    {
        auto* overlay = dynamic_cast<ResultLayer*>(spy->getChildByTag(Tag_ResultLayer));
        return overlay ? overlay->getShareMenu() : nullptr;
    }
    // Not owned: the open screen keeps it alive, so it must not be followed once another screen
    // has taken over.
    SpyScene* spy = nullptr;
};

} // namespace

TEST_F(StageResultTest, MissionsOfStage20AndTheStarsEachRowEarns)
{
    struct Case {
        int time, undos, moves;
        std::vector<bool> stars;
    };
    // The mission values are 299 s, 15 undos and 107 moves, and a record must stay below them.
    // 298, 14 and 106 are the last values that earn a star; the other rows reach one limit each,
    // and the last row all three.
    const std::vector<Case> table = {
        {298, 14, 106, {true, true, true}},  {299, 14, 106, {false, true, true}},   {298, 15, 106, {true, false, true}},
        {298, 14, 107, {true, true, false}}, {299, 15, 107, {false, false, false}},
    };
    useStages(plainStages(25));
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.time) + " s, " + std::to_string(c.undos) + " undos, " + std::to_string(c.moves) +
                     " moves");
        ResultLayer* r = showResult(20, c.time, c.undos, c.moves);
        ASSERT_NE(r, nullptr);
        auto shown = texts(r);
        for (const char* expected : {"04:59", "15", "107", "Record", "Mission", "Time", "Undo", "Move"})
            EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end()) << expected;
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.time == 298 ? "04:58" : "04:59"), shown.end());
        // The small stars in row order (time, undo, move: from the top).
        std::vector<std::pair<float, bool>> small;
        // The stars are recognised by their picture, as they may come in any order in the tree.
        // The negated height makes an ascending sort run from the top row down: heights 500 and
        // 400 become -500 and -400.
        for (eng::Node* n : allNodes(r)) {
            const std::string file = record(n)["file"].asString();
            if (file == "result/result_img_smallstarenable.png" || file == "result/result_img_smallstardisable.png")
                small.emplace_back(-n->getPositionY(), file == "result/result_img_smallstarenable.png");
        }
        std::sort(small.begin(), small.end());
        ASSERT_EQ(small.size(), 3u);
        int earned = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(small[i].second, c.stars[i]) << "row " << i;
            earned += c.stars[i];
        }
        EXPECT_EQ(r->getStarCount(), earned);
    }
}

TEST_F(StageResultTest, TheRecordDropsWholeHours)
{
    useStages(plainStages(3));
    // 3725 s is 1 h 2 min 5 s; without the hour 125 s remain, shown as 02:05.
    ResultLayer* r = showResult(1, 3725, 0, 0);
    auto shown = texts(r);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "02:05"), shown.end());
}

TEST_F(StageResultTest, ThreeStarsLandOneAfterAnotherWithSoundAndBurst)
{
    useStages(plainStages(3));
    ResultLayer* r = showResult(1, 10, 0, 5);
    ASSERT_EQ(r->getStarCount(), 3);
    auto stars09 = [this] { return count("sound/09.ogg"); };
    EXPECT_EQ(count("sound/08.ogg"), 1);
    // All three big stars carry tag 10 here, while in the HUD that tag is the time star's alone,
    // so the search is kept to the overlay.
    auto flying = findByTag(10, r);
    ASSERT_EQ(flying.size(), 3u);
    EXPECT_EQ(flying[2]->getScale(), 5) << "the third waits 1 s";
    EXPECT_EQ(flying[2]->getOpacity(), 50);
    EXPECT_EQ(flying[2]->getPosition(), eng::Vec2(240 + 80, 0.78f * 800));
    // The landings are half a second apart. The sound count reads 0 at 0.65 s, 1 at 0.75 s, 2 at
    // 1.25 s and 3 at 1.75 s, and each landing is checked shortly after it is due.
    wait(0.65);
    EXPECT_EQ(stars09(), 0);
    wait(0.1); // 0.75 s
    EXPECT_EQ(stars09(), 1);
    EXPECT_EQ(findAll<eng::ParticleSystem>(r).size(), 1u);
    EXPECT_FLOAT_EQ(flying[0]->getScale(), 1);
    wait(0.5); // 1.25 s
    EXPECT_EQ(stars09(), 2);
    wait(0.5); // 1.75 s
    EXPECT_EQ(stars09(), 3);
    EXPECT_EQ(shareButton()->getOpacity(), 0);
    wait(0.4); // 2.15 s: the share button fades in from 2.0 s to 2.3 s
    EXPECT_GT(shareButton()->getOpacity(), 0);
    EXPECT_LT(shareButton()->getOpacity(), 255);
    wait(0.5);
    EXPECT_EQ(shareButton()->getOpacity(), 255);
    EXPECT_EQ(findByFile("result/result_img_bigstarenable.png", r).size(), 3u) << "the after-glows are gone";
    wait(3);
    EXPECT_TRUE(findAll<eng::ParticleSystem>(r).empty()) << "bursts go when they are over";
}

TEST_F(StageResultTest, ZeroStarsFlyNothingAndStillStoreTheClear)
{
    useStages(plainStages(3));
    // All three values miss the missions of stage 1.
    ResultLayer* r = showResult(1, 300, 20, 100);
    EXPECT_EQ(r->getStarCount(), 0);
    EXPECT_TRUE(findByTag(10, r).empty());
    // With no stars to wait for, the share button is fully shown by 0.85 s instead of after 2 s.
    wait(0.45);
    EXPECT_EQ(shareButton()->getOpacity(), 0);
    wait(0.4);
    EXPECT_EQ(shareButton()->getOpacity(), 255);
    wait(2);
    EXPECT_EQ(count("sound/09.ogg"), 0);
    // A 0 is a clear without stars and differs from the -1 that stands for a stage not cleared.
    EXPECT_EQ(hGameControl::shareInstance()->stageResults, std::vector<int>{0});
    auto gamesCalls = hostCallsTo("doJniMessageInt");
    ASSERT_EQ(gamesCalls.size(), 1u);
    EXPECT_EQ(gamesCalls[0].intArg(0), 107);
    EXPECT_EQ(gamesCalls[0].intArg(1), 0);
}

TEST_F(StageResultTest, NextOnlyWithAFollowingStageThatCanBePlayed)
{
    std::vector<StageRecord> table = plainStages(5);
    // The table counts from 0 and the stages from 1, so index 3 is stage 4.
    table[3] = unplayableStage(); // stage 4
    useStages(table);
    struct Case {
        int stage;
        bool next;
    };
    // Only the very next stage counts: stage 3 gets no Next although stage 5 could be played,
    // while stage 4 gets one because 5 follows it. Stage 5 is the last.
    for (const Case& c : std::vector<Case>{{1, true}, {2, true}, {3, false}, {4, true}, {5, false}}) {
        showResult(c.stage, 10, 0, 0);
        eng::MenuItem* next = nextButton();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->isEnabled(), c.next) << "stage " << c.stage;
        EXPECT_EQ(next->getColor(), c.next ? eng::Color3B::WHITE : eng::Color3B(166, 166, 166)) << "stage " << c.stage;
    }
}

TEST_F(StageResultTest, EnterPressesNextOrRetryWhenNextIsDisabled)
{
    useStages(plainStages(2));
    showResult(1, 10, 0, 0);
    key(eng::KeyCode::Enter);
    EXPECT_EQ(spy->nexts, 1);
    EXPECT_EQ(spy->retries, 0);
    EXPECT_TRUE(spy->playable);
    // Checked with no frame in between: the overlay goes within the key press itself.
    EXPECT_EQ(spy->getChildByTag(Tag_ResultLayer), nullptr) << "Next removes the overlay";

    showResult(2, 10, 0, 0); // the last stage
    key(eng::KeyCode::Enter);
    // Zero again because the second result has a spy of its own.
    EXPECT_EQ(spy->nexts, 0);
    EXPECT_EQ(spy->retries, 1);
    EXPECT_EQ(spy->getChildByTag(Tag_ResultLayer), nullptr);
}

TEST_F(StageResultTest, EveryThirdStageResultTellsTheHost)
{
    useStages(plainStages(3));
    auto messages104 = [this] {
        int n = 0;
        for (const auto& [code, value] : jniMessages())
            n += code == 104;
        return n;
    };
    for (int i = 1; i <= 3; ++i) {
        // The message is sent a moment after the third result, not with it: at 0.05 s there is
        // still none, at 0.15 s there is one. The show count is then back at 0, ready for the next
        // three.
        showResult(1, 10, 0, 0);
        wait(0.05);
        EXPECT_EQ(messages104(), 0) << "result " << i;
    }
    wait(0.1);
    EXPECT_EQ(messages104(), 1);
    EXPECT_EQ(hGameControl::shareInstance()->stageResultShowCount, 0);
}

TEST_F(StageResultTest, StageSelectLeavesForTheStageSelectAfterHalfASecond)
{
    useStages(plainStages(3));
    showResult(1, 10, 0, 0);
    tapNode(button(nationSpriteFile("language/mainmenu_button_stageselect", 0)));
    wait(0.4);
    // The old screen is still up at 0.4 s and replaced by 0.6 s. From then on only screen() is
    // asked, as the spy may be gone with its scene.
    EXPECT_EQ(screen(), spy);
    wait(0.2);
    ASSERT_NE(screen(), nullptr);
    EXPECT_STREQ(screen()->typeName(), "StageSelectScene");
}
