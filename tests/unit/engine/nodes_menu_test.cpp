// Menus: touches select, unselect and activate items through the director's input.
#include "engine/core/Action.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "nodes_test_support.h"
#include "record_support.h"

using namespace eng;

namespace {

// Drives menus with simulated touches and checks three things after each step: which item is
// selected, which of its pictures shows, and how often its callback ran. The base fixture puts one
// 40 x 20 item centred on (100, 100) into a menu on the scene; the callback counts into
// activations and notes its sender. Tests then change the item, the menu or the scene and tap
// known points, so a count that stays at 0 means the touch was refused. A second fixture adds a
// minimum touch size and a neighbouring item, to check which item a touch between pictures goes
// to.
class NodesMenuTest : public nodes_test::SceneTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the scene is used at the end of this method.
        SceneTest::SetUp();
        normalFile = nodes_test::writeSolidPng("button_n.png", 40, 20, {0, 0, 255, 255});
        selectedFile = nodes_test::writeSolidPng("button_s.png", 40, 20, {0, 255, 0, 255});
        disabledFile = nodes_test::writeSolidPng("button_d.png", 40, 20, {90, 90, 90, 255});
        // The callback writes into the fixture through this, so a test reads the result directly
        // after the touch.
        item = MenuItem::createWithFiles(normalFile, selectedFile, disabledFile, [this](MenuItem* sender) {
            ++activations;
            lastSender = sender;
        });
        item->setPosition(100, 100); // box 80..120 x 90..110
        // The menu holds the item as a child while the fixture keeps its own references to both.
        // Taking the menu off the scene therefore destroys neither; a test that wants them gone
        // must also clear these two members.
        menu = Menu::create({item.get()});
        scene->addChild(menu);
    }

    std::string normalFile, selectedFile, disabledFile;
    RefPtr<MenuItem> item;
    RefPtr<Menu> menu;
    int activations = 0;
    // Does not own the item; it is only compared with the expected pointer.
    MenuItem* lastSender = nullptr;
};

TEST_F(NodesMenuTest, MenuAndItemGeometry)
{
    EXPECT_EQ(menu->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->getContentSize(), Director::getInstance()->getDesignSize());
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // rect() is in the menu's space: the centre (100, 100) less half of 40 x 20 gives the corner
    // (80, 90). The picture's own box, checked next, is in the item's space and starts at (0, 0).
    EXPECT_EQ(item->rect(), Rect(80, 90, 40, 20));
    EXPECT_EQ(item->getNormalImage()->getBoundingBox(), Rect(0, 0, 40, 20));
    recordtest::RecordedValues record;
    item->describe(record);
    EXPECT_EQ(record["file"].asString(), normalFile);
    EXPECT_TRUE(record["enabled"].asBool());
    EXPECT_FALSE(record["selected"].asBool());
}

TEST_F(NodesMenuTest, TouchSelectsWhileOnTheItemAndActivatesOnceOnEnd)
{
    down(105, 95);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Leaving the item clears the selection but does not end the touch: moving back to (115, 105)
    // selects it again without a new press.
    move(300, 300);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    move(115, 105);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(activations, 0);
    up(115, 105);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(lastSender, item.get());
    EXPECT_FALSE(item->isSelected());
    // Further frames would reveal a late or repeated activation.
    frame(3);
    EXPECT_EQ(activations, 1);
}

TEST_F(NodesMenuTest, EndingOffTheItemDoesNotActivate)
{
    down(100, 100);
    // The item's top edge is at y = 110, so at 150 the touch is off it when it ends.
    move(100, 150);
    up(100, 150);
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(NodesMenuTest, TouchOutsideEveryItemIsNotClaimed)
{
    // A listener behind the menu still gets the touch.
    int behind = 0;
    auto l = TouchListener::create();
    l->onTouchBegin = [&behind](Touch*, Event*) {
        ++behind;
        return true;
    };
    // At fixed priority 1 this listener comes after the menu. The tap at (10, 10) raises the count
    // to 1 because the menu declined it; the tap on the item leaves the count at 1.
    Director::getInstance()->getInputDispatcher()->addFixedListener(l, 1);
    tap(10, 10);
    EXPECT_EQ(behind, 1);
    tap(100, 100); // the menu swallows touches on its items
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(activations, 1);
}

TEST_F(NodesMenuTest, DisabledItemShowsItsImageAndIsNotActivated)
{
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    tap(100, 100);
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(item->isSelected());
    // Enabling again has to restore both the picture and the response to taps, so the same tap is
    // repeated and now counts.
    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    tap(100, 100);
    EXPECT_EQ(activations, 1);
}

TEST_F(NodesMenuTest, DisabledItemWithoutDisabledImageShowsNormal)
{
    // This item never joins a menu: which picture shows follows from its state alone, not from
    // being on stage.
    RefPtr<MenuItem> plain = MenuItem::createWithFiles(normalFile, "", "", nullptr);
    plain->setEnabled(false);
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
    plain->setEnabled(true);
    plain->selected();
    EXPECT_TRUE(plain->getNormalImage()->isVisible()); // no selected image: normal shows
}

TEST_F(NodesMenuTest, DisablingDuringTheTouchPreventsActivation)
{
    down(100, 100);
    // The press was accepted while the item was enabled, so the enabled state has to be looked at
    // again when the touch ends, not just when it begins.
    item->setEnabled(false);
    up(100, 100);
    EXPECT_EQ(activations, 0);
}

TEST_F(NodesMenuTest, InvisibleMenuOrItemIgnoresTouches)
{
    // The menu, the item and the scene are hidden one at a time, each shown again before the next,
    // so every zero has a single cause. The last tap, with all visible, proves that the point
    // itself was right.
    menu->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(activations, 0);
    menu->setVisible(true);
    item->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(activations, 0);
    item->setVisible(true);
    scene->setVisible(false); // an ancestor
    tap(100, 100);
    EXPECT_EQ(activations, 0);
    scene->setVisible(true);
    tap(100, 100);
    EXPECT_EQ(activations, 1);
}

TEST_F(NodesMenuTest, DisabledMenuIgnoresTouches)
{
    // The item itself stays enabled; the menu's own flag is enough to stop the touch.
    menu->setEnabled(false);
    tap(100, 100);
    EXPECT_EQ(activations, 0);
}

TEST_F(NodesMenuTest, MenuRemovedFromTheSceneStopsListening)
{
    // Counted while the menu is on stage, so its listener is included and before - 1 is the count
    // without it.
    const std::size_t before = Director::getInstance()->getInputDispatcher()->listenerCount();
    menu->removeFromParent();
    EXPECT_EQ(Director::getInstance()->getInputDispatcher()->listenerCount(), before - 1);
    tap(100, 100);
    EXPECT_EQ(activations, 0);
}

TEST_F(NodesMenuTest, MenuBackOnStageListensOnceAgainAndGoingAwayLeavesNoListener)
{
    auto* dispatcher = Director::getInstance()->getInputDispatcher();
    const std::size_t before = dispatcher->listenerCount();
    // Two rounds, because a listener left behind on removal or added twice on return would push
    // the count above its starting value.
    for (int round = 0; round < 2; ++round) {
        menu->removeFromParent();
        scene->addChild(menu);
    }
    EXPECT_EQ(dispatcher->listenerCount(), before);
    tap(100, 100);
    EXPECT_EQ(activations, 1);

    down(100, 100); // removed and destroyed in the middle of a touch
    menu->removeFromParent();
    // The menu is off the scene, so clearing the fixture's two references destroys it and its item
    // while a touch is still down. The release that follows must find no one to call.
    menu = nullptr;
    item = nullptr;
    EXPECT_EQ(dispatcher->listenerCount(), before - 1);
    up(100, 100);
    EXPECT_EQ(activations, 1);
}

TEST_F(NodesMenuTest, CallbackMayRemoveTheMenu)
{
    // The local closer keeps the item whose callback is running alive, while the menu that is
    // still handling the touch loses its last reference. The menu has to survive until its own
    // touch handling returns.
    RefPtr<MenuItem> closer = MenuItem::createWithFiles(normalFile, "", "", [this](MenuItem*) {
        ++activations;
        menu->removeFromParent();
        menu = nullptr; // last reference goes inside the callback
        item = nullptr;
    });
    closer->setPosition(300, 300);
    menu->addChild(closer);
    tap(300, 300);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(300, 300);
    EXPECT_EQ(activations, 1);
}

TEST_F(NodesMenuTest, FrontItemWinsWhereItemsOverlap)
{
    int front = 0;
    RefPtr<MenuItem> top = MenuItem::createWithFiles(normalFile, "", "", [&front](MenuItem*) { ++front; });
    // Its box is 90..130, so it shares 90..120 with the first item. A tap at 112 lies in both
    // boxes, one at 85 only in the first.
    top->setPosition(110, 100);
    menu->addChild(top); // added later: drawn in front
    tap(112, 100);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(activations, 0);
    tap(85, 100); // only the first item is there
    EXPECT_EQ(activations, 1);
}

TEST_F(NodesMenuTest, HitTestUsesTheMenuSpaceAndItemScale)
{
    menu->setPosition(50, 0);
    item->setScale(2); // box 60..140 (in menu space), 80..120
    // Less the menu's offset of 50, the touch is at 135, inside 60..140. Both 135 and y = 115
    // would miss the unscaled box. The second tap comes to 145, just past the right edge.
    tap(50 + 135, 115);
    EXPECT_EQ(activations, 1);
    tap(50 + 145, 100);
    EXPECT_EQ(activations, 1);
}

TEST_F(NodesMenuTest, OpacityAndColourCascadeToTheImages)
{
    menu->setOpacity(128);
    EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 128);
    item->runAction(FadeTo::create(0.1f, 0));
    // Ten frames of a sixtieth of a second outlast the 0.1 s fade, so the opacity has reached its
    // end value.
    frame(10);
    EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 0);
    DrawList list = draw();
    // One entry, although the item has three pictures: only the one showing is drawn, and it stays
    // in the list even at alpha 0.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].color.a, 0);
    menu->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(item->getNormalImage()->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(NodesMenuTest, WrappedNodeSwallowsTouchesWhereItIs)
{
    RefPtr<LayerColor> dark = LayerColor::create(Color4B(0, 0, 0, 128));
    int hits = 0;
    RefPtr<MenuItem> blocker = MenuItem::createWithNode(dark, [&hits](MenuItem*) { ++hits; });
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->getBoundingBox(), Rect(0, 0, 480, 800));
    RefPtr<Menu> over = Menu::create({blocker.get()});
    // Added after the first menu, so it lies in front and is offered touches first.
    scene->addChild(over);
    tap(100, 100); // on the old button, under the blocker
    tap(400, 700);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(activations, 0);
}

TEST_F(NodesMenuTest, AlignItemsCentresThemOnTheMenuOrigin)
{
    RefPtr<Menu> m = Menu::create();
    std::vector<RefPtr<MenuItem>> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(MenuItem::createWithFiles(normalFile, "", "", nullptr)); // 40 x 20
        m->addChild(items.back());
    }
    // Three widths of 40 and two gaps of 10 make 140, so the row starts at -70 and the first
    // centre is at -70 + 20 = -50; the next ones follow in steps of 50.
    m->alignItemsHorizontallyWithPadding(10);
    EXPECT_EQ(items[0]->getPosition(), Vec2(-50, 0));
    EXPECT_EQ(items[1]->getPosition(), Vec2(0, 0));
    EXPECT_EQ(items[2]->getPosition(), Vec2(50, 0));
    // Three heights of 20 and two gaps of 4 make 68, so the first centre is at 34 - 10 = 24 and
    // later items go downwards. The x values of the earlier row are put back to 0.
    m->alignItemsVerticallyWithPadding(4);
    EXPECT_EQ(items[0]->getPosition(), Vec2(0, 24));
    EXPECT_EQ(items[1]->getPosition(), Vec2(0, 0));
    EXPECT_EQ(items[2]->getPosition(), Vec2(0, -24));
}

} // namespace

// A minimum touch size grows the touch area about the picture, never the picture, and a touch
// on a picture hits that picture's item as without it.
class NodesMenuTouchSizeTest : public NodesMenuTest {
protected:
    void SetUp() override
    {
        NodesMenuTest::SetUp();
        // The minimum is static and shared by all items. The first item was created before this
        // call, yet the tests expect its area to grow, so the size has to be read when the touch
        // area is worked out, not at creation.
        MenuItem::setMinimumTouchSize(Size(60, 60));
        // A second item 10 units right of the first (box 130..170 x 90..110).
        right = MenuItem::createWithFiles(normalFile, "", "", [this](MenuItem*) { ++rightActivations; });
        right->setPosition(150, 100);
        menu->addChild(right);
    }
    void TearDown() override
    {
        // Without this reset the minimum would carry over into later tests in the same process,
        // where touches just beside a picture are expected to miss.
        MenuItem::setMinimumTouchSize(Size(0, 0));
        NodesMenuTest::TearDown();
    }
    RefPtr<MenuItem> right;
    int rightActivations = 0;
};

TEST_F(NodesMenuTouchSizeTest, TheTouchAreaGrowsAboutThePictureWhichKeepsItsSize)
{
    EXPECT_EQ(item->rect(), Rect(80, 90, 40, 20));
    // Both sides are short of 60, so each grows evenly about the centre 100: 100 - 30 = 70 up to
    // 130.
    EXPECT_EQ(item->touchRect(), Rect(70, 70, 60, 60));
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    recordtest::RecordedValues record;
    item->describe(record);
    EXPECT_EQ(record["touch"].asString(), "70.000000 70.000000 60.000000 60.000000");
    // Grown only where it is short: 80 x 40 at scale 2 grows in height alone.
    item->setScale(2);
    EXPECT_EQ(item->touchRect(), Rect(60, 70, 80, 60));
    // A big enough item keeps its rectangle and writes no touch area.
    item->setScale(3);
    // At scale 3 the item is 120 x 60; a side exactly equal to the minimum counts as big enough.
    EXPECT_EQ(item->touchRect(), item->rect());
    recordtest::RecordedValues big;
    item->describe(big);
    EXPECT_EQ(big["touch"].asString(), "");
}

TEST_F(NodesMenuTouchSizeTest, AScaledMenuNeedsMoreOfItsUnits)
{
    menu->setScale(0.5f);
    const Rect touch = item->touchRect();
    // At half scale a menu unit covers half a unit on the scene, so a minimum of 60 takes 60 / 0.5
    // = 120 menu units, still centred on (100, 100).
    EXPECT_FLOAT_EQ(touch.size.width, 120);
    EXPECT_FLOAT_EQ(touch.size.height, 120);
    EXPECT_FLOAT_EQ(touch.origin.x + touch.size.width / 2, 100);
    EXPECT_FLOAT_EQ(touch.origin.y + touch.size.height / 2, 100);
}

TEST_F(NodesMenuTouchSizeTest, ATouchBesideThePictureHitsTheNearestItem)
{
    tap(100, 75); // below the first picture, inside its touch area only
    EXPECT_EQ(activations, 1);
    // Both touch areas, 70..130 and 120..180, contain this point, so the distance to each picture
    // decides, not which item is in front.
    tap(123, 100); // between the two pictures: 3 from the first, 7 from the second
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(rightActivations, 0);
    tap(127, 100); // 7 from the first, 3 from the second
    EXPECT_EQ(rightActivations, 1);
    tap(150, 100); // on the second picture, inside the first's touch area too
    EXPECT_EQ(rightActivations, 2);
    EXPECT_EQ(activations, 2);
    tap(100, 65); // outside every touch area
    EXPECT_EQ(activations, 2);
}

TEST_F(NodesMenuTouchSizeTest, ATouchOnAPictureHitsItEvenWhereAFrontItemsTouchAreaReaches)
{
    // The front item's touch area (120..180) covers the right part of the first picture.
    tap(121, 100);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(rightActivations, 0);
}

TEST_F(NodesMenuTouchSizeTest, ATouchLeavingTheTouchAreaDoesNotActivate)
{
    down(100, 75);
    EXPECT_TRUE(item->isSelected());
    // The grown area ends at y = 70, so 60 is outside it and the selection is dropped, just as
    // when leaving a picture without a minimum size.
    move(100, 60);
    EXPECT_FALSE(item->isSelected());
    up(100, 60);
    EXPECT_EQ(activations, 0);
}
