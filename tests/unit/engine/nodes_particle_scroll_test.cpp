// Particle systems and the scroll view.
#include <fstream>

#include "engine/core/Random.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Files.h"
#include "nodes_test_support.h"

using namespace eng;

namespace {

std::string writeParticlePlist(const std::string& name, const std::string& extraKeys)
{
    const std::string path = nodes_test::tempDir() + name;
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><integer>20</integer>"
           "<key>duration</key><real>0.25</real>"
           "<key>emissionRate</key><real>200</real>"
           "<key>particleLifespan</key><real>0.5</real>"
           "<key>speed</key><real>100</real>"
           "<key>angle</key><real>90</real>"
           "<key>angleVariance</key><real>0</real>"
           "<key>gravityx</key><real>0</real><key>gravityy</key><real>0</real>"
           "<key>startParticleSize</key><real>10</real>"
           "<key>finishParticleSize</key><real>2</real>"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>"
           "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>"
           "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.5</real>"
           "<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>0</real>"
        << extraKeys << "</dict></plist>\n";
    return path;
}

class NodesParticleTest : public nodes_test::SceneTest {};

TEST_F(NodesParticleTest, EmitsForItsDurationThenFinishesAndRemovesItself)
{
    seedRandom(7);
    RefPtr<ParticleSystem> p = ParticleSystem::create(writeParticlePlist("burst.plist", ""));
    ASSERT_TRUE(p);
    p->setAutoRemoveOnFinish(true);
    p->setPosition(240, 400);
    scene->addChild(p);
    EXPECT_TRUE(p->isActive());
    frame(6); // 0.1 s at 200 a second
    EXPECT_GE(p->particleCount(), 18u);
    EXPECT_LE(p->particleCount(), 20u);
    DrawList list = draw();
    ASSERT_EQ(list.size(), p->particleCount());
    // No texture: small squares in the start colour, moving up from the emitter.
    const DrawItem& d = list.items()[0];
    EXPECT_EQ(d.kind, DrawItem::Kind::Rect);
    EXPECT_EQ(d.color.r, 255);
    EXPECT_NEAR(d.color.g, 127, 1);
    EXPECT_EQ(d.color.b, 0);
    EXPECT_LT(d.color.a, 255); // fading towards the finish alpha
    EXPECT_GT(d.color.a, 150);
    const Rect b = nodes_test::cornersBounds(d);
    EXPECT_NEAR(b.midX(), 240, 0.5f);
    EXPECT_GT(b.midY(), 400);
    EXPECT_LE(b.size.width, 10.5f);

    frame(12); // 0.3 s: emission over
    EXPECT_FALSE(p->isActive());
    EXPECT_GT(p->particleCount(), 0u);
    EXPECT_EQ(p->getParent(), scene.get());
    frame(40); // every particle has lived its half second
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_TRUE(p->isFinished());
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodesParticleTest, StaysWhenAutoRemoveIsOff)
{
    RefPtr<ParticleSystem> p = ParticleSystem::create(writeParticlePlist("stay.plist", ""));
    scene->addChild(p);
    frame(90);
    EXPECT_TRUE(p->isFinished());
    EXPECT_EQ(p->getParent(), scene.get());
}

TEST_F(NodesParticleTest, EndlessSystemKeepsEmitting)
{
    RefPtr<ParticleSystem> p =
        ParticleSystem::create(writeParticlePlist("endless.plist", "<key>duration</key><real>-1</real>"));
    ASSERT_TRUE(p);
    scene->addChild(p);
    frame(120);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->particleCount(), 0u);
}

TEST_F(NodesParticleTest, DoesNotRunOutsideARunningScene)
{
    RefPtr<ParticleSystem> p = ParticleSystem::create(writeParticlePlist("idle.plist", ""));
    frame(10);
    EXPECT_EQ(p->particleCount(), 0u);
}

TEST_F(NodesParticleTest, GameStarBurstLoadsAndDrawsTinted)
{
    Files::getInstance()->setAssetRoot(VARNEL_ASSETS);
    RefPtr<ParticleSystem> p = ParticleSystem::create("effect/stardust.plist");
    ASSERT_TRUE(p);
    scene->addChild(p);
    frame(3);
    EXPECT_GT(p->particleCount(), 0u);
    DrawList list = draw();
    ASSERT_GT(list.size(), 0u);
    EXPECT_EQ(list.items()[0].color.r, 255); // startColorRed 1.0, no variance
}

// Particles with different lives die out of order; the ones left still draw oldest first.
TEST_F(NodesParticleTest, DrawsInEmissionOrderWhileParticlesDieOutOfOrder)
{
    seedRandom(11);
    RefPtr<ParticleSystem> p = ParticleSystem::create(writeParticlePlist(
        "lives.plist", "<key>duration</key><real>-1</real><key>particleLifespanVariance</key><real>0.4</real>"));
    ASSERT_TRUE(p);
    p->setPosition(240, 100);
    scene->addChild(p);
    // Straight up at one speed: the older a particle, the higher it is.
    for (int f = 1; f <= 60; ++f) {
        frame();
        const DrawList list = draw();
        ASSERT_EQ(list.size(), p->particleCount());
        for (std::size_t i = 1; i < list.size(); ++i)
            ASSERT_GE(nodes_test::cornersBounds(list.items()[i - 1]).midY() + 1e-3f,
                      nodes_test::cornersBounds(list.items()[i]).midY())
                << "frame " << f << ", particle " << i;
    }
}

TEST_F(NodesParticleTest, UnreadableDescriptionGivesNullAndALogLine)
{
    nodes_test::LogCapture log;
    EXPECT_FALSE(ParticleSystem::create(nodes_test::tempDir() + "no_such_particles.plist"));
    EXPECT_EQ(log.countContaining("no_such_particles.plist"), 1u);
}

// ---- ScrollView ----

class NodesScrollTest : public nodes_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        view = ScrollView::create(Size(200, 300));
        view->setPosition(100, 100); // view rectangle 100..300 x 100..400
        view->setInnerContainerSize(Size(200, 900));
        scene->addChild(view);
    }
    RefPtr<ScrollView> view;
};

TEST_F(NodesScrollTest, StartsAtTheTopOfTheContainer)
{
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 900));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    EXPECT_EQ(view->minOffsetY(), -600);
    view->setInnerContainerSize(Size(10, 10)); // never smaller than the view
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 300));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(NodesScrollTest, ClipsItsChildrenToTheView)
{
    RefPtr<LayerColor> tall = LayerColor::create(Color4B(255, 0, 0, 255), 200, 900);
    view->getInnerContainer()->addChild(tall);
    RefPtr<LayerColor> after = LayerColor::create(Color4B(0, 0, 255, 255), 10, 10);
    scene->addChild(after);
    DrawList list = draw();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.items()[0].kind, DrawItem::Kind::PushClip);
    EXPECT_EQ(list.items()[0].clip, Rect(100, 100, 200, 300));
    EXPECT_EQ(list.items()[1].kind, DrawItem::Kind::Rect);
    EXPECT_EQ(nodes_test::cornersBounds(list.items()[1]), Rect(100, -500, 200, 900));
    EXPECT_EQ(list.items()[2].kind, DrawItem::Kind::PopClip);
    EXPECT_EQ(list.items()[3].kind, DrawItem::Kind::Rect); // outside the clip
}

TEST_F(NodesScrollTest, DragMovesTheContainerAfterAFewUnits)
{
    down(200, 200);
    move(200, 203); // below the threshold: not a drag yet
    EXPECT_EQ(view->getContentOffset().y, -600);
    EXPECT_FALSE(view->isDragging());
    for (int y = 213; y <= 303; y += 10)
        move(200, float(y));
    EXPECT_TRUE(view->isDragging());
    EXPECT_NEAR(view->getContentOffset().y, -600 + 100, 0.01f); // the move that passes the threshold counts
    up(200, 303);
    frame(30);
    EXPECT_NEAR(view->getContentOffset().y, -500, 0.01f); // inside the limits: stays
}

TEST_F(NodesScrollTest, BouncesBackWhenReleasedPastALimit)
{
    down(200, 300);
    for (int y = 290; y >= 100; y -= 10)
        move(200, float(y)); // pulls the top further down: past the limit
    const float pulled = view->getContentOffset().y;
    EXPECT_LT(pulled, -600);
    EXPECT_GT(pulled, -600 - 200); // resisted
    frame(10);
    EXPECT_EQ(view->getContentOffset().y, pulled); // held while the finger is down
    up(200, 100);
    frame(2);
    EXPECT_GT(view->getContentOffset().y, pulled);
    frame(60);
    EXPECT_EQ(view->getContentOffset().y, -600);
}

TEST_F(NodesScrollTest, NoBounceClampsAtTheLimits)
{
    view->setBounceEnabled(false);
    down(200, 300);
    for (int y = 290; y >= 100; y -= 10)
        move(200, float(y));
    EXPECT_EQ(view->getContentOffset().y, -600);
    up(200, 100);
}

TEST_F(NodesScrollTest, TheWheelScrollsWithinTheLimitsWithoutBouncing)
{
    wheel(200, 200, -2); // towards the user: further down the text
    EXPECT_EQ(view->getContentOffset().y, -600 + 2 * ScrollView::kWheelStep);
    wheel(200, 200, 0.5f); // a smooth wheel's fraction of a notch
    EXPECT_EQ(view->getContentOffset().y, -600 + 1.5f * ScrollView::kWheelStep);
    wheel(200, 200, 100); // far past the top: stops there
    EXPECT_EQ(view->getContentOffset().y, -600);
    wheel(200, 200, -100); // and at the bottom
    EXPECT_EQ(view->getContentOffset().y, 0);
    frame(30);
    EXPECT_EQ(view->getContentOffset().y, 0);
}

TEST_F(NodesScrollTest, TheWheelOutsideTheViewOrOverAHiddenOneScrollsNothing)
{
    wheel(50, 200, -2);
    wheel(200, 450, -2);
    EXPECT_EQ(view->getContentOffset().y, -600);
    view->setVisible(false);
    wheel(200, 200, -2);
    EXPECT_EQ(view->getContentOffset().y, -600);
}

// Two views on top of each other: the front one takes the turn, the one behind stays.
TEST_F(NodesScrollTest, TheFrontViewTakesTheWheel)
{
    RefPtr<ScrollView> front = ScrollView::create(Size(200, 300));
    front->setPosition(100, 100);
    front->setInnerContainerSize(Size(200, 600));
    scene->addChild(front);
    wheel(200, 200, -1);
    EXPECT_EQ(front->getContentOffset().y, -300 + ScrollView::kWheelStep);
    EXPECT_EQ(view->getContentOffset().y, -600);
}

TEST_F(NodesScrollTest, TouchesOutsideTheViewDoNotScroll)
{
    down(50, 200);
    move(50, 300);
    up(50, 300);
    EXPECT_EQ(view->getContentOffset().y, -600);
}

TEST_F(NodesScrollTest, ListensOnlyWhileOnStage)
{
    auto* dispatcher = Director::getInstance()->getInputDispatcher();
    const std::size_t before = dispatcher->listenerCount();
    constexpr std::size_t kListeners = 2; // the touch and the wheel
    view->removeFromParent();
    EXPECT_EQ(dispatcher->listenerCount(), before - kListeners);
    scene->addChild(view);
    EXPECT_EQ(dispatcher->listenerCount(), before);
    down(200, 200);
    for (int y = 210; y <= 260; y += 10)
        move(200, float(y));
    EXPECT_TRUE(view->isDragging());
    up(200, 260);
    view->removeFromParent();
    view = nullptr;
    EXPECT_EQ(dispatcher->listenerCount(), before - kListeners);
}

TEST_F(NodesScrollTest, MenuInsideTheContainerStillGetsTaps)
{
    const std::string file = nodes_test::writeSolidPng("scroll_button.png", 60, 30, {255, 255, 255, 255});
    int hits = 0;
    RefPtr<MenuItem> item = MenuItem::createWithFiles(file, "", "", [&hits](MenuItem*) { ++hits; });
    item->setPosition(100, 750); // container space; shown at y = 100 + (-600) + 750 = 250
    RefPtr<Menu> menu = Menu::create({item.get()});
    view->getInnerContainer()->addChild(menu);
    tap(200, 250);
    EXPECT_EQ(hits, 1);
    // A drag that starts beside the button scrolls.
    down(150, 150);
    for (int y = 160; y <= 250; y += 10)
        move(150, float(y));
    up(150, 250);
    EXPECT_GT(view->getContentOffset().y, -600);
}

} // namespace

// A button scrolled out of the view is clipped away: a tap where it would be does nothing,
// and a press that slides out of the view onto its hidden part does not activate it.
TEST_F(NodesScrollTest, ButtonScrolledOutOfTheViewTakesNoTaps)
{
    const std::string file = nodes_test::writeSolidPng("scroll_clipped.png", 60, 100, {255, 255, 255, 255});
    int hits = 0;
    RefPtr<MenuItem> item = MenuItem::createWithFiles(file, "", "", [&hits](MenuItem*) { ++hits; });
    item->setPosition(100, 550); // shown at (200, 50), 170..230 x 0..100: under the view
    RefPtr<Menu> menu = Menu::create({item.get()});
    view->getInnerContainer()->addChild(menu);
    tap(200, 50);
    EXPECT_EQ(hits, 0);
    item->setPosition(100, 600); // shown 50..150: its top part is inside the view
    tap(200, 120);
    EXPECT_EQ(hits, 1);
    down(200, 120);
    move(200, 90); // onto the clipped part
    EXPECT_FALSE(item->isSelected());
    up(200, 90);
    EXPECT_EQ(hits, 1);
}
