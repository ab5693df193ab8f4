// Number labels from a character atlas, nine-slice sprites and the progress bar.
#include "engine/core/Action.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressFromTo.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "nodes_test_support.h"
#include "record_support.h"

using namespace eng;

namespace {

// Checks that text, panels and bars built from pictures turn into the right quads. Each test
// writes the PNG it needs, or names one that does not exist, builds a node from it and compares
// the sizes the node reports. Most then add the node to the fixture's scene and read the draw
// list, comparing source rectangles (picture pixels, y down) with drawn bounds (scene units, y
// up). A node has to be in the scene before draw() for its quads to appear in that list.
class NodesAtlasTest : public nodes_test::SceneTest {
protected:
    // Eleven 15 x 25 cells like the game's clock digits: '0'..'9' then ':'.
    std::string atlas()
    {
        // The red value is the cell's index times 20, so neighbouring cells differ; the last cell,
        // 10, gives 200, which still fits a byte.
        return nodes_test::writePng("digits.png", 165, 25, [](int x, int) {
            return SDL_Color{std::uint8_t(x / 15 * 20), 0, 0, 255};
        });
    }
};

TEST_F(NodesAtlasTest, SizeIsCellsTimesCountAndAnchorIsLowerLeft)
{
    // Five characters of 15 make 75 x 25. An empty string drops the height to 0 as well, not just
    // the width.
    RefPtr<LabelAtlas> l = LabelAtlas::create("12:34", atlas(), 15, 25, '0');
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getContentSize(), Size(75, 25));
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0, 0));
    l->setString("7");
    EXPECT_EQ(l->getContentSize(), Size(15, 25));
    l->setString("");
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
    recordtest::RecordedValues record;
    l->describe(record);
    EXPECT_EQ(record["text"].asString(), "");
    EXPECT_NE(record["file"].asString().find("digits.png"), std::string::npos);
}

TEST_F(NodesAtlasTest, EachCharacterDrawsItsCell)
{
    RefPtr<LabelAtlas> l = LabelAtlas::create("09:5", atlas(), 15, 25, '0');
    l->setPosition(100, 200);
    scene->addChild(l);
    DrawList list = draw();
    ASSERT_EQ(list.size(), 4u);
    // A cell's index is the character's code minus that of the start character '0'; ':' directly
    // follows '9' in ASCII, so it is cell 10 and its source starts at x = 150.
    const int cells[] = {0, 9, 10, 5};
    for (int i = 0; i < 4; ++i) {
        const DrawItem& q = list.items()[std::size_t(i)];
        EXPECT_EQ(q.source, Rect(float(cells[i] * 15), 0, 15, 25)) << i;
        EXPECT_EQ(nodes_test::cornersBounds(q), Rect(100.f + 15 * i, 200, 15, 25)) << i;
    }
}

TEST_F(NodesAtlasTest, CharactersOutsideTheAtlasAreSkipped)
{
    // Counted from '0', 'a' is 49, ';' is 11 and '/' is -1, so both ends of the range 0..10 are
    // tried. Only '1' and '2' remain, 30 wide.
    RefPtr<LabelAtlas> l = LabelAtlas::create("1a;/2", atlas(), 15, 25, '0'); // ';' is one past ':'
    EXPECT_EQ(l->getContentSize(), Size(30, 25));
    scene->addChild(l);
    DrawList list = draw();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.items()[0].source.origin.x, 15);
    EXPECT_EQ(list.items()[1].source.origin.x, 30);
    // The '2' sits right after the '1', at x = 15: a skipped character leaves no gap.
    EXPECT_EQ(nodes_test::cornersBounds(list.items()[1]).origin.x, 15);
}

TEST_F(NodesAtlasTest, MissingAtlasGivesAnEmptyLabel)
{
    // The capture has to exist before create(), which is where the failed load is reported. The
    // label is still a usable object, so callers need no null check for a missing picture.
    nodes_test::LogCapture log;
    RefPtr<LabelAtlas> l = LabelAtlas::create("123", "no/atlas_nodes.png", 15, 25, '0');
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
    EXPECT_EQ(log.countContaining("no/atlas_nodes.png"), 1u);
    scene->addChild(l);
    EXPECT_EQ(draw().size(), 0u);
}

// ---- Scale9Sprite ----

class NodesScale9Test : public nodes_test::SceneTest {};

TEST_F(NodesScale9Test, NineQuadsCoverThePreferredSizeWithFixedCorners)
{
    const std::string path = nodes_test::writeSolidPng("panel.png", 48, 48, {255, 255, 255, 255});
    // A centre of 12 starting at 18 in a 48-pixel picture leaves borders 18 wide on all four
    // sides.
    RefPtr<Scale9Sprite> s = Scale9Sprite::create(path, Rect(18, 18, 12, 12));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(48, 48));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setPreferredSize(Size(300, 200));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(10, 20);
    scene->addChild(s);
    DrawList list = draw();
    ASSERT_EQ(list.size(), 9u);
    Rect all = nodes_test::cornersBounds(list.items()[0]);
    float area = 0;
    int corners = 0;
    for (const auto& q : list.items()) {
        const Rect b = nodes_test::cornersBounds(q);
        all = all.unionWith(b);
        area += b.size.width * b.size.height;
        // Only the corners have an 18 x 18 source: the edges are 12 x 18 or 18 x 12 and the centre
        // is 12 x 12.
        if (q.source.size == Size(18, 18)) {
            ++corners;
            EXPECT_EQ(b.size, Size(18, 18)); // corners are not stretched
        }
        if (q.source == Rect(18, 18, 12, 12)) {
            EXPECT_EQ(b, Rect(10 + 18, 20 + 18, 300 - 36, 200 - 36)); // the centre stretches
        }
        if (q.source == Rect(0, 0, 18, 18)) {
            EXPECT_EQ(b, Rect(10, 20 + 200 - 18, 18, 18)); // the picture's top-left goes top-left
        }
    }
    EXPECT_EQ(corners, 4);
    // The union alone would miss overlaps and the area alone would miss misplaced quads; together
    // they show an exact tiling of the 300 x 200 box.
    EXPECT_EQ(all, Rect(10, 20, 300, 200));
    EXPECT_FLOAT_EQ(area, 300 * 200); // no overlap, no gap
    recordtest::RecordedValues record;
    s->describe(record);
    EXPECT_EQ(record["file"].asString(), path);
}

TEST_F(NodesScale9Test, SmallerThanItsEdgesShrinksTheEdges)
{
    const std::string path = nodes_test::writeSolidPng("panel_small.png", 48, 48, {255, 255, 255, 255});
    RefPtr<Scale9Sprite> s = Scale9Sprite::create(path, Rect(18, 18, 12, 12));
    // The two 18-wide borders need 36 across but get 18, while the height of 60 still leaves room
    // for a centre. The quads must stay inside the box instead of sticking out.
    s->setPreferredSize(Size(18, 60));
    s->setAnchorPoint(Vec2(0, 0));
    scene->addChild(s);
    DrawList list = draw();
    Rect all = nodes_test::cornersBounds(list.items()[0]);
    for (const auto& q : list.items())
        all = all.unionWith(nodes_test::cornersBounds(q));
    EXPECT_EQ(all, Rect(0, 0, 18, 60));
}

// ---- ProgressTimer ----

class NodesProgressTest : public nodes_test::SceneTest {};

TEST_F(NodesProgressTest, PercentageClampsToTheRange)
{
    const std::string path = nodes_test::writeSolidPng("bar.png", 144, 34, {0, 200, 0, 255});
    RefPtr<ProgressTimer> p = ProgressTimer::create(Sprite::create(path));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getContentSize(), Size(144, 34));
    EXPECT_EQ(p->getAnchorPoint(), Vec2(0.5f, 0.5f));
    struct Case {
        // Every comparison with NaN is false, so a clamp made of plain < and > tests could let it
        // through; it has to come out as 0.
        float in, out;
    } cases[] = {{50, 50}, {-5, 0}, {150, 100}, {100, 100}, {0, 0}, {std::nanf(""), 0}, {12.5f, 12.5f}};
    for (const auto& c : cases) {
        p->setPercentage(c.in);
        EXPECT_EQ(p->getPercentage(), c.out) << c.in;
    }
    p->setPercentage(42);
    recordtest::RecordedValues record;
    p->describe(record);
    EXPECT_EQ(record["percent"].asFloat(), 42);
}

TEST_F(NodesProgressTest, DrawnQuadIsCutFromTheLeft)
{
    const std::string path = nodes_test::writeSolidPng("bar_cut.png", 144, 34, {0, 200, 0, 255});
    RefPtr<ProgressTimer> p = ProgressTimer::create(Sprite::create(path));
    p->setPosition(200, 100); // centre; the box starts at x = 128
    scene->addChild(p);
    EXPECT_EQ(draw().size(), 0u); // 0 %: nothing
    p->setPercentage(25);
    DrawList list = draw();
    ASSERT_EQ(list.size(), 1u);
    // A quarter of 144 is 36. Source and drawn box are cut by the same amount, so the picture is
    // cropped and not squeezed. The box starts at 200 - 72 = 128 and 100 - 17 = 83.
    EXPECT_EQ(list.items()[0].source, Rect(0, 0, 36, 34));
    EXPECT_EQ(nodes_test::cornersBounds(list.items()[0]), Rect(128, 83, 36, 34));
    p->setPercentage(100);
    EXPECT_EQ(nodes_test::cornersBounds(draw().items()[0]), Rect(128, 83, 144, 34));
}

TEST_F(NodesProgressTest, ProgressActionDrivesThePercentage)
{
    const std::string path = nodes_test::writeSolidPng("bar_action.png", 100, 10, {0, 200, 0, 255});
    RefPtr<ProgressTimer> p = ProgressTimer::create(Sprite::create(path));
    scene->addChild(p);
    p->runAction(ProgressFromTo::create(1.0f, 100, 0));
    // Halfway through the one-second action the value should be near 50; the tolerance of 2 leaves
    // room for about one frame's step. The next 31 frames carry it past the end, where it must be
    // exactly 0.
    frame(30);
    EXPECT_NEAR(p->getPercentage(), 50, 2);
    frame(31);
    EXPECT_EQ(p->getPercentage(), 0);
}

} // namespace
