// Drawing order, cascade, transforms and bounding boxes, node records.
#include "core_support.h"

#include <cmath>

#include "engine/render/DrawList.h"
#include "record_support.h"
#include "support/TestNames.h"

using namespace eng;
using namespace coretest;

namespace {

// A layer whose fill colour's red channel identifies it in the draw list.
RefPtr<LayerColor> marker(int id, float w = 10, float h = 10)
{
    // The id is stored in one byte, so ids must stay between 0 and 255 to be told apart.
    auto l = LayerColor::create(Color4B(static_cast<std::uint8_t>(id), 0, 0, 255), w, h);
    l->setCascadeColorEnabled(false); // keep the children's ids untinted
    return l;
}

// Visits the tree and returns the ids in the order they were drawn, back to front. The visit
// starts with white and full opacity, so the red channel comes through unchanged.
std::vector<int> drawnIds(Node* root)
{
    DrawList list;
    root->visit(list, Affine::identity(), 255, Color3B::WHITE);
    std::vector<int> ids;
    for (auto& item : list.items())
        ids.push_back(item.color.r);
    return ids;
}

// Compares within a small tolerance, because turning and scaling leave rounding errors in floats.
void expectNear(Vec2 a, Vec2 b, float tol = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

void expectRectNear(Rect a, Rect b, float tol = 1e-3f)
{
    EXPECT_NEAR(a.origin.x, b.origin.x, tol);
    EXPECT_NEAR(a.origin.y, b.origin.y, tol);
    EXPECT_NEAR(a.size.width, b.size.width, tol);
    EXPECT_NEAR(a.size.height, b.size.height, tol);
}

} // namespace

class CoreNode : public CoreTest {};

// The ids 2 and 5 share z -1 and keep their order of arrival, then comes 4 at 0, then 1 and 3 at
// 5. The list of children is checked too, so it must be kept in the same order as the drawing.
TEST_F(CoreNode, ChildrenOrderByZThenArrival)
{
    auto root = Node::create();
    root->addChild(marker(1), 5);
    root->addChild(marker(2), -1);
    root->addChild(marker(3), 5);
    root->addChild(marker(4), 0);
    root->addChild(marker(5), -1);
    EXPECT_EQ(drawnIds(root), (std::vector<int>{2, 5, 4, 1, 3}));
    std::vector<int> z;
    for (Node* c : root->getChildren())
        z.push_back(c->getLocalZOrder());
    EXPECT_EQ(z, (std::vector<int>{-1, -1, 0, 5, 5}));
}

TEST_F(CoreNode, SettingTheSameZAgainBringsTheNodeInFrontOfItsEqualZSiblings)
{
    auto root = Node::create();
    auto a = marker(1), b = marker(2), c = marker(3);
    root->addChild(a, 2);
    root->addChild(b, 2);
    root->addChild(c, 2);
    // Setting z counts as arriving again even when the value stays the same, so 1 moves behind 3
    // in the list and is drawn last.
    a->setLocalZOrder(2);
    EXPECT_EQ(drawnIds(root), (std::vector<int>{2, 3, 1}));
    // A lower z puts 2 first, where it already was, so the expected order does not change.
    b->setLocalZOrder(1);
    EXPECT_EQ(drawnIds(root), (std::vector<int>{2, 3, 1}));
    // Now 3 arrives again among those with z 2 and passes 1.
    c->setLocalZOrder(2);
    EXPECT_EQ(drawnIds(root), (std::vector<int>{2, 1, 3}));
}

TEST_F(CoreNode, NegativeZChildrenDrawBeforeTheirParent)
{
    auto root = marker(10, 100, 100);
    auto behind = marker(1), front = marker(2), zero = marker(3);
    root->addChild(front, 1);
    root->addChild(behind, -3);
    root->addChild(zero, 0);
    auto grandchild = marker(4);
    behind->addChild(grandchild, -1);
    // The rule holds at each level: 4 is behind its parent 1, the pair is behind the root 10, and
    // then z 0 and z 1 follow in front of it.
    EXPECT_EQ(drawnIds(root), (std::vector<int>{4, 1, 10, 3, 2}));
}

TEST_F(CoreNode, InvisibleNodesAndTheirSubtreesAreSkipped)
{
    auto root = Node::create();
    auto a = marker(1), b = marker(2);
    a->addChild(marker(3));
    root->addChild(a);
    root->addChild(b);
    // The child with id 3 is still marked visible itself, but it is skipped because its parent is
    // hidden.
    a->setVisible(false);
    EXPECT_EQ(drawnIds(root), (std::vector<int>{2}));
}

TEST_F(CoreNode, DefaultNodeDrawsNothingAndTypeNamesAreFixed)
{
    auto n = Node::create();
    DrawList list;
    n->visit(list, Affine::identity(), 255, Color3B::WHITE);
    EXPECT_EQ(list.size(), 0u);
    EXPECT_STREQ(n->typeName(), "Node");
    EXPECT_STREQ(Scene::create()->typeName(), "Scene");
    EXPECT_STREQ(Layer::create()->typeName(), "Layer");
    EXPECT_STREQ(LayerColor::create(Color4B(1, 2, 3, 4))->typeName(), "LayerColor");
    recordtest::RecordedValues record;
    // A plain node adds nothing to its record, so the record stays empty.
    n->describe(record);
    EXPECT_TRUE(record.empty());
}

TEST_F(CoreNode, LayersFillTheDesignArea)
{
    director()->setDesignSize(320, 640, DesignPolicy::Stretch);
    EXPECT_EQ(Layer::create()->getContentSize(), Size(320, 640));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(320, 640));
    // Without a size the layer takes the design size. The alpha of the given colour becomes the
    // node's opacity and the rest its colour.
    auto lc = LayerColor::create(Color4B(0, 0, 0, 120));
    EXPECT_EQ(lc->getContentSize(), Size(320, 640));
    EXPECT_EQ(lc->getOpacity(), 120);
    EXPECT_EQ(lc->getColor(), Color3B(0, 0, 0));
}

// Opacity/colour cascade --------------------------------------------------------

TEST_F(CoreNode, LayerCascadesOpacityAndColourPlainNodeDoesNot)
{
    EXPECT_TRUE(Layer::create()->isCascadeOpacityEnabled());
    EXPECT_TRUE(Layer::create()->isCascadeColorEnabled());
    EXPECT_FALSE(Node::create()->isCascadeOpacityEnabled());

    auto layer = Layer::create();
    auto plain = Node::create();
    // The two branches are alike except for the parent's type, so a difference in the result comes
    // from the cascade alone.
    auto underLayer = LayerColor::create(Color4B(200, 100, 50, 200), 10, 10);
    auto underPlain = LayerColor::create(Color4B(200, 100, 50, 200), 10, 10);
    layer->addChild(underLayer);
    plain->addChild(underPlain);
    layer->setOpacity(128);
    plain->setOpacity(128);
    layer->setColor(Color3B(128, 255, 0));
    plain->setColor(Color3B(128, 255, 0));

    // Integer arithmetic that rounds down: 200 * 128 / 255 is 25600 / 255, which gives 100. The
    // red channel gives the same, green is multiplied by 255 / 255 and stays 100, and blue is
    // multiplied by 0.
    EXPECT_EQ(underLayer->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(underPlain->getDisplayedOpacity(), 200);
    EXPECT_EQ(underLayer->getDisplayedColor(), Color3B(200 * 128 / 255, 100, 0));
    EXPECT_EQ(underPlain->getDisplayedColor(), Color3B(200, 100, 50));

    // The visit gets its colour handed down while the getters work from the node, so both are
    // checked and must agree to the last digit.
    DrawList list;
    layer->visit(list, Affine::identity(), 255, Color3B::WHITE);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].color, Color4B(200 * 128 / 255, 100, 0, 200 * 128 / 255));
    list.clear();
    plain->visit(list, Affine::identity(), 255, Color3B::WHITE);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].color, Color4B(200, 100, 50, 200));
}

TEST_F(CoreNode, CascadeGoesThroughSeveralLevelsAndStopsAtANonCascadingNode)
{
    auto top = Layer::create();
    auto mid = Layer::create();
    auto stop = Node::create();
    auto leaf = marker(9);
    auto leafUnderStop = marker(8);
    top->addChild(mid);
    mid->addChild(leaf);
    mid->addChild(stop);
    stop->addChild(leafUnderStop);
    top->setOpacity(102); // 0.4
    mid->setOpacity(127);
    // 127 * 102 / 255 is 12954 / 255, rounded down to 50. The leaf, opaque itself, then shows 50
    // as well.
    EXPECT_EQ(mid->getDisplayedOpacity(), 127 * 102 / 255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255 * (127 * 102 / 255) / 255);
    // The plain node takes the 50 from above for itself, but does not pass it on, so the leaf
    // below it stays at 255.
    EXPECT_EQ(stop->getDisplayedOpacity(), 127 * 102 / 255 * 255 / 255);
    EXPECT_EQ(leafUnderStop->getDisplayedOpacity(), 255);
    DrawList list;
    top->visit(list, Affine::identity(), 255, Color3B::WHITE);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.items()[0].color.a, leaf->getDisplayedOpacity());
    EXPECT_EQ(list.items()[1].color.a, 255);
}

// Transforms ---------------------------------------------------------------------

struct BoxCase {
    // The position is where the anchor lies in the parent. The anchor is a fraction of the size,
    // so (0.5, 0.5) is the middle.
    Vec2 pos, anchor;
    Size size;
    float sx, sy, rot;
    // The expected box in the parent's space, with its lower left corner first and then its size.
    Rect box;
};

class CoreBoundingBox : public CoreTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(CoreBoundingBox, MatchesTheTransformedContentRect)
{
    const BoxCase& c = GetParam();
    auto n = Node::create();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.pos);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rot);
    expectRectNear(n->getBoundingBox(), c.box);
}

// With anchor (0.5, 0.5) a 100 x 50 node at (200, 300) turned by 90 degrees reaches 25 sideways
// and 50 up and down, hence (175, 250, 50, 100). Turned about its lower left corner, the width
// points down and the box begins at y -100. A scale of -1 mirrors the node, yet the box keeps a
// positive width. At 45 degrees a 10 x 10 square reaches half its diagonal, about 7.07, each way.
INSTANTIATE_TEST_SUITE_P(
    Table, CoreBoundingBox,
    ::testing::Values(
        BoxCase{{10, 20}, {0, 0}, {30, 40}, 1, 1, 0, {10, 20, 30, 40}},
        BoxCase{{200, 300}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {150, 275, 100, 50}},
        BoxCase{{200, 300}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, {100, 250, 200, 100}},
        BoxCase{{10, 20}, {0, 0}, {10, 10}, 2, 3, 0, {10, 20, 20, 30}},
        BoxCase{{200, 300}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, {175, 250, 50, 100}},
        BoxCase{{0, 0}, {0, 0}, {100, 50}, 1, 1, 90, {0, -100, 50, 100}},
        BoxCase{{0, 0}, {1, 1}, {10, 10}, 0.5f, 0.5f, 0, {-5, -5, 5, 5}},
        BoxCase{{0, 0}, {0.5f, 0.5f}, {10, 10}, -1, 1, 0, {-5, -5, 10, 10}},
        BoxCase{
            {50, 50}, {0.5f, 0.5f}, {10, 10}, 1, 1, 45, {50 - 7.0710678f, 50 - 7.0710678f, 14.142136f, 14.142136f}}),
    [](const ::testing::TestParamInfo<BoxCase>& info) {
        const BoxCase& c = info.param;
        // Test names are built from the values, so a row that repeats all the inputs of another
        // would clash with it.
        auto pair = [](float a, float b) { return vtest::number(a) + "x" + vtest::number(b); };
        return "Pos" + pair(c.pos.x, c.pos.y) + "_Anchor" + pair(c.anchor.x, c.anchor.y) + "_Size" +
               pair(c.size.width, c.size.height) + "_Scale" + pair(c.sx, c.sy) + "_Rot" + vtest::number(c.rot);
    });

TEST_F(CoreNode, RotationIsClockwise)
{
    auto n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(200, 300);
    // The point (100, 25) is 50 to the right of the centre and ends 50 below it, at y 250, as y
    // grows upwards.
    n->setRotation(90);
    // The right edge's middle turns to point down.
    expectNear(n->nodeToParentTransform().apply({100, 25}), {200, 250});
    // The middle of the top edge, 25 above the centre, turns to 25 right of it.
    expectNear(n->nodeToParentTransform().apply({50, 50}), {225, 300});
}

TEST_F(CoreNode, WorldTransformComposesParentsAndConvertsBothWays)
{
    auto root = Node::create();
    auto parent = Node::create();
    auto child = Node::create();
    root->addChild(parent);
    parent->addChild(child);
    parent->setPosition(100, 100);
    parent->setScale(2);
    child->setPosition(10, 10);
    child->setContentSize(Size(20, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setRotation(30);
    // (10, 10) is the child's anchor, so its own rotation leaves it in place at (10, 10) in the
    // parent, and the parent's scale and position make that 100 + 2 * 10 = 120.
    expectNear(child->convertToWorldSpace({10, 10}), {120, 120});
    expectNear(child->convertToNodeSpace({120, 120}), {10, 10});
    for (Vec2 p : {Vec2(0, 0), Vec2(3, 7), Vec2(-40, 12.5f)})
        expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
    // The world transform used for drawing is the same one.
    DrawList list;
    auto leaf = marker(1, 4, 4);
    child->addChild(leaf);
    root->visit(list, Affine::identity(), 255, Color3B::WHITE);
    ASSERT_EQ(list.size(), 1u);
    // The leaf sits at the child's origin, so its corners 0 and 2 are the child's points (0, 0)
    // and (4, 4).
    expectNear(list.items()[0].corners[0], child->convertToWorldSpace({0, 0}));
    expectNear(list.items()[0].corners[2], child->convertToWorldSpace({4, 4}));
}

TEST_F(CoreNode, GetSceneFindsTheRootScene)
{
    auto scene = Scene::create();
    auto a = Node::create(), b = Node::create();
    scene->addChild(a);
    a->addChild(b);
    // The search climbs through more than one parent and works for a scene that was never run.
    EXPECT_EQ(b->getScene(), scene.get());
    auto lone = Node::create();
    EXPECT_EQ(lone->getScene(), nullptr);
}

TEST_F(CoreNode, EnterAndExitFollowTheRunningTree)
{
    auto scene = runScene();
    auto a = ProbeNode::make(&log, "a");
    auto b = ProbeNode::make(&log, "b");
    a->addChild(b);
    // The two are joined, but not yet part of a running tree, so neither has entered.
    EXPECT_TRUE(log.empty());
    scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter", "a.enter"})); // children first, then the parent
    EXPECT_TRUE(b->isRunning());
    // Leaving out the cleanup does not leave out the exit: both nodes still get it, again child
    // before parent.
    a->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter", "a.enter", "b.exit", "a.exit"}));
    EXPECT_FALSE(b->isRunning());
}

TEST_F(CoreNode, RemoveAllChildrenReleasesEveryChild)
{
    auto root = Node::create();
    bool g1 = false, g2 = false;
    root->addChild(ProbeNode::make(nullptr, "1", &g1));
    root->addChild(ProbeNode::make(nullptr, "2", &g2));
    // The root is not running, so the release cannot depend on the exit of a running tree.
    root->removeAllChildren();
    EXPECT_TRUE(g1);
    EXPECT_TRUE(g2);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}
