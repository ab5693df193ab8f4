// The window's renderer gives up a picture's pixels once its textures hold them: what it draws
// stays the same pixels as a renderer that keeps them, at the first size and at a later one (the
// file decoded again), and a picture needed again keeps its pixels from then on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "platform/sdl/render/DrawListRenderer.h"
#include "platform/sdl/render/ImageDecoder.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

namespace {

using eng::Affine;
using eng::Color4B;
using eng::Rect;
using eng::Size;

// A picture with a different colour in every pixel, so that any resampling difference shows.
std::string gradientPng(int w, int h)
{
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(x * 37);
            p[1] = std::uint8_t(y * 53);
            p[2] = std::uint8_t((x + y) * 11);
            p[3] = std::uint8_t(128 + (x * y) % 128);
        }
    return vtest::pngOfFormat(w, h, PNG_FORMAT_RGBA, rgba.data());
}

// Renders the list into a fresh w x h software target; its pixels.
std::vector<std::uint8_t> renderedPixels(const eng::DrawList& list, Size design, int w, int h, bool releases)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::vector<std::uint8_t> out;
    if (!renderer)
        return out;
    {
        sdl::DrawListRenderer drawer(renderer);
        drawer.setReleasesPictures(releases);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        drawer.render(list, design);
        SDL_RenderPresent(renderer);
        out.resize(std::size_t(w) * std::size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            std::memcpy(&out[std::size_t(y) * std::size_t(w) * 4],
                        static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, std::size_t(w) * 4);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

class ReleasedPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cache->removeAll();
        cache->setPictureDecoder(std::make_unique<sdl::ImageDecoder>());
    }
    void TearDown() override { cache->removeAll(); }
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    vtest::TempFolder dir{"released-pictures"};
};

TEST_F(ReleasedPicturesTest, DrawsTheSamePixelsAsARendererThatKeepsThemAtEverySize)
{
    eng::Texture* picture = cache->addImage(dir.write("gradient.png", gradientPng(7, 5)));
    ASSERT_TRUE(picture);
    eng::DrawList list;
    // Stretched (drawn from a scaled copy) and a part at its own size (from its own texture).
    list.addQuad(picture, Rect(0, 0, 7, 5), Affine::identity(), Rect(0, 0, 40, 30), Color4B());
    list.addQuad(picture, Rect(1, 1, 4, 3), Affine::identity(), Rect(40, 30, 4, 3), Color4B(255, 200, 100, 180));

    struct Case {
        int w, h;
    };
    for (const Case c : {Case{60, 40}, Case{90, 60}, Case{61, 47}}) {
        const std::vector<std::uint8_t> kept = renderedPixels(list, Size(60, 40), c.w, c.h, false);
        ASSERT_FALSE(kept.empty());
        EXPECT_TRUE(picture->decoded()) << c.w; // an off-screen render keeps the pixels
        const std::vector<std::uint8_t> released = renderedPixels(list, Size(60, 40), c.w, c.h, true);
        EXPECT_EQ(released, kept) << c.w << "x" << c.h;
    }
}

TEST_F(ReleasedPicturesTest, APictureGivesUpItsPixelsOnceAndKeepsThemWhenNeededAgain)
{
    const std::string file = dir.write("gradient.png", gradientPng(6, 4));
    eng::Texture* picture = cache->addImage(file);
    ASSERT_TRUE(picture);
    const std::vector<std::uint8_t> original = picture->pixels();
    eng::DrawList list;
    list.addQuad(picture, Rect(0, 0, 6, 4), Affine::identity(), Rect(0, 0, 30, 20), Color4B());

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    {
        sdl::DrawListRenderer drawer(renderer);
        drawer.setReleasesPictures(true);
        drawer.render(list, Size(30, 20));
        EXPECT_FALSE(picture->decoded());      // its scaled copy holds it now
        EXPECT_EQ(drawer.uploadedCount(), 1u); // the copy only: no texture at its own size
        drawer.render(list, Size(30, 20));
        EXPECT_FALSE(picture->decoded()); // drawn again from the copy, not decoded again
        drawer.dropTextures();
        drawer.render(list, Size(30, 20)); // needed again: decoded from the file
        EXPECT_TRUE(picture->decoded());
        EXPECT_EQ(picture->pixels(), original);
        drawer.dropTextures();
        drawer.render(list, Size(30, 20));
        EXPECT_TRUE(picture->decoded()); // kept from then on
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(ReleasedPicturesTest, MadePicturesAndFailedOnesKeepTheirPixels)
{
    eng::RefPtr<eng::Texture> made = eng::Texture::createFromPixels(2, 2, vtest::filledRgba(2, 2, 0x11223344u), "made");
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->releasePixels()); // no file to decode again
    EXPECT_TRUE(made->decoded());
    eng::Texture* broken = cache->addImage(dir.write("broken.png", vtest::pngOfSize(3, 3).substr(0, 60)));
    if (broken) { // its header read: drawn transparent
        EXPECT_EQ(broken->pixels().size(), 3u * 3u * 4u);
        EXPECT_FALSE(broken->releasePixels());
        EXPECT_TRUE(broken->decoded());
    }
    eng::Texture* good = cache->addImage(dir.write("good.png", vtest::pngOfSize(3, 3)));
    ASSERT_TRUE(good);
    EXPECT_FALSE(good->releasePixels()); // not decoded yet: nothing to free
    good->pixels();
    EXPECT_TRUE(good->releasePixels());
    EXPECT_FALSE(good->decoded());
    EXPECT_EQ(good->pixels(), vtest::filledRgba(3, 3, 0x3080c0ff));
    EXPECT_FALSE(good->releasePixels()); // once only
}

} // namespace
