// The drawing geometry the window, the screenshots and the browser page share: clip boxes
// rounded and nested, quads told apart, whole-pixel snapping and source rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/DrawGeometry.h"
#include "support/TestNames.h"

using namespace eng;

namespace {

// The default design on a frame of half its size: one pixel is two units.
const FrameMapping kHalf(Size(480, 800), 240, 400);
const FrameMapping kSame(Size(480, 800), 480, 800);

// Corners bottom-left, bottom-right, top-right, top-left, in design units.
QuadPixels quad(const FrameMapping& frame, Vec2 bl, Vec2 br, Vec2 tr, Vec2 tl)
{
    const Vec2 corners[4] = {bl, br, tr, tl};
    return QuadPixels(frame, corners);
}

} // namespace

TEST(RenderGeometry, DesignPointsMapToPixelsWithYDown)
{
    EXPECT_EQ(kSame.toPixels(Vec2(0, 0)), Vec2(0, 800));
    EXPECT_EQ(kSame.toPixels(Vec2(480, 800)), Vec2(480, 0));
    EXPECT_EQ(kHalf.toPixels(Vec2(100, 700)), Vec2(50, 50));
    const FrameMapping wide(Size(480, 800), 960, 400); // each axis stretched on its own
    EXPECT_EQ(wide.toPixels(Vec2(10, 790)), Vec2(20, 5));
}

struct ClipCase {
    const char* name;
    Rect design;
    PixelBox pixels; // on kHalf
};

class RenderClipRounding : public ::testing::TestWithParam<ClipCase> {};

TEST_P(RenderClipRounding, EachEdgeGoesToTheNearestPixelEdge)
{
    EXPECT_EQ(kHalf.clipBox(GetParam().design), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderClipRounding,
    ::testing::Values(ClipCase{"WholePixels", Rect(20, 700, 100, 60), PixelBox{10, 20, 50, 30}},
                      // Left 0.5 px rounds up to 1, right 2 px stays; top 398.5 px rounds up.
                      ClipCase{"HalvesRoundUp", Rect(1, 1, 3, 3), PixelBox{1, 398, 1, 2}},
                      ClipCase{"ThinnerThanAPixelCanVanish", Rect(2.2f, 10, 0.6f, 10), PixelBox{1, 390, 0, 5}},
                      ClipCase{"NegativeSizeIsEmpty", Rect(100, 100, -20, -20), PixelBox{50, 360, 0, 0}},
                      ClipCase{"OffTheFrame", Rect(-40, 820, 20, 20), PixelBox{-20, -20, 10, 10}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

struct BoxesCase {
    const char* name;
    PixelBox a, b, both;
};

class RenderClipIntersection : public ::testing::TestWithParam<BoxesCase> {};

TEST_P(RenderClipIntersection, KeepsWhatBothCover)
{
    const BoxesCase& c = GetParam();
    const PixelBox both = intersect(c.a, c.b);
    EXPECT_EQ(both, c.both);
    EXPECT_EQ(both.empty(), c.both.w <= 0 || c.both.h <= 0);
}

INSTANTIATE_TEST_SUITE_P(Table, RenderClipIntersection,
                         ::testing::Values(BoxesCase{"Overlapping", {0, 0, 10, 10}, {5, 6, 10, 10}, {5, 6, 5, 4}},
                                           BoxesCase{"Inside", {0, 0, 100, 100}, {10, 20, 5, 5}, {10, 20, 5, 5}},
                                           BoxesCase{"Around", {10, 20, 5, 5}, {0, 0, 100, 100}, {10, 20, 5, 5}},
                                           BoxesCase{"Apart", {0, 0, 10, 10}, {20, 30, 5, 5}, {20, 30, 0, 0}},
                                           BoxesCase{"EdgeToEdge", {0, 0, 10, 10}, {10, 0, 10, 10}, {10, 0, 0, 0}},
                                           BoxesCase{"FirstEmpty", {0, 0, 0, 10}, {2, 2, 4, 4}, {2, 2, 0, 0}},
                                           BoxesCase{"SecondEmpty", {0, 0, 10, 10}, {2, 2, 4, 0}, {2, 2, 0, 0}}),
                         [](const ::testing::TestParamInfo<BoxesCase>& info) { return std::string(info.param.name); });

TEST(RenderClipStack, ABoxPushedInsideAnotherIsCutToItAndPopsBack)
{
    ClipStack clips;
    EXPECT_EQ(clips.top(), nullptr);
    EXPECT_EQ(clips.push(kSame, Rect(0, 0, 100, 100)), (PixelBox{0, 700, 100, 100}));
    EXPECT_EQ(clips.push(kSame, Rect(50, 50, 200, 200)), (PixelBox{50, 700, 50, 50}));
    ASSERT_NE(clips.top(), nullptr);
    EXPECT_EQ(*clips.top(), (PixelBox{50, 700, 50, 50}));
    EXPECT_TRUE(clips.pop());
    EXPECT_EQ(*clips.top(), (PixelBox{0, 700, 100, 100}));
    EXPECT_TRUE(clips.pop());
    EXPECT_EQ(clips.top(), nullptr);
    EXPECT_FALSE(clips.pop()) << "a pop without a push";
}

TEST(RenderClipStack, InsideAnEmptyBoxEverythingStaysEmpty)
{
    ClipStack clips;
    EXPECT_FALSE(clips.push(kSame, Rect(0, 0, 100, 100)).empty());
    EXPECT_TRUE(clips.push(kSame, Rect(200, 200, 10, 10)).empty()) << "apart from the first";
    EXPECT_TRUE(clips.push(kSame, Rect(0, 0, 480, 800)).empty()) << "the whole frame, inside nothing";
    clips.pop();
    clips.pop();
    EXPECT_FALSE(clips.top()->empty());
    clips.clear();
    EXPECT_EQ(clips.top(), nullptr);
}

TEST(RenderQuads, AnUprightRectangle)
{
    const QuadPixels q = quad(kSame, {10, 10}, {30, 10}, {30, 20}, {10, 20});
    EXPECT_EQ(q.bl, Vec2(10, 790));
    EXPECT_EQ(q.tr, Vec2(30, 780));
    EXPECT_FLOAT_EQ(q.ux, 20);
    EXPECT_FLOAT_EQ(q.vy, -10);
    EXPECT_TRUE(q.isParallelogram());
    EXPECT_TRUE(q.isRectangle(20, 10));
    EXPECT_TRUE(q.isAxisAligned());
    EXPECT_TRUE(q.isUpright());
    EXPECT_FALSE(q.isMirrored());
    EXPECT_EQ(q.center(), Vec2(20, 785));
}

struct ShapeCase {
    const char* name;
    Vec2 bl, br, tr, tl;
    bool parallelogram, rectangle, axisAligned, upright, mirrored;
};

class RenderQuadShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RenderQuadShapes, AreToldApart)
{
    const ShapeCase& c = GetParam();
    const QuadPixels q = quad(kSame, c.bl, c.br, c.tr, c.tl);
    const float w = std::hypot(q.ux, q.uy), h = std::hypot(q.vx, q.vy);
    EXPECT_EQ(q.isParallelogram(), c.parallelogram);
    EXPECT_EQ(q.isRectangle(w, h), c.rectangle);
    EXPECT_EQ(q.isAxisAligned(), c.axisAligned);
    EXPECT_EQ(q.isUpright(), c.upright);
    EXPECT_EQ(q.isMirrored(), c.mirrored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderQuadShapes,
    ::testing::Values(ShapeCase{"Upright", {0, 0}, {8, 0}, {8, 4}, {0, 4}, true, true, true, true, false},
                      ShapeCase{"MirroredLeftToRight", {8, 0}, {0, 0}, {0, 4}, {8, 4}, true, true, true, false, true},
                      ShapeCase{"MirroredTopToBottom", {0, 4}, {8, 4}, {8, 0}, {0, 0}, true, true, true, false, true},
                      ShapeCase{"HalfATurn", {8, 4}, {0, 4}, {0, 0}, {8, 0}, true, true, true, false, false},
                      ShapeCase{"AQuarterTurn", {0, 0}, {0, -8}, {4, -8}, {4, 0}, true, true, false, false, false},
                      ShapeCase{"TurnedAThirtyDegrees",
                                {0, 0},
                                {8.660254f, -5},
                                {10.660254f, -1.535898f},
                                {2, 3.464102f},
                                true,
                                true,
                                false,
                                false,
                                false},
                      ShapeCase{"Skewed", {0, 0}, {8, 0}, {10, 4}, {2, 4}, true, false, false, false, false},
                      ShapeCase{"OneCornerPulled", {0, 0}, {8, 0}, {9, 5}, {0, 4}, false, false, true, true, false}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(RenderSnapping, AnUprightRectangleIsCutToWholePixels)
{
    // Pixels 10.5 .. 30.5 across, rows 5.25 .. 15.75 down: the corner and the size are cut, not rounded.
    const QuadPixels q = quad(kSame, {10.5f, 784.25f}, {30.5f, 784.25f}, {30.5f, 794.75f}, {10.5f, 794.75f});
    EXPECT_EQ(wholePixelBox(q), (PixelBox{10, 5, 20, 10}));
    const QuadPixels half = quad(kHalf, {21, 781}, {61, 781}, {61, 800 - 10.5f}, {21, 800 - 10.5f});
    // Pixels 10.5 .. 30.5 across, 5.25 .. 9.5 down.
    EXPECT_EQ(wholePixelBox(half), (PixelBox{10, 5, 20, 4}));
}

TEST(RenderSnapping, CutsTowardsZeroLeftOfTheFrame)
{
    const QuadPixels q = quad(kSame, {-2.5f, 700}, {7.5f, 700}, {7.5f, 710}, {-2.5f, 710});
    EXPECT_EQ(wholePixelBox(q), (PixelBox{-2, 90, 10, 10}));
}

struct WholeCase {
    float value;
    bool whole;
};

class RenderWholePixels : public ::testing::TestWithParam<WholeCase> {};

TEST_P(RenderWholePixels, AreWithinATenThousandthOfAWholeNumber)
{
    EXPECT_EQ(isWholePixel(GetParam().value), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(Table, RenderWholePixels,
                         ::testing::Values(WholeCase{0, true}, WholeCase{3, true}, WholeCase{-2, true},
                                           WholeCase{3.00005f, true}, WholeCase{2.99996f, true},
                                           WholeCase{3.0002f, false}, WholeCase{0.5f, false}, WholeCase{-7.25f, false}),
                         [](const ::testing::TestParamInfo<WholeCase>& info) {
                             return "Value_" + vtest::identifier(std::to_string(info.param.value)) +
                                    (info.param.value < 0 ? "_Negative" : "");
                         });

TEST(RenderSourceRectangles, OnWholeTexelsOnlyWhenEveryEdgeIs)
{
    EXPECT_TRUE(isWholePixelRect(Rect(2, 3, 40, 50)));
    EXPECT_TRUE(isWholePixelRect(Rect(1.99995f, 3, 40.00003f, 50)));
    EXPECT_FALSE(isWholePixelRect(Rect(2.5f, 3, 40, 50)));
    EXPECT_FALSE(isWholePixelRect(Rect(2, 3.5f, 40, 50)));
    EXPECT_FALSE(isWholePixelRect(Rect(2, 3, 40.5f, 50)));
    EXPECT_FALSE(isWholePixelRect(Rect(2, 3, 40, 49.9f)));
    EXPECT_EQ(texelBox(Rect(1.99995f, 3, 40.00003f, 50)), (PixelBox{2, 3, 40, 50}));
}

TEST(RenderSourceRectangles, BecomeTextureCoordinatesWithATopLeftOrigin)
{
    const TexCoords whole;
    EXPECT_EQ(whole.u0, 0);
    EXPECT_EQ(whole.v0, 0);
    EXPECT_EQ(whole.u1, 1);
    EXPECT_EQ(whole.v1, 1);
    const TexCoords part = texCoords(Rect(8, 4, 16, 8), 32, 16);
    EXPECT_FLOAT_EQ(part.u0, 0.25f);
    EXPECT_FLOAT_EQ(part.v0, 0.25f);
    EXPECT_FLOAT_EQ(part.u1, 0.75f);
    EXPECT_FLOAT_EQ(part.v1, 0.75f);
    const TexCoords all = texCoords(Rect(0, 0, 3, 7), 3, 7);
    EXPECT_EQ(all.u1, 1);
    EXPECT_EQ(all.v1, 1);
}
