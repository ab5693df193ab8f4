// The stage select: pages of sixteen cards, locked, new and cleared stages, the star total,
// paging by buttons and swipes, starting a stage, and going back to the main menu.
#include <memory>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "hud/ResultLayer.h"
#include "menus/StageCardLayer.h"
#include "menus/StageSelectScene.h"
#include "stage_support.h"
#include "support/OverlayAssets.h"
#include "widgets/Screens.h"

using namespace gtest_game;
using namespace gtest_stage;

namespace {

class MenuStandIn : public eng::Layer {
public:
    // runningType() reports this name, which is how the tests see that the main menu was asked
    // for.
    const char* typeName() const override { return "MenuStandIn"; }
};

// Matches the screen factory's signature; the argument plays no part. The layer sits in a scene
// because screen() gives the layer, not the scene around it.
eng::RefPtr<eng::Scene> menuStandIn(int)
{
    auto scene = eng::Scene::create();
    scene->addChild(eng::makeRef<MenuStandIn>().get());
    return scene;
}

// Warning lines while alive.
struct WarnLines {
    std::vector<std::string> lines;
    WarnLines()
    {
        // The sink is shared by the whole process and captures this object, so the destructor has
        // to remove it. It sets no sink rather than the former one, so two of these must not
        // overlap.
        eng::setLogSink([this](eng::LogLevel level, const std::string& tag, const std::string& message) {
            if (level >= eng::LogLevel::Warn)
                lines.push_back(tag + ": " + message);
        });
    }
    ~WarnLines() { eng::setLogSink(nullptr); }
};

class StageSelectTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        screens::setFactory(Screen::MainMenu, menuStandIn);
    }
    void TearDown() override
    {
        screens::setFactory(Screen::MainMenu, nullptr);
        GameSceneTest::TearDown();
    }
    // `stages` plain stages, the first `cleared` of them cleared with `stars` each.
    StageSelectScene* openSelect(int stages, int cleared = 0, int stars = 0)
    {
        // The order matters: the stage table comes first, then the results, then the records are
        // cleared so that only sounds of the opening scene are counted. A stage cleared with 0
        // stars still counts as cleared.
        useStages(plainStages(stages));
        auto* control = hGameControl::shareInstance();
        for (int n = 1; n <= cleared; ++n)
            control->saveStageResult(n, stars);
        clearRecords();
        open(StageSelectScene::scene());
        wait(0.5); // the cards have dealt themselves
        return select();
    }
    // Null while another screen is up, so cards(), press() and pageText() may be used only while
    // the stage select is showing.
    StageSelectScene* select() const { return dynamic_cast<StageSelectScene*>(screen()); }
    // Empty slots are left out, so a short last page gives fewer than sixteen. The pointers belong
    // to the page on show: fetch them again after a page turn or a newly opened scene.
    std::vector<StageCardLayer*> cards() const
    {
        std::vector<StageCardLayer*> out;
        for (int i = 0; i < StageSelectScene::kCardsPerPage; ++i)
            if (StageCardLayer* c = select()->cardInSlot(i))
                out.push_back(c);
        return out;
    }
    std::string pageText() const { return select()->getPageLabel()->getString(); }
    void press(StageSelectScene::ButtonId id) { tapNode(select()->pageButton(id)); }
    // The number label of a card, "" when it has none.
    std::string numberOf(StageCardLayer* card) const
    {
        // Returns from the first pass, so only the first label under the card counts.
        for (eng::Label* l : findAll<eng::Label>(card))
            return l->getString();
        return "";
    }
    int starsOn(StageCardLayer* card) const
    {
        return static_cast<int>(findByFile("stageselect/stageselect_img_star.png", card).size());
    }
    bool isNew(StageCardLayer* card) const { return !findByFile("game/game_img_new.png", card).empty(); }
    const char* runningType() const { return screen() ? screen()->typeName() : "none"; }
    // Turns the colour array of a node's dump into plain numbers that can be compared in one go; a
    // node without one gives an empty list.
    static std::vector<int> colourOf(const Json::Value& node)
    {
        std::vector<int> out;
        for (const Json::Value& c : node["color"])
            out.push_back(c.asInt());
        return out;
    }
};

} // namespace

TEST_F(StageSelectTest, TwentyStagesNoneClearedTwoPagesStageOneNew)
{
    openSelect(20);
    // Sixteen stages fill the first page and four are left for the second. Three stars a stage
    // make the total 60.
    EXPECT_EQ(pageText(), "1/2");
    EXPECT_EQ(select()->getStarLabel()->getString(), "0/60");
    auto page = cards();
    ASSERT_EQ(page.size(), 16u);
    // The card item's user data is the stage a tap would start, and 0 on a card that starts
    // nothing.
    EXPECT_EQ(page[0]->getCardItem()->getUserData(), 1);
    EXPECT_TRUE(isNew(page[0]));
    EXPECT_EQ(numberOf(page[0]), "1");
    for (std::size_t i = 1; i < page.size(); ++i) {
        EXPECT_EQ(page[i]->getStageNumber(), static_cast<int>(i) + 1);
        EXPECT_EQ(page[i]->getCardItem()->getUserData(), 0) << "locked";
        EXPECT_EQ(record(page[i]->getCardItem())["file"].asString(), "stageselect/stageselect_img_unclearcard.png");
        EXPECT_EQ(numberOf(page[i]), "");
    }
    // The 4 x 4 grid from the top left.
    const float ch = page[0]->getContentSize().height;
    // Columns are 120 wide, so the first centre is at 120 - 60 = 60. Slot 7 is the last column of
    // the second row: 4 x 120 - 60 = 420, one card height plus 20 lower.
    EXPECT_EQ(page[0]->getPosition(), eng::Vec2(0.25f * 480 - 60, 0.72f * 800));
    EXPECT_EQ(page[7]->getPosition(), eng::Vec2(4 * 0.25f * 480 - 60, 0.72f * 800 - (ch + 20)));
    // One sound for the whole page, not one for each card.
    EXPECT_EQ(count("sound/06.ogg"), 1);

    press(StageSelectScene::Button_Right);
    wait(0.5);
    EXPECT_EQ(pageText(), "2/2");
    page = cards();
    ASSERT_EQ(page.size(), 4u);
    EXPECT_EQ(page[0]->getStageNumber(), 17);
    EXPECT_EQ(page[3]->getStageNumber(), 20);
}

TEST_F(StageSelectTest, ClearedStagesShowTheirStarsAndTheNextOneIsNew)
{
    openSelect(32, 16, 2);
    // Stage 16 is the last on page 1, so the scene opens there although the new stage, 17, is on
    // page 2.
    EXPECT_EQ(pageText(), "1/2") << "the page of the last cleared stage";
    EXPECT_EQ(select()->getStarLabel()->getString(), "32/96");
    auto page = cards();
    ASSERT_EQ(page.size(), 16u);
    for (StageCardLayer* c : page) {
        EXPECT_EQ(starsOn(c), 2);
        EXPECT_FALSE(isNew(c));
        EXPECT_EQ(c->getCardItem()->getUserData(), c->getStageNumber());
    }
    press(StageSelectScene::Button_Right);
    wait(0.5);
    page = cards();
    EXPECT_TRUE(isNew(page[0]));
    EXPECT_EQ(page[0]->getStageNumber(), 17);
    // Only one stage is new at a time: 18 stays locked until 17 is cleared.
    EXPECT_EQ(page[1]->getCardItem()->getUserData(), 0);
}

TEST_F(StageSelectTest, PageButtonsTurnByOneAndByTenWithinThePages)
{
    openSelect(400); // 25 pages
    struct Case {
        int from;
        StageSelectScene::ButtonId button;
        int to;
    };
    // A turn by ten stops at the ends: 20 + 10 is held to 25 and 5 - 10 to 1.
    const std::vector<Case> table = {
        {1, StageSelectScene::Button_DoubleRight, 11}, {20, StageSelectScene::Button_DoubleRight, 25},
        {5, StageSelectScene::Button_DoubleLeft, 1},   {15, StageSelectScene::Button_DoubleLeft, 5},
        {7, StageSelectScene::Button_Right, 8},        {7, StageSelectScene::Button_Left, 6},
    };
    for (const Case& c : table) {
        // From page 1 to the start page with the one-page and ten-page buttons.
        while (select()->getCurrentPage() + 10 <= c.from)
            press(StageSelectScene::Button_DoubleRight);
        // The page number changes within the press itself, so these loops need no wait between
        // presses.
        while (select()->getCurrentPage() < c.from)
            press(StageSelectScene::Button_Right);
        // A case may end beyond the start of the next one: the second leaves page 25 and the third
        // starts from 5, so the way back is walked page by page.
        while (select()->getCurrentPage() > c.from)
            press(StageSelectScene::Button_Left);
        ASSERT_EQ(select()->getCurrentPage(), c.from);
        press(c.button);
        EXPECT_EQ(select()->getCurrentPage(), c.to) << "from " << c.from;
        EXPECT_EQ(pageText(), std::to_string(c.to) + "/25");
    }
}

TEST_F(StageSelectTest, ButtonsAtTheEndsAreGreyAndDisabled)
{
    openSelect(20);
    const eng::Color3B grey(166, 166, 166);
    for (auto id : {StageSelectScene::Button_Left, StageSelectScene::Button_DoubleLeft}) {
        EXPECT_FALSE(select()->pageButton(id)->isEnabled());
        EXPECT_EQ(select()->pageButton(id)->getColor(), grey);
    }
    EXPECT_TRUE(select()->pageButton(StageSelectScene::Button_Right)->isEnabled());
    // Ten pages on from page 1 of 2 is held to page 2, where the two right buttons go dead
    // instead.
    press(StageSelectScene::Button_DoubleRight);
    EXPECT_EQ(select()->getCurrentPage(), 2);
    for (auto id : {StageSelectScene::Button_Right, StageSelectScene::Button_DoubleRight})
        EXPECT_FALSE(select()->pageButton(id)->isEnabled());
    EXPECT_TRUE(select()->pageButton(StageSelectScene::Button_Left)->isEnabled());
    EXPECT_EQ(select()->pageButton(StageSelectScene::Button_Left)->getColor(), eng::Color3B::WHITE);
}

TEST_F(StageSelectTest, NoStagesGiveOneEmptyPage)
{
    openSelect(0);
    // Without stages the page count is still 1, so the page shown stays within range, and all four
    // paging buttons are at an end at once.
    EXPECT_EQ(pageText(), "1/1");
    EXPECT_EQ(select()->getStarLabel()->getString(), "0/0");
    EXPECT_TRUE(cards().empty());
    for (auto id : {StageSelectScene::Button_Left, StageSelectScene::Button_DoubleLeft, StageSelectScene::Button_Right,
                    StageSelectScene::Button_DoubleRight})
        EXPECT_FALSE(select()->pageButton(id)->isEnabled());
}

TEST_F(StageSelectTest, SwipesOfMoreThanEightPointsTurnAPage)
{
    openSelect(48); // 3 pages
    press(StageSelectScene::Button_Right);
    ASSERT_EQ(select()->getCurrentPage(), 2);
    struct Case {
        float dx;
        int page;
    };
    // From an empty stretch below the grid, once the cards have left it (they deal from there).
    for (const Case& c : std::vector<Case>{{8, 2}, {-8, 2}, {9, 1}, {-9, 2}, {-100, 3}, {-100, 3}, {200, 2}}) {
        wait(0.5);
        drag(240, 150, 240 + c.dx, 150, 4);
        EXPECT_EQ(select()->getCurrentPage(), c.page) << "drag by " << c.dx;
    }
}

TEST_F(StageSelectTest, AnOpenCardStartsItsStageALockedOneNothing)
{
    openSelect(20, 2, 1);
    auto page = cards();
    // With two stages cleared, 3 is the new one and everything after it is locked.
    tapNode(page[5]); // stage 6: locked
    frames(2);
    EXPECT_STREQ(runningType(), "StageSelectScene");
    EXPECT_EQ(select()->getCurrentPage(), 1);
    tap(page[2]->getPosition()); // stage 3: the new one
    frames(2);
    ASSERT_STREQ(runningType(), "VarnelGameScene");
    EXPECT_EQ(game()->get_nStageKind(), 3);
}

TEST_F(StageSelectTest, ATouchThatEndsOnAnotherCardStartsNothing)
{
    openSelect(20, 5);
    auto page = cards();
    // Both cards are open, since five stages are cleared, so either would start if the touch
    // counted as a tap. They share a column, so the drag has no sideways part that could turn the
    // page.
    const eng::Vec2 a = page[0]->getPosition(), b = page[4]->getPosition(); // one above the other
    drag(a.x, a.y, b.x, b.y, 5);
    frames(2);
    EXPECT_STREQ(runningType(), "StageSelectScene");
    // Leaving the card must also undo its pressed look.
    EXPECT_FALSE(page[0]->getCardItem()->isSelected());
}

// A line of the stage file that no deal can carry out (stage 3 here): its card is greyed with a
// cross, a tap on it does nothing, and it locks no stage after it: stage 4 opens once stage 2 is
// cleared, while the results file holds no entry for stage 3.
TEST_F(StageSelectTest, AStageNoDealCanCarryOutIsUnavailableAndPassedOver)
{
    // A good line holds sixteen values; the faulty one below has only three.
    const std::string line = "7,7,7,7,6,6,6,6,-1,-1,-1,-1,-1,-1,-1,-1,\n";
    vtest::OverlayAssets assets(VARNEL_ASSETS, line + line + "7,7,7,\n" + line + line);
    // The root is switched before the restart, because the restarted app reads its stage file
    // through it.
    eng::Files::getInstance()->setAssetRoot(assets.path());
    restartApp();
    hGameControl::shareInstance()->saveStageResult(1, 3);
    open(StageSelectScene::scene());
    wait(0.5);
    auto page = cards();
    // The faulty line still takes up a place, so the stages after it keep their numbers.
    ASSERT_EQ(page.size(), 5u);
    using State = StageCardLayer::State;
    EXPECT_EQ(page[1]->getState(), State::New);
    EXPECT_EQ(page[2]->getState(), State::Unavailable);
    EXPECT_EQ(page[3]->getState(), State::Locked) << "stage 2 is not cleared yet";
    // What a dump shows of the unavailable card: the open card greyed, its number, the cross.
    const Json::Value card = record(page[2]->getCardItem());
    EXPECT_EQ(card["file"].asString(), "stageselect/stageselect_img_card.png");
    ASSERT_FALSE(card["children"].empty());
    // The first child is the normal picture and the second the pressed one; both are the same
    // grey, so a touch changes nothing to see.
    const Json::Value picture = card["children"][0];
    EXPECT_EQ(picture["file"].asString(), "stageselect/stageselect_img_card.png");
    EXPECT_EQ(colourOf(picture), (std::vector<int>{110, 110, 110}));
    EXPECT_EQ(colourOf(card["children"][1]), (std::vector<int>{110, 110, 110})) << "pressed: no other look";
    EXPECT_EQ(findByFile(StageCardLayer::kUnavailableMark, page[2]).size(), 1u);
    EXPECT_EQ(numberOf(page[2]), "3");
    // 0 as on a locked card: a tap has no stage to start.
    EXPECT_EQ(page[2]->getCardItem()->getUserData(), 0);
    {
        WarnLines log;
        tap(page[2]->getPosition());
        frames(2);
        EXPECT_STREQ(runningType(), "StageSelectScene");
        EXPECT_TRUE(log.lines.empty()) << "nothing is tried";
        EXPECT_FALSE(page[2]->getCardItem()->isSelected());
    }

    // Stage 2 is played and won (a stage without targets is won right after its deal).
    tap(page[1]->getPosition());
    frames(2);
    ASSERT_STREQ(runningType(), "VarnelGameScene");
    ASSERT_TRUE(waitUntil([this] { return !findAll<ResultLayer>().empty(); }, 6));
    // Stage 3 is passed over: with 1 and 2 cleared, the next one to clear is 4.
    EXPECT_EQ(hGameControl::shareInstance()->nextStageToClear(), 4);

    open(StageSelectScene::scene());
    wait(0.5);
    // Fetched afresh, as the earlier cards belonged to the scene that was left.
    page = cards();
    EXPECT_EQ(starsOn(page[1]), 3);
    EXPECT_EQ(page[2]->getState(), State::Unavailable);
    EXPECT_EQ(page[3]->getState(), State::New);
    tap(page[3]->getPosition());
    frames(2);
    ASSERT_STREQ(runningType(), "VarnelGameScene");
    EXPECT_EQ(game()->get_nStageKind(), 4);
    // The result overlay stores the stars, so the file may be read only once it is up.
    ASSERT_TRUE(waitUntil([this] { return !findAll<ResultLayer>().empty(); }, 6));

    // The results file keeps its format and holds nothing for stage 3; after a restart stage 4
    // is still cleared and stage 5 is the new one.
    eng::ValueMap dict;
    ASSERT_TRUE(eng::plist::readFile(eng::Files::getInstance()->writableFolder() + "GameResultSave.plist", &dict));
    // The keys count from 0, so stage[3] is stage 4 and the gap at stage[2] is stage 3. The count
    // of 4 reaches up to the highest stage stored and includes the gap.
    EXPECT_EQ(dict, (eng::ValueMap{{"resultGameCount", "4"}, {"stage[0]", "3"}, {"stage[1]", "3"}, {"stage[3]", "3"}}));
    restartApp();
    // The gap is read back as -1, not as 0 stars, and adds nothing to the total: 3 + 3 + 3 = 9.
    EXPECT_EQ(hGameControl::shareInstance()->stageResults, (std::vector<int>{3, 3, -1, 3}));
    EXPECT_EQ(hGameControl::shareInstance()->totalStars, 9);
    open(StageSelectScene::scene());
    wait(0.5);
    page = cards();
    EXPECT_EQ(starsOn(page[3]), 3);
    EXPECT_EQ(page[4]->getState(), State::New);
    // The unavailable stage still counts towards the possible stars: 5 x 3 = 15.
    EXPECT_EQ(select()->getStarLabel()->getString(), "9/15");
    // The root is held by the shared Files instance and would outlast the overlay, so it is put
    // back here.
    eng::Files::getInstance()->setAssetRoot(VARNEL_ASSETS);
}

TEST_F(StageSelectTest, TheFirstPageIsHeldToThePageCount)
{
    // The results are saved while all 40 stages exist. The last cleared one, 40, would be on page
    // 3, but the shorter table has only two pages.
    useStages(plainStages(40));
    auto* control = hGameControl::shareInstance();
    for (int n = 1; n <= 40; ++n)
        control->saveStageResult(n, 1);
    useStages(plainStages(20)); // a shorter stage file than the results
    open(StageSelectScene::scene());
    wait(0.5);
    EXPECT_EQ(pageText(), "2/2");
    EXPECT_EQ(cards().size(), 4u);
    // The arguments are the last cleared stage and the number of stages. Stage 16 still belongs to
    // page 1 and 17 to page 2; nothing cleared, or no stages at all, gives page 1 and not 0.
    EXPECT_EQ(StageSelectScene::firstPageFor(0, 20), 1);
    EXPECT_EQ(StageSelectScene::firstPageFor(16, 32), 1);
    EXPECT_EQ(StageSelectScene::firstPageFor(17, 32), 2);
    EXPECT_EQ(StageSelectScene::firstPageFor(5, 0), 1);
}

TEST_F(StageSelectTest, TheBackButtonAndTheBackKeyLeadToTheMainMenu)
{
    openSelect(20);
    clearRecords();
    tapNode(select()->pageButton(StageSelectScene::Button_Back));
    frames(1);
    EXPECT_STREQ(runningType(), "MenuStandIn");
    EXPECT_EQ(count("sound/02.ogg"), 1);

    // Opened again, as the first half of the test has left the scene.
    openSelect(20);
    clearRecords();
    key(eng::KeyCode::Enter);
    EXPECT_STREQ(runningType(), "StageSelectScene") << "other keys only click";
    keyBack();
    frames(1);
    EXPECT_STREQ(runningType(), "MenuStandIn");
    // One click for Enter and one for the back key, since the records were cleared after opening.
    EXPECT_EQ(count("sound/02.ogg"), 2);
}

TEST_F(StageSelectTest, StarsEarnedShowAfterARestart)
{
    hGameControl::shareInstance()->saveStageResult(1, 3);
    hGameControl::shareInstance()->saveStageResult(2, 1);
    // After the restart the stars can come only from the saved file.
    restartApp();
    open(StageSelectScene::scene());
    wait(0.5);
    auto page = cards();
    EXPECT_EQ(starsOn(page[0]), 3);
    EXPECT_EQ(starsOn(page[1]), 1);
    EXPECT_TRUE(isNew(page[2]));
    // This test uses the shipped stage file, so the total is worked out from its stage count
    // instead of a fixed number.
    const int stages = hGameControl::shareInstance()->stageCount;
    EXPECT_EQ(select()->getStarLabel()->getString(), "4/" + std::to_string(3 * stages));
}

TEST_F(StageSelectTest, StartTargetsOfTheStageSelect)
{
    const std::string line = "7,7,7,7,6,6,6,6,-1,-1,-1,-1,-1,-1,-1,-1,\n";
    vtest::OverlayAssets assets(VARNEL_ASSETS, line + line + "7,7,7,\n" + line + line); // stage 3 is faulty
    eng::Files::getInstance()->setAssetRoot(assets.path());
    struct Case {
        const char* target;
        const char* screen;
        std::size_t warnings;
    };
    // With five lines, stage 3 is there but faulty and stage 6 does not exist. Both fall back to
    // the stage select with one more warning.
    for (const Case& c : std::vector<Case>{{"stageselect", "StageSelectScene", 0},
                                           {"stage:2", "VarnelGameScene", 0},
                                           {"stage:3", "StageSelectScene", 1},
                                           {"stage:6", "StageSelectScene", 1}}) {
        // Each case has to launch like a fresh process: the engine and the progress singletons are
        // reset first, and the target is set before the launch that reads it.
        eng::Director::reset();
        resetProgressSingletons();
        GameApp::setStartTarget(c.target);
        auto app = std::make_unique<GameApp>();
        std::vector<std::string> warnings;
        {
            // Listening starts before the launch, as the warnings come during it. The lines are
            // copied out because the log ends with this block.
            WarnLines log;
            ASSERT_TRUE(app->applicationDidFinishLaunching());
            frames(1);
            warnings = log.lines;
        }
        EXPECT_STREQ(runningType(), c.screen) << c.target;
        // One line for the faulty stage data line, one for the start target.
        EXPECT_EQ(warnings.size(), 1 + c.warnings) << c.target;
        // The target is static and would otherwise steer the next app that is launched.
        GameApp::setStartTarget("app");
    }
    eng::Files::getInstance()->setAssetRoot(VARNEL_ASSETS);
}
