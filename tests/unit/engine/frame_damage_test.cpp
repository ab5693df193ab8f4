// The box a frame redraws (positions here are exact in binary, so that each edge's length is
// exactly a whole number of pixels: both renderers cut a length of 29.99998 to 29): a picture gliding by fractions of a
// pixel changes the frame only where it lands on other whole pixels; anything drawn at fractions (turned, or from a
// source between texels) counts every move.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/FrameDamage.h"
#include "engine/render/Texture.h"
#include "support/TestNames.h"

using namespace eng;

namespace {

constexpr int kW = 480, kH = 800;
const Size kDesign(480, 800);

struct GlideCase {
    const char* name;
    float rotation; // degrees
    Rect source;    // texels of the 64x64 picture
    Vec2 from, to;  // positions of its 40x40 box, design units = pixels
    bool changes;   // whether the second frame has anything to redraw
};

Affine placed(Vec2 at, float degrees)
{
    Affine a = Affine::translation(at.x, at.y);
    if (degrees != 0) {
        const float r = degrees * 3.14159265f / 180.0f;
        a = a * Affine{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0};
    }
    return a;
}

class FrameDamageGlide : public ::testing::TestWithParam<GlideCase> {};

TEST_P(FrameDamageGlide, RedrawsOnlyWhenThePixelsChange)
{
    const GlideCase& c = GetParam();
    RefPtr<Texture> tex = Texture::createFromPixels(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200), "pic");
    ASSERT_TRUE(tex);
    FrameDamage damage;
    DrawList list;
    const Rect local(0, 0, 40, 40);
    list.addRect(Affine::identity(), Rect(0, 0, 480, 800), Color4B{10, 20, 30, 255});
    list.addQuad(tex.get(), c.source, placed(c.from, c.rotation), local, Color4B{255, 255, 255, 255});
    EXPECT_TRUE(damage.update(list, kDesign, kW, kH) == (PixelBox{0, 0, kW, kH})) << "the first frame is whole";
    list.clear();
    list.addRect(Affine::identity(), Rect(0, 0, 480, 800), Color4B{10, 20, 30, 255});
    list.addQuad(tex.get(), c.source, placed(c.to, c.rotation), local, Color4B{255, 255, 255, 255});
    const PixelBox box = damage.update(list, kDesign, kW, kH);
    EXPECT_FALSE(damage.wasWhole());
    EXPECT_EQ(!box.empty(), c.changes);
    if (c.changes && c.rotation == 0) {
        // Both places, in pixels (y down), are inside the box.
        for (Vec2 p : {c.from, c.to}) {
            EXPECT_LE(box.x, int(p.x));
            EXPECT_GE(box.x + box.w, int(p.x) + 40);
            EXPECT_LE(box.y, int(kH - p.y - 40));
            EXPECT_GE(box.y + box.h, int(kH - p.y));
        }
    }
}

const GlideCase kGlides[] = {
    {"UprightWithinAPixel", 0, Rect(0, 0, 64, 64), Vec2(100.2f, 300.1f), Vec2(100.7f, 300.6f), false},
    {"UprightToTheNextPixel", 0, Rect(0, 0, 64, 64), Vec2(100.7f, 300.1f), Vec2(101.2f, 300.1f), true},
    {"UprightDownAPixel", 0, Rect(0, 0, 64, 64), Vec2(100, 300.1f), Vec2(100, 299.6f), true},
    {"UprightPartSourceWithinAPixel", 0, Rect(8, 8, 32, 32), Vec2(50.1f, 60.1f), Vec2(50.4f, 60.4f), false},
    {"SourceBetweenTexels", 0, Rect(0.5f, 0, 32, 32), Vec2(50.1f, 60.1f), Vec2(50.4f, 60.1f), true},
    {"TurnedWithinAPixel", 30, Rect(0, 0, 64, 64), Vec2(200.1f, 400.1f), Vec2(200.3f, 400.1f), true},
    {"StandingStill", 0, Rect(0, 0, 64, 64), Vec2(100.25f, 300.5f), Vec2(100.25f, 300.5f), false},
};

INSTANTIATE_TEST_SUITE_P(Glides, FrameDamageGlide, ::testing::ValuesIn(kGlides),
                         [](const auto& info) { return vtest::identifier(info.param.name); });

TEST(FrameDamage, ARectangleOfColourGlidingWithinAPixelChangesNothing)
{
    FrameDamage damage;
    DrawList list;
    list.addRect(Affine::translation(10.25f, 20.25f), Rect(0, 0, 30, 30), Color4B{1, 2, 3, 255});
    damage.update(list, kDesign, kW, kH);
    list.clear();
    list.addRect(Affine::translation(10.75f, 20.75f), Rect(0, 0, 30, 30), Color4B{1, 2, 3, 255});
    EXPECT_TRUE(damage.update(list, kDesign, kW, kH).empty());
    list.clear();
    list.addRect(Affine::translation(10.75f, 20.75f), Rect(0, 0, 30, 30), Color4B{1, 2, 4, 255});
    EXPECT_FALSE(damage.update(list, kDesign, kW, kH).empty()) << "a new colour is a change";
}

} // namespace
