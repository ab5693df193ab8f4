// The draw-list renderer as the desktop and screenshots use it, for quads it draws as
// (turned or mirrored) rectangles and the ones it must draw as triangles.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "platform/sdl/render/DrawListRenderer.h"
#include "support/TestNames.h"

namespace {

using eng::Affine;
using eng::Color4B;

// Picture size 8 times the scale of 5 used in the table gives 40, so an upright picture fills the
// target exactly.
constexpr int kSide = 40; // design units and pixels alike

// 8 x 8 picture in four colours: red | blue over green | white.
eng::RefPtr<eng::Texture> quadrantPicture()
{
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Quadrants are 4 x 4 texels, so at scale 5 they become 20 x 20 pixel blocks. Rows are
            // stored from the top down, 4 bytes a texel, 256 bytes in all.
            const bool top = y < 4, left = x < 4;
            const Color4B c = top ? (left ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255})
                                  : (left ? Color4B{0, 255, 0, 255} : Color4B{255, 255, 255, 255});
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    return eng::Texture::createFromPixels(8, 8, std::move(px), "quadrants");
}

// Colours by place on the finished target, not in the picture: a mirrored picture has blue in
// topLeft.
struct Quadrants {
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

constexpr Color4B R{255, 0, 0, 255}, B{0, 0, 255, 255}, G{0, 255, 0, 255}, W{255, 255, 255, 255};

struct TransformCase {
    const char* name;
    // Rows are read as x' = first * x + third * y + fifth and y' = second * x + fourth * y +
    // sixth, with design y pointing up. The clockwise quarter turn gives x' = 5y, y' = 40 - 5x, so
    // the red corner (0, 8) lands at (40, 40), the top right.
    Affine world; // maps the 8 x 8 picture over the 40 x 40 target
    Color4B tint;
    Quadrants expected;
};

// Draws into a surface in memory through SDL's software renderer, so no window is needed and
// pixels can be read back directly. A test fills a DrawList, passes it to draw() and then checks
// pixel().
class DesktopRenderer : public ::testing::TestWithParam<TransformCase> {
protected:
    void SetUp() override
    {
        // RGBA32 means the bytes lie in the order r, g, b, a on both little and big endian
        // machines, which pixel() relies on.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override
    {
        // Runs even when SetUp stopped at a failed ASSERT, hence the null checks. The renderer
        // goes first because it draws into the surface.
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
    }
    void draw(const eng::DrawList& list)
    {
        // Opaque black is the known ground that the faded and blended colours are worked out
        // against.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        sdl::DrawListRenderer drawer(renderer_);
        drawer.render(list, eng::Size(kSide, kSide));
        // SDL may queue drawing; presenting carries it out, so the surface is up to date before
        // pixel() reads it.
        SDL_RenderPresent(renderer_);
    }
    Color4B pixel(int x, int y) const
    {
        // The pitch is the row length in bytes and may include padding, so it is not replaced by
        // 40 * 4. Here y counts down from the top, and both coordinates must lie in 0..39.
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void expectNear(Color4B got, Color4B want, const char* where)
    {
        // The margin of 8 allows for rounding in blending and scaling. Alpha is not compared.
        EXPECT_NEAR(got.r, want.r, 8) << where;
        EXPECT_NEAR(got.g, want.g, 8) << where;
        EXPECT_NEAR(got.b, want.b, 8) << where;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_P(DesktopRenderer, PictureLandsWhereItsTransformPutsIt)
{
    const TransformCase& c = GetParam();
    auto picture = quadrantPicture();
    // As given (a rectangle: blitted), and skewed by a few hundredths of a pixel (no longer a
    // rectangle: drawn as triangles). Both ways must put the picture in the same place.
    Affine skewed = c.world;
    // Both terms are needed: for upright pictures the change to c breaks the right angle, for
    // quarter turns the change to a does. Over 8 units each moves a corner by 0.024 pixels.
    skewed.a += 0.003f;
    skewed.c += 0.003f;
    for (const Affine& world : {c.world, skewed}) {
        SCOPED_TRACE(&world == &c.world ? "rectangle" : "skewed");
        eng::DrawList list;
        list.addQuad(picture.get(), eng::Rect(0, 0, 8, 8), world, eng::Rect(0, 0, 8, 8), c.tint);
        draw(list);
        // The samples are the centres of the 20 pixel quadrants, far from the edges where
        // filtering could mix colours.
        expectNear(pixel(10, 10), c.expected.topLeft, "top left");
        expectNear(pixel(30, 10), c.expected.topRight, "top right");
        expectNear(pixel(10, 30), c.expected.bottomLeft, "bottom left");
        expectNear(pixel(30, 30), c.expected.bottomRight, "bottom right");
    }
}

constexpr Color4B kWhite{255, 255, 255, 255};

// Tints multiply by channel: green turns red and blue black, keeps green, and makes white green.
// Alpha 128 over black leaves 255 * 128 / 255 = 128.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopRenderer,
    ::testing::Values(TransformCase{"upright", Affine{5, 0, 0, 5, 0, 0}, kWhite, {R, B, G, W}},
                      TransformCase{"mirrored", Affine{-5, 0, 0, 5, 40, 0}, kWhite, {B, R, W, G}},
                      TransformCase{"upside down", Affine{5, 0, 0, -5, 0, 40}, kWhite, {G, W, R, B}},
                      TransformCase{"quarter turn clockwise", Affine{0, -5, 5, 0, 0, 40}, kWhite, {G, R, W, B}},
                      TransformCase{"half turn", Affine{-5, 0, 0, -5, 40, 40}, kWhite, {W, G, B, R}},
                      TransformCase{"mirrored quarter turn", Affine{0, 5, 5, 0, 0, 0}, kWhite, {W, B, G, R}},
                      TransformCase{"green tint",
                                    Affine{5, 0, 0, 5, 0, 0},
                                    Color4B{0, 255, 0, 255},
                                    {Color4B{0, 0, 0, 255}, Color4B{0, 0, 0, 255}, G, G}},
                      TransformCase{"half faded",
                                    Affine{5, 0, 0, 5, 0, 0},
                                    Color4B{255, 255, 255, 128},
                                    {Color4B{128, 0, 0, 255}, Color4B{0, 0, 128, 255}, Color4B{0, 128, 0, 255},
                                     Color4B{128, 128, 128, 255}}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return vtest::identifier(info.param.name); });

// A plain TEST_F on a parameterised fixture has no parameter, so GetParam() must not be called
// here.
TEST_F(DesktopRenderer, SkewedQuadStillDraws)
{
    // Not a rectangle: x' = 5x + 2y. At design height 5 (local y 1) the green half spans
    // x 2..22 and the white half 22..42.
    auto picture = quadrantPicture();
    eng::DrawList list;
    list.addQuad(picture.get(), eng::Rect(0, 0, 8, 8), Affine{5, 0, 2, 5, 0, 0}, eng::Rect(0, 0, 8, 8), kWhite);
    draw(list);
    expectNear(pixel(12, 35), G, "green half");
    expectNear(pixel(30, 35), W, "white half");
    // Row 5 is design height 35, local y 7, where the left edge has moved to x = 14; x = 1 is
    // outside.
    expectNear(pixel(1, 5), Color4B{0, 0, 0, 255}, "left of the slanted edge at the top");
}

TEST_F(DesktopRenderer, ColourRectanglesBlend)
{
    eng::DrawList list;
    list.addRect(Affine::identity(), eng::Rect(0, 0, 20, 40), Color4B{255, 0, 0, 255});
    // Covers the lower half, as design y points up. Being added second, it blends over the red:
    // red keeps 255 * 127 / 255 = 127 and blue adds 128.
    list.addRect(Affine::identity(), eng::Rect(0, 0, 40, 20), Color4B{0, 0, 255, 128});
    draw(list);
    expectNear(pixel(10, 10), R, "red only (top left)");
    expectNear(pixel(10, 30), Color4B{127, 0, 128, 255}, "blue over red");
    expectNear(pixel(30, 30), Color4B{0, 0, 128, 255}, "blue over black");
    expectNear(pixel(30, 10), Color4B{0, 0, 0, 255}, "nothing");
}

} // namespace
