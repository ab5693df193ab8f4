// The drawing geometry the window, the screenshots and the browser page share: clip boxes
// rounded and nested, quads told apart, whole-pixel snapping and source rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/DrawGeometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "support/TestNames.h"

using namespace eng;

namespace {

// The default design on a frame of half its size: one pixel is two units.
const FrameMapping kHalf(Size(480, 800), 240, 400);
// One design unit is one pixel here, so an expected value differs from the design value only by
// the flip of y: pixel y is 800 minus design y.
const FrameMapping kSame(Size(480, 800), 480, 800);

// Corners bottom-left, bottom-right, top-right, top-left, in design units.
QuadPixels quad(const FrameMapping& frame, Vec2 bl, Vec2 br, Vec2 tr, Vec2 tl)
{
    // The order is part of the contract: the first edge, bottom-left to bottom-right, becomes (ux,
    // uy), and the one from bottom-left to top-left becomes (vx, vy). Swapping corners would turn
    // or mirror the shape under test.
    const Vec2 corners[4] = {bl, br, tr, tl};
    return QuadPixels(frame, corners);
}

} // namespace

TEST(RenderGeometry, DesignPointsMapToPixelsWithYDown)
{
    // The design's origin is its bottom-left corner, which lands on the lower edge of the frame, y
    // 800. On kHalf the point (100, 700) is 100 units below the top, hence 50 pixels down.
    EXPECT_EQ(kSame.toPixels(Vec2(0, 0)), Vec2(0, 800));
    EXPECT_EQ(kSame.toPixels(Vec2(480, 800)), Vec2(480, 0));
    EXPECT_EQ(kHalf.toPixels(Vec2(100, 700)), Vec2(50, 50));
    const FrameMapping wide(Size(480, 800), 960, 400); // each axis stretched on its own
    EXPECT_EQ(wide.toPixels(Vec2(10, 790)), Vec2(20, 5));
}

// The braces of the expected viewport give x, y, width, height and whether it is letterboxed. x
// and y are the pixels left free before the box.
struct ViewportCase {
    const char* name;
    Size frame;
    DesignViewport expected;
};

class RenderDesignViewport : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(RenderDesignViewport, StretchesTheDesignsProportionsAndLetterboxesOthers)
{
    const DesignViewport got = designViewport(Size(480, 800), GetParam().frame);
    const DesignViewport& want = GetParam().expected;
    EXPECT_EQ(got.letterboxed, want.letterboxed);
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
    // Skipping the ratio for stretched frames also keeps EmptyFrame, whose height is 0, away from
    // the division.
    if (got.letterboxed) { // the box keeps the design's proportions to the pixel
        // 0.6 is 480 / 800. The box has whole-pixel sizes, so its width may be off by up to a
        // pixel, which shifts the ratio by 1 / height; that is the tolerance.
        EXPECT_NEAR(got.width / got.height, 0.6f, 1.0f / got.height);
    }
}

// The limit between stretching and letterboxing lies between 488 / 480, about 1.7 % too wide, and
// 492 / 480, 2.5 %. Past it the tighter axis sets the size: a 1280x720 frame gives 720 * 0.6 = 432
// across, and half of the 848 spare pixels, 424, goes to the left. A 720x1280 frame is held by its
// width instead: 720 / 0.6 = 1200 down, with 40 above. OddSpare has 521 to share, so 260 go left
// and 261 right.
INSTANTIATE_TEST_SUITE_P(Table, RenderDesignViewport,
                         ::testing::Values(ViewportCase{"Design", Size(480, 800), {0, 0, 480, 800, false}},
                                           ViewportCase{"Doubled", Size(960, 1600), {0, 0, 960, 1600, false}},
                                           // 1.7 % wider than the design: still its own proportions, stretched.
                                           ViewportCase{"WithinTolerance", Size(488, 800), {0, 0, 488, 800, false}},
                                           ViewportCase{"JustBeyondTolerance", Size(492, 800), {6, 0, 480, 800, true}},
                                           ViewportCase{"Wide1280x720", Size(1280, 720), {424, 0, 432, 720, true}},
                                           ViewportCase{"Wide800x480", Size(800, 480), {256, 0, 288, 480, true}},
                                           ViewportCase{"Squarer600x800", Size(600, 800), {60, 0, 480, 800, true}},
                                           ViewportCase{"Tall720x1280", Size(720, 1280), {0, 40, 720, 1200, true}},
                                           // An odd spare pixel goes to the right.
                                           ViewportCase{"OddSpare", Size(1001, 800), {260, 0, 480, 800, true}},
                                           ViewportCase{"EmptyFrame", Size(0, 0), {0, 0, 0, 0, false}}),
                         [](const ::testing::TestParamInfo<ViewportCase>& info) {
                             // GoogleTest builds the test's name from this, so a row's name must
                             // be unique in its table and hold only letters, digits and
                             // underscores.
                             return std::string(info.param.name);
                         });

TEST(RenderGeometry, ALetterboxedMappingIsUniformCentredAndInvertible)
{
    // 720 / 800 gives a scale of 0.9 on both axes, so the design fills 432 x 720 pixels, from x
    // 424 to 856.
    const FrameMapping wide = FrameMapping::fitted(Size(480, 800), 1280, 720);
    EXPECT_EQ(wide.toPixels(Vec2(0, 800)), Vec2(424, 0));
    EXPECT_EQ(wide.toPixels(Vec2(480, 0)), Vec2(856, 720));
    // A round button stays round: 100 units are as many pixels across as down.
    const Vec2 a = wide.toPixels(Vec2(100, 100)), b = wide.toPixels(Vec2(200, 200));
    // The y difference is taken the other way round because pixel y shrinks as design y grows;
    // both sides come to 90.
    EXPECT_FLOAT_EQ(b.x - a.x, a.y - b.y);
    // Input arrives in pixels and nodes live in design units, so the way back has to undo both the
    // scale and the 424 pixel offset. Only float rounding is allowed for.
    const Vec2 back = wide.toDesign(wide.toPixels(Vec2(123, 456)));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
    EXPECT_EQ(wide.clipBox(Rect(0, 0, 480, 800)), (PixelBox{424, 0, 432, 720}));
    // The backdrop covers the whole frame, cut above and below.
    const FrameMapping cover = FrameMapping::covering(Size(480, 800), 1280, 720);
    // Covering scales by the larger ratio, 1280 / 480, which makes the design about 2133 pixels
    // tall on a 720 pixel frame. The checks ask for an overhang at both ends, not for how it is
    // divided.
    const Vec2 bl = cover.toPixels(Vec2(0, 0)), tr = cover.toPixels(Vec2(480, 800));
    EXPECT_FLOAT_EQ(bl.x, 0);
    EXPECT_FLOAT_EQ(tr.x, 1280);
    EXPECT_LT(tr.y, 0);
    EXPECT_GT(bl.y, 720);
}

TEST(RenderGeometry, TheBackdropIsAFirstPictureOverTheWholeDesignDarkened)
{
    // Four bytes for each of the 4 x 4 pixels make the 64. The texture has to exist before its raw
    // pointer goes into the draw lists below.
    const RefPtr<Texture> picture = Texture::createFromPixels(4, 4, std::vector<std::uint8_t>(64, 255), "bg");
    ASSERT_TRUE(picture);
    const Size design(480, 800);
    DrawItem got;
    DrawList whole;
    whole.addQuad(picture.get(), Rect(0, 0, 4, 4), Affine(), Rect(0, 0, 480, 800), Color4B(200, 100, 50, 255));
    // A failed call would leave nothing worth reading in got, so the test stops here rather than
    // comparing it.
    ASSERT_TRUE(letterboxBackdrop(whole, design, &got));
    EXPECT_EQ(got.texture, picture.get());
    // Each colour channel is scaled to 45 % and cut down, 50 becoming 22.5 and then 22, while
    // alpha stays at 255 so the backdrop remains opaque.
    EXPECT_EQ(got.color, Color4B(90, 45, 22, 255));
    DrawList part; // a picture over part of the area is no background
    part.addQuad(picture.get(), Rect(0, 0, 4, 4), Affine(), Rect(0, 0, 480, 700), Color4B());
    EXPECT_FALSE(letterboxBackdrop(part, design, &got));
    DrawList fill; // nor is a plain fill, nor a clip first
    fill.addRect(Affine(), Rect(0, 0, 480, 800), Color4B());
    EXPECT_FALSE(letterboxBackdrop(fill, design, &got));
    DrawList clipFirst;
    // The quad that follows would qualify by itself; with a clip ahead of it, it is no longer the
    // first thing drawn and is turned down.
    clipFirst.pushClip(Rect(0, 0, 480, 800));
    clipFirst.addQuad(picture.get(), Rect(0, 0, 4, 4), Affine(), Rect(0, 0, 480, 800), Color4B());
    EXPECT_FALSE(letterboxBackdrop(clipFirst, design, &got));
    EXPECT_FALSE(letterboxBackdrop(DrawList(), design, &got));
}

struct ClipCase {
    const char* name;
    Rect design;
    PixelBox pixels; // on kHalf
};

class RenderClipRounding : public ::testing::TestWithParam<ClipCase> {};

TEST_P(RenderClipRounding, EachEdgeGoesToTheNearestPixelEdge)
{
    // Edges are rounded, not the size, so neighbouring boxes that share a design edge also share
    // the pixel edge, without a gap or an overlap.
    EXPECT_EQ(kHalf.clipBox(GetParam().design), GetParam().pixels);
}

// In HalvesRoundUp the lower edge, (800 - 1) / 2 = 399.5, goes to 400 and the upper one is 398, so
// the height is 2. ThinnerThanAPixelCanVanish spans 1.1 to 1.4 across; both round to 1 and leave
// width 0 but height 5. A negative size is held at 0 instead of giving a negative box, and
// OffTheFrame shows that the box is not cut to the frame: it keeps its negative corner and its
// full size.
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
    // A box counts as empty as soon as one of its sides is not positive, so the flag is derived
    // from the expected box instead of being a further column.
    EXPECT_EQ(both.empty(), c.both.w <= 0 || c.both.h <= 0);
}

// The corner is the larger left and the larger top of the two boxes, even when they do not meet:
// Apart gives (20, 30). If either side comes out empty both sizes become 0, as in EdgeToEdge,
// where the boxes still share ten rows.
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
    // Alone this box would cover 50 to 250 across and rows 550 to 750. Cut to the one below it on
    // the stack, 0 to 100 and 700 to 800, it keeps 50 x 50. push returns this cut box, the same
    // one top then points to.
    EXPECT_EQ(clips.push(kSame, Rect(50, 50, 200, 200)), (PixelBox{50, 700, 50, 50}));
    ASSERT_NE(clips.top(), nullptr);
    EXPECT_EQ(*clips.top(), (PixelBox{50, 700, 50, 50}));
    EXPECT_TRUE(clips.pop());
    EXPECT_EQ(*clips.top(), (PixelBox{0, 700, 100, 100}));
    EXPECT_TRUE(clips.pop());
    EXPECT_EQ(clips.top(), nullptr);
    // Popping an empty stack is reported by the return value and must leave the stack usable, so
    // an unbalanced draw list can be handled by the caller.
    EXPECT_FALSE(clips.pop()) << "a pop without a push";
}

TEST(RenderClipStack, InsideAnEmptyBoxEverythingStaysEmpty)
{
    ClipStack clips;
    EXPECT_FALSE(clips.push(kSame, Rect(0, 0, 100, 100)).empty());
    EXPECT_TRUE(clips.push(kSame, Rect(200, 200, 10, 10)).empty()) << "apart from the first";
    // Each push is cut to the current top rather than to the frame, so an empty box hides whatever
    // is nested in it, however large.
    EXPECT_TRUE(clips.push(kSame, Rect(0, 0, 480, 800)).empty()) << "the whole frame, inside nothing";
    clips.pop();
    clips.pop();
    // Two pops undo the two inner pushes and leave the first box, which is why top can be
    // dereferenced here.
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
    // The v edge runs from bottom-left to top-left, up the screen, so with y down it is negative
    // for a picture standing the right way up.
    EXPECT_FLOAT_EQ(q.vy, -10);
    EXPECT_TRUE(q.isParallelogram());
    // isRectangle is given the side lengths to compare with, in pixels along u and then v.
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
    // The lengths come from the quad's own edges, so isRectangle can fail only for its angles or
    // its fourth corner, not for a wrong size.
    const float w = std::hypot(q.ux, q.uy), h = std::hypot(q.vx, q.vy);
    EXPECT_EQ(q.isParallelogram(), c.parallelogram);
    EXPECT_EQ(q.isRectangle(w, h), c.rectangle);
    EXPECT_EQ(q.isAxisAligned(), c.axisAligned);
    EXPECT_EQ(q.isUpright(), c.upright);
    EXPECT_EQ(q.isMirrored(), c.mirrored);
}

// One flip reverses the turning sense of the corners and counts as mirrored; HalfATurn flips both
// axes, which restores it. Axis-aligned means u along x and v along y, so AQuarterTurn fails
// although its edges are level and plumb. The thirty-degree row is a 10 x 4 rectangle. In
// OneCornerPulled the top-right corner has moved from (8, 4) to (9, 5), yet the quad still reads
// as axis-aligned and upright: those answers do not vouch for the fourth corner, isParallelogram
// does.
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
    // Here cutting differs from rounding down: the left edge -2.5 becomes -2, not -3. The width is
    // the cut of 7.5 - (-2.5) = 10, whereas subtracting the cut edges, 7 and -2, would give 9.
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

// The margin works on both sides of the whole number: 3.00005 and 2.99996 pass, being 0.00005 and
// 0.00004 away, while 3.0002 is twice the margin off.
INSTANTIATE_TEST_SUITE_P(Table, RenderWholePixels,
                         ::testing::Values(WholeCase{0, true}, WholeCase{3, true}, WholeCase{-2, true},
                                           WholeCase{3.00005f, true}, WholeCase{2.99996f, true},
                                           WholeCase{3.0002f, false}, WholeCase{0.5f, false}, WholeCase{-7.25f, false}),
                         [](const ::testing::TestParamInfo<WholeCase>& info) {
                             // std::to_string prints six decimals, enough to keep values such as
                             // 3.00005 and 3.0002 apart in the test names. The suffix marks the
                             // negative values in words, since a minus sign may not appear in a
                             // test name.
                             return "Value_" + vtest::identifier(std::to_string(info.param.value)) +
                                    (info.param.value < 0 ? "_Negative" : "");
                         });

TEST(RenderSourceRectangles, OnWholeTexelsOnlyWhenEveryEdgeIs)
{
    EXPECT_TRUE(isWholePixelRect(Rect(2, 3, 40, 50)));
    EXPECT_TRUE(isWholePixelRect(Rect(1.99995f, 3, 40.00003f, 50)));
    // The four refusals each spoil one number, in the order x, y, width, height, so a check that
    // skipped one of them would be caught.
    EXPECT_FALSE(isWholePixelRect(Rect(2.5f, 3, 40, 50)));
    EXPECT_FALSE(isWholePixelRect(Rect(2, 3.5f, 40, 50)));
    EXPECT_FALSE(isWholePixelRect(Rect(2, 3, 40.5f, 50)));
    EXPECT_FALSE(isWholePixelRect(Rect(2, 3, 40, 49.9f)));
    // Rounding to the nearest texel matters for the values the margin lets through: cutting
    // 1.99995 would start the box at 1, one texel too early.
    EXPECT_EQ(texelBox(Rect(1.99995f, 3, 40.00003f, 50)), (PixelBox{2, 3, 40, 50}));
}

TEST(RenderSourceRectangles, BecomeTextureCoordinatesWithATopLeftOrigin)
{
    // Default coordinates span the whole texture, from (0, 0) at its top-left to (1, 1).
    const TexCoords whole;
    EXPECT_EQ(whole.u0, 0);
    EXPECT_EQ(whole.v0, 0);
    EXPECT_EQ(whole.u1, 1);
    EXPECT_EQ(whole.v1, 1);
    // The second pair is the far edge, not the size: (8 + 16) / 32 and (4 + 8) / 16 both give
    // 0.75.
    const TexCoords part = texCoords(Rect(8, 4, 16, 8), 32, 16);
    EXPECT_FLOAT_EQ(part.u0, 0.25f);
    EXPECT_FLOAT_EQ(part.v0, 0.25f);
    EXPECT_FLOAT_EQ(part.u1, 0.75f);
    EXPECT_FLOAT_EQ(part.v1, 0.75f);
    // Compared exactly, with sizes that are not powers of two: the far edge of a full picture has
    // to be 1 itself, not merely close to it.
    const TexCoords all = texCoords(Rect(0, 0, 3, 7), 3, 7);
    EXPECT_EQ(all.u1, 1);
    EXPECT_EQ(all.v1, 1);
}
