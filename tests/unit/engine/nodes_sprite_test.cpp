// Sprites and the texture cache: picture sizes, missing pictures, sharing, drawing.
#include <fstream>

#include "engine/nodes/Sprite.h"
#include "nodes_test_support.h"
#include "record_support.h"

using namespace eng;
using nodes_test::LogCapture;

namespace {

// Each test starts with an empty running scene; draw() collects its draw list without needing a
// renderer.
class NodesSpriteTest : public nodes_test::SceneTest {};

// The sides differ, so a swapped width and height would show.
TEST_F(NodesSpriteTest, ContentSizeIsThePicturePixelSizeAndAnchorIsCentre)
{
    const std::string path = nodes_test::writeSolidPng("sprite_7x5.png", 7, 5, {200, 10, 10, 255});
    RefPtr<Sprite> s = Sprite::create(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(7, 5));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_TRUE(s->getTexture());
    EXPECT_EQ(s->getTexture()->width(), 7);
    EXPECT_EQ(s->getTexture()->height(), 5);
    recordtest::RecordedValues record;
    // The recorder stands in for a record file: the sprite must write the path it was created
    // from, unchanged.
    s->describe(record);
    EXPECT_EQ(record["file"].asString(), path);
}

TEST_F(NodesSpriteTest, WithoutAPictureDecoderSpritesAreEmptyAndOneLineSaysWhy)
{
    const std::string path = nodes_test::writeSolidPng("sprite_undecoded.png", 4, 4, {1, 2, 3, 255});
    TextureCache* cache = TextureCache::getInstance();
    // The cache is shared by the whole program, so the decoder has to be put back below or later
    // tests would load no pictures.
    cache->setPictureDecoder(nullptr);
    {
        LogCapture log;
        RefPtr<Sprite> s = Sprite::create(path);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        EXPECT_FALSE(TextureCache::isDecodablePicture(path));
        // Two calls needed the decoder, create and isDecodablePicture, yet the reason is logged
        // once.
        EXPECT_EQ(log.countContaining("no picture decoder"), 1u);
    }
    cache->setPictureDecoder(std::make_unique<sdl::ImageDecoder>());
    // The same path loads now, so the earlier failure was not remembered against it.
    EXPECT_EQ(Sprite::create(path)->getContentSize(), Size(4, 4));
}

// Channel c of pixel (x, y) is byte (y * 3 + x) * 4 + c, so 5 * 4 + 3 is the alpha of (2, 1).
// Premultiplied pixels would hold about 128 in that pixel's blue.
TEST_F(NodesSpriteTest, PixelsAreStraightRgbaTopRowFirst)
{
    // Top row red, the rest blue, with a half-transparent pixel at the bottom right.
    const std::string path = nodes_test::writePng("sprite_rows.png", 3, 2, [](int x, int y) {
        if (y == 0)
            return SDL_Color{255, 0, 0, 255};
        return x == 2 ? SDL_Color{0, 0, 255, 128} : SDL_Color{0, 0, 255, 255};
    });
    Texture* t = TextureCache::getInstance()->addImage(path);
    ASSERT_TRUE(t);
    const auto& px = t->pixels();
    ASSERT_EQ(px.size(), 3u * 2u * 4u);
    EXPECT_EQ(px[0], 255); // top-left red
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(px[3 * 4 + 2], 255); // second row blue
    EXPECT_EQ(px[5 * 4 + 2], 255); // not premultiplied: blue stays 255 at half alpha
    EXPECT_EQ(px[5 * 4 + 3], 128);
}

// A missing picture still gives a sprite, not null, so callers can place it as usual. The second
// create of the same path adds no second log line.
TEST_F(NodesSpriteTest, MissingPictureGivesEmptySpriteAndOneLogLine)
{
    LogCapture log;
    RefPtr<Sprite> a = Sprite::create("no/such/picture_nodes.png");
    RefPtr<Sprite> b = Sprite::create("no/such/picture_nodes.png");
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a->getContentSize(), Size(0, 0));
    EXPECT_EQ(a->getTexture(), nullptr);
    EXPECT_EQ(log.countContaining("no/such/picture_nodes.png"), 1u);
    recordtest::RecordedValues record;
    a->describe(record);
    EXPECT_EQ(record["file"].asString(), "no/such/picture_nodes.png");
    // An empty sprite draws nothing.
    scene->addChild(a);
    // With no texture there is no quad at all, not even one of zero size.
    EXPECT_EQ(draw().size(), 0u);
}

TEST_F(NodesSpriteTest, UndecodableFileGivesEmptySpriteAndIsNotAPicture)
{
    const std::string path = nodes_test::tempDir() + "not_a_picture.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // sprite reads it.
    std::ofstream(path) << "this is text, not a PNG";
    LogCapture log;
    RefPtr<Sprite> s = Sprite::create(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    // Counted before the isDecodablePicture calls, so only the line from create is measured.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(TextureCache::isDecodablePicture(path));
    EXPECT_FALSE(TextureCache::isDecodablePicture(nodes_test::tempDir() + "missing.png"));
    EXPECT_FALSE(TextureCache::isDecodablePicture(""));
}

TEST_F(NodesSpriteTest, DecodablePictureCheckDoesNotCache)
{
    const std::string path = nodes_test::writeSolidPng("decodable.png", 2, 2, {1, 2, 3, 255});
    EXPECT_TRUE(TextureCache::isDecodablePicture(path));
    // getTextureForKey only looks up; null means the check decoded the picture without storing it.
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(path), nullptr);
}

TEST_F(NodesSpriteTest, WebpPicturesLoad)
{
    const std::string path = std::string(VARNEL_TEST_DATA) + "/engine/nodes_pixels.webp";
    EXPECT_TRUE(TextureCache::isDecodablePicture(path));
    RefPtr<Sprite> s = Sprite::create(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(6, 4));
    const auto& px = s->getTexture()->pixels();
    // Red is still 255 in a pixel of alpha 128, so WebP pixels are straight too, like those from a
    // PNG.
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[3], 128);
    EXPECT_EQ(px[4 * 4 + 1], 200); // an opaque green pixel of the first row
}

TEST_F(NodesSpriteTest, OneTexturePerPathSharedBySprites)
{
    const std::string path = nodes_test::writeSolidPng("shared.png", 4, 4, {0, 255, 0, 255});
    RefPtr<Sprite> a = Sprite::create(path);
    RefPtr<Sprite> b = Sprite::create(path);
    ASSERT_TRUE(a && b);
    // Pointers are compared, so an equal second copy of the picture would fail.
    EXPECT_EQ(a->getTexture(), b->getTexture());
    RefPtr<Sprite> c = Sprite::createWithTexture(a->getTexture());
    EXPECT_EQ(c->getTexture(), a->getTexture());
    EXPECT_EQ(c->getContentSize(), Size(4, 4));
    // The texture outlives the cache entry while a sprite holds it.
    Texture* t = a->getTexture();
    // This drops the cache's own reference. The plain pointer t stays valid only because the
    // sprites still hold the texture.
    TextureCache::getInstance()->removeAll();
    EXPECT_EQ(c->getTexture(), t);
    EXPECT_EQ(t->width(), 4);
}

TEST_F(NodesSpriteTest, DrawsOneQuadWithDisplayedColourAndOpacity)
{
    const std::string path = nodes_test::writeSolidPng("tinted.png", 10, 6, {255, 255, 255, 255});
    RefPtr<Layer> layer = Layer::create(); // cascades
    RefPtr<Sprite> s = Sprite::create(path);
    s->setPosition(100, 50);
    s->setColor(Color3B(255, 128, 0));
    s->setOpacity(200);
    layer->setOpacity(128);
    layer->addChild(s);
    scene->addChild(layer);
    DrawList list = draw();
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& q = list.items()[0];
    EXPECT_EQ(q.kind, DrawItem::Kind::Quad);
    EXPECT_EQ(q.texture, s->getTexture());
    EXPECT_EQ(q.source, Rect(0, 0, 10, 6));
    EXPECT_EQ(q.color.r, 255);
    EXPECT_EQ(q.color.g, 128);
    EXPECT_EQ(q.color.b, 0);
    // The layer's opacity multiplies the sprite's: 200 * 128 / 255 is about 100. The tolerance of
    // 1 allows either rounding.
    EXPECT_NEAR(q.color.a, 200 * 128 / 255, 1);
    // The anchor is the centre, so a 10 x 6 picture at (100, 50) covers 95..105 x 47..53.
    EXPECT_EQ(nodes_test::cornersBounds(q), Rect(95, 47, 10, 6));
    EXPECT_EQ(q.corners[0], Vec2(95, 47)); // bottom-left first
}

// Corner 0 belongs to the picture's bottom-left and corner 1 to its bottom-right. Flipping swaps
// their x, 0 and 10, while the sprite keeps covering the same area.
TEST_F(NodesSpriteTest, FlippedSpriteMirrorsItsCorners)
{
    const std::string path = nodes_test::writeSolidPng("flip.png", 10, 6, {255, 255, 255, 255});
    RefPtr<Sprite> s = Sprite::create(path);
    s->setAnchorPoint(Vec2(0, 0));
    s->setFlippedX(true);
    scene->addChild(s);
    DrawList list = draw();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].corners[0], Vec2(10, 0)); // the picture's left edge is drawn on the right
    EXPECT_EQ(list.items()[0].corners[1], Vec2(0, 0));
}

TEST_F(NodesSpriteTest, SetTextureResetsContentSize)
{
    const std::string small = nodes_test::writeSolidPng("small.png", 2, 3, {255, 255, 255, 255});
    const std::string big = nodes_test::writeSolidPng("big.png", 20, 30, {255, 255, 255, 255});
    RefPtr<Sprite> s = Sprite::create(small);
    s->setTexture(TextureCache::getInstance()->addImage(big));
    EXPECT_EQ(s->getContentSize(), Size(20, 30));
    // Taking the texture away also clears the size, so no stale 20 x 30 box is left behind.
    s->setTexture(nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
}

} // namespace
