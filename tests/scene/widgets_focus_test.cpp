// The focus walk over buttons: visual order, the ends, what it skips, Enter before and after
// the ring shows; and the walk on the pause, the main menu and the stage select.
#include <set>

#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "fixture/SceneFixture.h"
#include "game/VarnelGameScene.h"
#include "hud/PauseLayer.h"
#include "menus/MainMenuScene.h"
#include "menus/StageSelectScene.h"
#include "progress/hGameControl.h"
#include "widgets/FocusWalk.h"

using eng::KeyCode;

namespace {

class FocusWalkTest : public vtest::SceneTest {
protected:
    // A layer with one button a place, each counting its presses, walked with `defaultIndex`
    // as its default (-1 none).
    eng::Layer* openButtons(const std::vector<eng::Vec2>& places, int defaultIndex)
    {
        auto scene = eng::Scene::create();
        auto layer = eng::Layer::create();
        scene->addChild(layer.get());
        auto menu = eng::Menu::create();
        menu->setPosition(0, 0);
        layer->addChild(menu.get());
        presses.assign(places.size(), 0);
        buttons.clear();
        for (std::size_t i = 0; i < places.size(); ++i) {
            auto item = eng::MenuItem::create(eng::Sprite::create("game/game_img_select.png").get(), nullptr,
                                              [this, i](eng::MenuItem*) { ++presses[i]; });
            item->setPosition(places[i]);
            menu->addChild(item.get());
            buttons.push_back(item.get());
        }
        widgets::walkFocus(layer.get(), defaultIndex >= 0 ? buttons[std::size_t(defaultIndex)] : nullptr);
        open(scene.get());
        return layer.get();
    }
    int focusedIndex(const eng::Node* owner) const
    {
        const eng::Node* f = widgets::focusedNode(owner);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] == f)
                return static_cast<int>(i);
        return -1;
    }
    std::vector<int> presses;
    std::vector<eng::MenuItem*> buttons;
};

// Two rows: 0 and 1 high up (1 left of 0), 2 lower; 3 a little off the first row's height.
const std::vector<eng::Vec2> kPlaces = {{300, 600}, {100, 600}, {200, 300}, {200, 606}};

} // namespace

TEST_F(FocusWalkTest, TabWalksRowsTopToBottomAndEachRowLeftToRightRoundTheEnds)
{
    eng::Layer* layer = openButtons(kPlaces, -1);
    EXPECT_EQ(widgets::focusedNode(layer), nullptr);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        key(KeyCode::Tab);
        seen.push_back(focusedIndex(layer));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 0, 2, 1}));
    key(KeyCode::BackTab);
    EXPECT_EQ(focusedIndex(layer), 2);
    key(KeyCode::Left);
    EXPECT_EQ(focusedIndex(layer), 0);
    key(KeyCode::Down);
    EXPECT_EQ(focusedIndex(layer), 2);
    key(KeyCode::Up);
    EXPECT_EQ(focusedIndex(layer), 0);
    EXPECT_EQ(presses, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(FocusWalkTest, EnterPressesTheDefaultUntilTheRingShowsThenTheFocusedButton)
{
    eng::Layer* layer = openButtons(kPlaces, 2);
    key(KeyCode::Space); // no ring yet: Space does nothing
    key(KeyCode::Enter);
    EXPECT_EQ(presses, (std::vector<int>{0, 0, 1, 0}));
    key(KeyCode::Down); // shows the ring on the default
    EXPECT_EQ(focusedIndex(layer), 2);
    key(KeyCode::Down);
    EXPECT_EQ(focusedIndex(layer), 1);
    key(KeyCode::Enter);
    key(KeyCode::Space);
    EXPECT_EQ(presses, (std::vector<int>{0, 2, 1, 0}));
}

TEST_F(FocusWalkTest, HiddenDisabledAndOffScreenButtonsAreSkipped)
{
    eng::Layer* layer = openButtons(kPlaces, -1);
    buttons[3]->setEnabled(false);
    buttons[0]->setVisible(false);
    buttons[2]->setPosition(-200, 300); // slid out of the window
    key(KeyCode::Tab);
    EXPECT_EQ(focusedIndex(layer), 1);
    key(KeyCode::Tab);
    EXPECT_EQ(focusedIndex(layer), 1); // the only one left
    // The focused one going away: the next key starts again.
    buttons[3]->setEnabled(true);
    buttons[1]->setEnabled(false);
    key(KeyCode::Tab);
    EXPECT_EQ(focusedIndex(layer), 3);
    key(KeyCode::Enter);
    EXPECT_EQ(presses, (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(FocusWalkTest, ThePauseStartsOnContinueAndEnterPressesWhatTheFocusShows)
{
    hGameControl::stageDataInit();
    open(VarnelGameScene::scene());
    auto* game = dynamic_cast<VarnelGameScene*>(screen());
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 600 && game->isAnyCardMoving(); ++i)
        frames(1);
    keyBack();
    auto pauses = findByType("PauseLayer");
    ASSERT_EQ(pauses.size(), 1u);
    auto* pause = static_cast<PauseLayer*>(pauses.front());
    key(KeyCode::Down);
    eng::Node* first = widgets::focusedNode(pause);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getUserData(), PauseLayer::Button_Continue);
    // Round to the top: the sound button; the board's focus does not move meanwhile.
    key(KeyCode::Tab);
    const int soundId = widgets::focusedNode(pause)->getUserData();
    EXPECT_TRUE(soundId == PauseLayer::Button_SoundOn || soundId == PauseLayer::Button_SoundOff);
    EXPECT_FALSE(game->isFocusShown());
    key(KeyCode::BackTab);
    ASSERT_NE(widgets::focusedNode(pause), nullptr);
    EXPECT_EQ(widgets::focusedNode(pause)->getUserData(), PauseLayer::Button_Continue);
    key(KeyCode::Enter); // continue, as its tap
    EXPECT_TRUE(findByType("PauseLayer").empty());
}

TEST_F(FocusWalkTest, TheMainMenuWalkVisitsEachShownButtonOnceFromTheTop)
{
    hGameControl::stageDataInit();
    open(MainMenuScene::scene().get());
    eng::Node* menu = screen();
    ASSERT_NE(menu, nullptr);
    std::vector<eng::Node*> walk;
    for (int i = 0; i < 40; ++i) {
        key(KeyCode::Tab);
        eng::Node* f = widgets::focusedNode(menu);
        ASSERT_NE(f, nullptr);
        if (!walk.empty() && f == walk.front())
            break;
        walk.push_back(f);
    }
    const std::set<eng::Node*> distinct(walk.begin(), walk.end());
    EXPECT_EQ(distinct.size(), walk.size());
    EXPECT_GE(walk.size(), 4u);
    auto midY = [](const eng::Node* n) {
        const eng::Rect b = sceneBox(n);
        return (b.minY() + b.maxY()) / 2;
    };
    for (std::size_t i = 1; i < walk.size(); ++i)
        EXPECT_LE(midY(walk[i]), midY(walk[i - 1]) + 12) << i;
}

TEST_F(FocusWalkTest, OnTheStageSelectEnterOnTheFirstCardStartsStageOne)
{
    hGameControl::stageDataInit();
    open(StageSelectScene::scene().get());
    wait(1);
    eng::Node* select = screen();
    ASSERT_NE(select, nullptr);
    key(KeyCode::Tab); // the back button, top left
    ASSERT_NE(widgets::focusedNode(select), nullptr);
    EXPECT_EQ(widgets::focusedNode(select)->getUserData(), StageSelectScene::Button_Back);
    key(KeyCode::Tab); // the first card
    EXPECT_EQ(widgets::focusedNode(select)->typeName(), std::string("StageCardLayer"));
    key(KeyCode::Enter);
    frames(2);
    auto* game = dynamic_cast<VarnelGameScene*>(screen());
    ASSERT_NE(game, nullptr);
}
