// The draw-list renderer and screenshots: pixels at known points of known scenes.
#include <algorithm>
#include <cstring>

#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "nodes_test_support.h"
#include "platform/sdl/render/DrawListRenderer.h"
#include "platform/sdl/render/Screenshot.h"

using namespace eng;

namespace {

// Draws known scenes and compares the colours of chosen pixels. Screenshot tests build a scene,
// write it to a PNG and read it back; renderer tests fill a draw list by hand, render it onto a
// software surface and copy that. Both routes end in the same tightly packed RGBA pixels, which
// are sampled at points with some tolerance. Design coordinates run upwards and pixel rows
// downwards, so at full size a design height y is looked up in row 800 - y.
struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    // x must lie in 0..w-1 and y in 0..h-1. The index is worked out in size_t: in a 300-wide
    // picture, (150, 50) starts at byte (50 * 300 + 150) * 4 = 60600.
    SDL_Color at(int x, int y) const
    {
        const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
};

// Expects four bytes per pixel in R, G, B, A order, so callers create or convert their surface in
// RGBA32 first. The surface stays the caller's to free.
Pixels surfacePixels(SDL_Surface* s)
{
    Pixels out;
    out.w = s->w;
    out.h = s->h;
    out.rgba.resize(std::size_t(s->w) * std::size_t(s->h) * 4);
    // Copied row by row because a surface's pitch may be larger than its width times 4; the copy
    // has no such padding.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out.rgba[std::size_t(y) * std::size_t(s->w) * 4],
                    static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, std::size_t(s->w) * 4);
    return out;
}

// A file that can't be loaded gives a 0 x 0 result, so the size assertions in the tests stop them
// before any pixel is looked up.
Pixels readPng(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return Pixels{};
    // The loader picks a format to suit the file, so the pixels are converted to the one byte
    // order the rest relies on. The conversion makes a new surface, and both have to be freed.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    Pixels out = surfacePixels(s);
    SDL_FreeSurface(s);
    return out;
}

// An RGBA surface with a software renderer drawing into it, both freed at scope end.
struct SoftwareTarget {
    SoftwareTarget(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr)
    {}
    ~SoftwareTarget()
    {
        // The renderer draws into the surface, so it has to go first.
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
    // A copy would free the same surface and renderer a second time.
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    // Must stay declared before the renderer: members are initialised in this order, and the
    // renderer is created from the surface. If either can't be created the renderer is null, which
    // the tests assert on.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// Alpha is not compared. The tolerance allows for rounding in scaling and blending, and the
// expectations don't stop the test, so every wrong point is reported with its label.
void expectColour(const Pixels& px, int x, int y, int r, int g, int b, const char* what, int tolerance = 3)
{
    const SDL_Color c = px.at(x, y);
    EXPECT_NEAR(c.r, r, tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(c.g, g, tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(c.b, b, tolerance) << what << " at " << x << "," << y;
}

class NodesRenderTest : public nodes_test::SceneTest {};

TEST_F(NodesRenderTest, AWideFrameIsLetterboxedWithTheBackgroundDarkenedInTheBars)
{
    // Design 480 x 800 in a 300 x 100 frame: shown on 60 x 100 pixels from column 120.
    const std::string bg = nodes_test::writeSolidPng("shot_felt.png", 48, 80, {0, 200, 100, 255});
    RefPtr<Sprite> felt = Sprite::create(bg);
    // 48 x 80 times 10 covers the whole 480 x 800 design area, making this the background that the
    // bars repeat.
    felt->setScale(10);
    felt->setPosition(240, 400);
    scene->addChild(felt);
    RefPtr<LayerColor> dot = LayerColor::create(Color4B(255, 0, 0, 255), 80, 80); // a square stays square
    dot->setPosition(200, 360);
    scene->addChild(dot);
    RefPtr<LayerColor> spill = LayerColor::create(Color4B(255, 255, 255, 255), 200, 100); // half off the area
    // Covers -100..100 across, so half of it lies left of the design area. At 1/8 scale the
    // visible half takes columns 120..132 at the bottom.
    spill->setPosition(-100, 0);
    scene->addChild(spill);

    const std::string path = nodes_test::tempDir() + "wide_shot.png";
    ASSERT_TRUE(sdl::writeSceneScreenshot(Size(300, 100), path));
    const Pixels px = readPng(path);
    ASSERT_EQ(px.w, 300);
    ASSERT_EQ(px.h, 100);
    expectColour(px, 150, 20, 0, 200, 100, "the background inside");
    expectColour(px, 150, 50, 255, 0, 0, "the square's centre");
    // 80 units are 10 pixels both ways: columns 145..154, rows 45..54.
    expectColour(px, 145, 50, 255, 0, 0, "the square's left column");
    expectColour(px, 143, 50, 0, 200, 100, "left of the square");
    expectColour(px, 150, 45, 255, 0, 0, "the square's top row");
    expectColour(px, 150, 43, 0, 200, 100, "above the square");
    // The bars show the background at 45 per cent: 200 becomes 90 and 100 becomes 45.
    expectColour(px, 10, 50, 0, 90, 45, "the left bar: the background darkened");
    expectColour(px, 290, 10, 0, 90, 45, "the right bar");
    // Column 118 is in the left bar, where the spill's outer half would show white if drawing
    // weren't limited to the design area.
    expectColour(px, 118, 95, 0, 90, 45, "beside the spill: it stays inside the area");
    expectColour(px, 122, 95, 255, 255, 255, "the spill inside the area");
}

TEST_F(NodesRenderTest, ScreenshotOfADemoSceneHasTheExpectedPixels)
{
    // Design 480 x 800 drawn into a 240 x 400 frame: every design unit is half a pixel.
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 240, 800)); // left half red
    const std::string green = nodes_test::writeSolidPng("shot_green.png", 40, 40, {0, 255, 0, 255});
    RefPtr<Sprite> picture = Sprite::create(green);
    // At half size, design (x, y) is found at column x / 2 and row (800 - y) / 2, so this centre
    // is at (180, 100).
    picture->setPosition(360, 600); // 340..380 x 580..620
    scene->addChild(picture);
    RefPtr<LayerColor> faded = LayerColor::create(Color4B(255, 255, 255, 255), 240, 200);
    faded->setPosition(240, 0);
    // White at 128 of 255 over black gives about 128 in each channel.
    faded->setOpacity(128); // half-transparent white over black
    scene->addChild(faded);
    RefPtr<Sprite> tinted = Sprite::create(nodes_test::writeSolidPng("shot_white.png", 20, 20, {255, 255, 255, 255}));
    tinted->setPosition(300, 400);
    // The tint multiplies the picture's colour, so white turns into pure blue.
    tinted->setColor(Color3B(0, 0, 255));
    scene->addChild(tinted);

    const std::string path = nodes_test::tempDir() + "demo_shot.png";
    ASSERT_TRUE(sdl::writeSceneScreenshot(Size(240, 400), path));
    const Pixels px = readPng(path);
    ASSERT_EQ(px.w, 240);
    ASSERT_EQ(px.h, 400);
    expectColour(px, 10, 10, 255, 0, 0, "red half (top)");
    expectColour(px, 110, 390, 255, 0, 0, "red half (bottom)");
    expectColour(px, 130, 10, 0, 0, 0, "black background");
    expectColour(px, 180, 100, 0, 255, 0, "picture centre");         // design (360, 600)
    expectColour(px, 180, 88, 0, 0, 0, "above the picture");         // design (360, 624)
    expectColour(px, 200, 380, 128, 128, 128, "faded rectangle", 4); // design (400, 40)
    // Row 290 is design y = 220, just above the rectangle's top edge at 200.
    expectColour(px, 200, 290, 0, 0, 0, "above the faded rectangle");
    expectColour(px, 150, 200, 0, 0, 255, "tinted picture"); // design (300, 400)
}

TEST_F(NodesRenderTest, ScreenshotOfPanelsBarsAndFadedTextHasTheExpectedPixels)
{
    // A 30 x 30 panel picture: a 10-pixel red border around a green centre, stretched to 200 x 100.
    const std::string panelFile = nodes_test::writePng("shot_panel.png", 30, 30, [](int x, int y) {
        const bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
        return border ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 255, 0, 255};
    });
    // The rectangle marks the middle part, pixels 10..19 each way, which matches the green centre
    // painted above.
    RefPtr<Scale9Sprite> panel = Scale9Sprite::create(panelFile, Rect(10, 10, 10, 10));
    ASSERT_TRUE(panel);
    panel->setPreferredSize(Size(200, 100));
    panel->setPosition(120, 700); // 20..220 x 650..750
    scene->addChild(panel);

    // A 100 x 20 yellow bar, half full: drawn from its left end only.
    RefPtr<ProgressTimer> bar =
        ProgressTimer::create(Sprite::create(nodes_test::writeSolidPng("shot_fill.png", 100, 20, {255, 255, 0, 255})));
    ASSERT_TRUE(bar);
    // Half of 310..410 is filled, up to x = 360. The samples at 355 and 370 sit on either side of
    // that edge without touching it.
    bar->setPercentage(50);
    bar->setPosition(360, 500); // 310..410 x 490..510
    scene->addChild(bar);

    // White text at half opacity over black.
    RefPtr<Label> label = Label::createWithSystemFont("MMMM", "Helvetica", 60);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(20, 200);
    label->setOpacity(128);
    scene->addChild(label);

    const std::string path = nodes_test::tempDir() + "panel_shot.png";
    ASSERT_TRUE(sdl::writeSceneScreenshot(Size(480, 800), path));
    const Pixels px = readPng(path);
    // Panel: corners and edges keep 10 units of border, the centre stretches.
    expectColour(px, 25, 800 - 745, 255, 0, 0, "panel corner");
    expectColour(px, 120, 800 - 745, 255, 0, 0, "panel top edge, stretched along");
    expectColour(px, 25, 800 - 700, 255, 0, 0, "panel left edge, stretched down");
    // 15 units in from the panel's left edge. Had the picture been stretched as a whole, the
    // border would be about 67 units wide and this point red.
    expectColour(px, 35, 800 - 700, 0, 255, 0, "panel centre near the left edge");
    expectColour(px, 120, 800 - 700, 0, 255, 0, "panel centre");
    expectColour(px, 15, 800 - 700, 0, 0, 0, "left of the panel");
    // Bar: the left half drawn, the right half not.
    expectColour(px, 330, 800 - 500, 255, 255, 0, "filled part of the bar");
    expectColour(px, 355, 800 - 500, 255, 255, 0, "just before the middle of the bar");
    expectColour(px, 370, 800 - 500, 0, 0, 0, "empty part of the bar");
    // Faded text: lit pixels, none brighter than half.
    int lit = 0, brightest = 0;
    // With its anchor at the bottom left, the label rises from design y = 200, so its rows run
    // from 600 minus its height up to 599.
    const int top = 800 - 200 - int(label->getContentSize().height);
    for (int y = top; y < 800 - 200; ++y)
        for (int x = 20; x < 20 + int(label->getContentSize().width); ++x) {
            const int r = px.at(x, y).r;
            brightest = std::max(brightest, r);
            // The threshold leaves out faint pixels at the edges of the letters, so the count
            // stands for solid strokes.
            lit += r > 60 ? 1 : 0;
        }
    EXPECT_GT(lit, 200);
    // Letter interiors are fully covered, so the brightest pixel shows the opacity itself: about
    // 128, where ignored opacity would give 255.
    EXPECT_NEAR(brightest, 128, 4);
}

TEST_F(NodesRenderTest, RotatedAndScaledPicturesFollowTheirTransform)
{
    RefPtr<Sprite> bar = Sprite::create(nodes_test::writeSolidPng("shot_bar.png", 100, 20, {255, 255, 0, 255}));
    bar->setPosition(240, 400);
    bar->setRotation(90); // now 20 wide and 100 tall
    // 20 doubled to 40 and then turned makes the bar 40 wide and 100 tall: 220..260 by 350..450.
    // The sample at column 255 would miss it without the scale.
    bar->setScaleY(2);    // before rotation: 40 thick
    scene->addChild(bar);
    const std::string path = nodes_test::tempDir() + "rotated_shot.png";
    ASSERT_TRUE(sdl::writeSceneScreenshot(Size(480, 800), path));
    const Pixels px = readPng(path);
    expectColour(px, 240, 400 - 45, 255, 255, 0, "inside, up the rotated bar");
    expectColour(px, 255, 400, 255, 255, 0, "inside, across the thickness");
    expectColour(px, 290, 400, 0, 0, 0, "where the unrotated bar would be");
    expectColour(px, 240, 400 - 60, 0, 0, 0, "past the bar's end");
}

TEST_F(NodesRenderTest, LabelsAndClippedScrollViewsDraw)
{
    RefPtr<Label> label = Label::createWithSystemFont("MMMM", "Helvetica", 60);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(20, 700);
    scene->addChild(label);
    RefPtr<ScrollView> view = ScrollView::create(Size(100, 100));
    view->setPosition(300, 100);
    // The layer is 300 units a side in a view of 100, so the black points above and to the right
    // of the view are black because of clipping, not because the layer ends there.
    view->getInnerContainer()->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 300, 300));
    view->setContentOffset(Vec2(-100, -100));
    scene->addChild(view);
    const std::string path = nodes_test::tempDir() + "label_shot.png";
    ASSERT_TRUE(sdl::writeSceneScreenshot(Size(480, 800), path));
    const Pixels px = readPng(path);
    int bright = 0;
    // The label's bottom is at design y = 700, so it fills the rows just above row 100.
    for (int y = 800 - 700 - int(label->getContentSize().height); y < 100; ++y)
        for (int x = 20; x < 20 + int(label->getContentSize().width); ++x)
            if (px.at(x, y).r > 200)
                ++bright;
    EXPECT_GT(bright, 200); // white text
    expectColour(px, 350, 800 - 150, 0, 0, 255, "inside the view");
    expectColour(px, 295, 800 - 150, 0, 0, 0, "left of the view (container continues there)");
    expectColour(px, 350, 800 - 205, 0, 0, 0, "above the view");
    expectColour(px, 405, 800 - 150, 0, 0, 0, "right of the view");
}

TEST_F(NodesRenderTest, RendererReuploadsATextureWhenItsPixelsChange)
{
    SoftwareTarget target(48, 80);
    SDL_Surface* surface = target.surface;
    SDL_Renderer* r = target.renderer;
    ASSERT_TRUE(r);
    RefPtr<Texture> t = Texture::createFromPixels(1, 1, {255, 0, 0, 255}, "one pixel");
    DrawList list;
    // A single pixel stretched over the whole design area. The target has the same 3 : 5 shape, so
    // there are no bars and the centre (24, 40) shows the texture's colour.
    list.addQuad(t, Rect(0, 0, 1, 1), Affine::identity(), Rect(0, 0, 480, 800), Color4B(255, 255, 255, 255));
    {
        // One renderer serves all the draws, because the uploads it keeps between them are what is
        // being tested.
        sdl::DrawListRenderer drawer(r);
        drawer.render(list, Size(480, 800));
        expectColour(surfacePixels(surface), 24, 40, 255, 0, 0, "first upload");
        // The list isn't rebuilt: it refers to the same texture object, so the renderer has to
        // notice by itself that the pixels changed.
        t->replacePixels(1, 1, {0, 255, 0, 255});
        drawer.render(list, Size(480, 800));
        expectColour(surfacePixels(surface), 24, 40, 0, 255, 0, "after a new version");
        // Both pixels are blue because the quad still takes its source from the first one only.
        // The different width means the old upload can't just be refilled.
        t->replacePixels(2, 1, {0, 0, 255, 255, 0, 0, 255, 255}); // a new size as well
        drawer.render(list, Size(480, 800));
        expectColour(surfacePixels(surface), 24, 40, 0, 0, 255, "after a new size");
        drawer.dropTextures();
        // With the uploads gone, this draw has to make a new one from the pixels the texture still
        // holds.
        drawer.render(list, Size(480, 800));
        expectColour(surfacePixels(surface), 24, 40, 0, 0, 255, "after dropping the uploads");
    }
}

TEST_F(NodesRenderTest, UploadsNoFrameUsesAreFreed)
{
    SoftwareTarget target(8, 8);
    SDL_Renderer* r = target.renderer;
    ASSERT_TRUE(r);
    RefPtr<Texture> gone = Texture::createFromPixels(1, 1, {255, 0, 0, 255}, "old screen");
    RefPtr<Texture> kept = Texture::createFromPixels(1, 1, {0, 255, 0, 255}, "still shown");
    DrawList both, one;
    both.addQuad(gone, Rect(0, 0, 1, 1), Affine::identity(), Rect(0, 0, 4, 4), Color4B());
    both.addQuad(kept, Rect(0, 0, 1, 1), Affine::identity(), Rect(4, 4, 4, 4), Color4B());
    one.addQuad(kept, Rect(0, 0, 1, 1), Affine::identity(), Rect(4, 4, 4, 4), Color4B());
    {
        sdl::DrawListRenderer drawer(r);
        drawer.render(both, Size(8, 8));
        EXPECT_EQ(drawer.uploadedCount(), 2u);
        // The first texture is now absent from 100 frames in a row, which must not yet cost it its
        // upload; after another 1000 it must be gone. The texture still drawn keeps its upload
        // throughout.
        for (int i = 0; i < 100; ++i)
            drawer.render(one, Size(8, 8));
        EXPECT_EQ(drawer.uploadedCount(), 2u); // a short pause keeps the upload
        for (int i = 0; i < 1000; ++i)
            drawer.render(one, Size(8, 8));
        EXPECT_EQ(drawer.uploadedCount(), 1u);
        drawer.dropTextures();
        EXPECT_EQ(drawer.uploadedCount(), 0u);
    }
}

TEST_F(NodesRenderTest, CopiesAtSizesNoLongerDrawnAreKeptOnlyUpToABudget)
{
    SoftwareTarget target(200, 100);
    SDL_Renderer* r = target.renderer;
    ASSERT_TRUE(r);
    RefPtr<Texture> turning = Texture::createFromPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200), "turning");
    RefPtr<Texture> still = Texture::createFromPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 90), "still");
    // Declared after the target, so it is destroyed before the SDL renderer it draws with.
    sdl::DrawListRenderer drawer(r);
    // A picture drawn at a new width every frame (each copy 40-80 KB), beside one that stays.
    for (int w = 100; w < 200; ++w) {
        DrawList list;
        // A copy at the drawn size takes w * 100 * 4 bytes: 40,000 at width 100 and 79,600 at 199.
        // Keeping all 100 would come to nearly 6 MB.
        list.addQuad(turning, Rect(0, 0, 8, 8), Affine::identity(), Rect(0, 0, float(w), 100), Color4B());
        list.addQuad(still, Rect(0, 0, 8, 8), Affine::identity(), Rect(0, 0, 16, 16), Color4B());
        drawer.render(list, Size(200, 100));
    }
    // The two are the turning picture at width 199 and the still one at 16 x 16. The upper limit
    // then leaves room for at most seven older copies.
    EXPECT_GE(drawer.uploadedCount(), 2u); // what the last frame drew
    EXPECT_LE(drawer.uploadedCount(), 9u); // and a few hundred KB of the sizes before, not all 100
    DrawList last;
    last.addQuad(still, Rect(0, 0, 8, 8), Affine::identity(), Rect(0, 0, 16, 16), Color4B());
    drawer.render(last, Size(200, 100));
    // Counted after one frame without the turning picture, so anything that frame itself discards
    // is not taken for a later loss.
    const std::size_t kept = drawer.uploadedCount();
    for (int i = 0; i < 10; ++i)
        drawer.render(last, Size(200, 100));
    EXPECT_EQ(drawer.uploadedCount(), kept); // within the budget, a while unused is no reason to go
}

TEST_F(NodesRenderTest, NestedClipsIntersect)
{
    SoftwareTarget target(100, 100);
    SDL_Surface* surface = target.surface;
    SDL_Renderer* r = target.renderer;
    ASSERT_TRUE(r);
    DrawList list;
    list.pushClip(Rect(0, 0, 60, 60));
    // Overlaps the first clip only in 40..60 each way, so the white rectangle, which covers
    // everything, may show only there.
    list.pushClip(Rect(40, 40, 60, 60));
    list.addRect(Affine::identity(), Rect(0, 0, 100, 100), Color4B(255, 255, 255, 255));
    list.popClip();
    // Lies inside the outer clip but outside the inner one, so it appears only if the pop brings
    // the outer clip back.
    list.addRect(Affine::identity(), Rect(0, 0, 10, 10), Color4B(255, 0, 0, 255));
    list.popClip();
    // Lies outside both clips, so it appears only once none is left.
    list.addRect(Affine::identity(), Rect(90, 90, 10, 10), Color4B(0, 255, 0, 255));
    {
        sdl::DrawListRenderer drawer(r);
        drawer.render(list, Size(100, 100));
    }
    const Pixels px = surfacePixels(surface);
    expectColour(px, 50, 50, 255, 255, 255, "inside both clips");
    expectColour(px, 30, 70, 0, 0, 0, "inside the outer clip only"); // design (30, 30)
    expectColour(px, 70, 30, 0, 0, 0, "inside the inner clip only"); // design (70, 70)
    expectColour(px, 5, 95, 255, 0, 0, "after the inner clip ends");
    expectColour(px, 95, 5, 0, 255, 0, "after every clip ends");
}

TEST_F(NodesRenderTest, ScreenshotFailsCleanlyOnABadPath)
{
    nodes_test::LogCapture log;
    EXPECT_FALSE(sdl::writeSceneScreenshot(Size(48, 80), "/no/such/dir/shot.png"));
    EXPECT_FALSE(sdl::writeSceneScreenshot(Size(48, 80), ""));
    // The path is usable here, leaving the zero width as the only reason to fail.
    EXPECT_FALSE(sdl::writeSceneScreenshot(Size(0, 80), nodes_test::tempDir() + "zero.png"));
    // Each failure logs exactly one line, and nothing else may be logged in between.
    EXPECT_EQ(log.lines.size(), 3u);
}

} // namespace
