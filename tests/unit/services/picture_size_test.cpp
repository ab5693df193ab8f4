// Pictures decoded when first drawn: the size comes from the file's header and must be the size
// the decoder makes; the pixels appear on the first ask and are the same as decoding at once.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "platform/sdl/render/ImageDecoder.h"
#include "platform/sdl/render/PictureLibrary.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

namespace {

namespace fs = std::filesystem;

// Collects the paths below the asset folder in whatever order the file system gives. The extension
// comparison is case-sensitive, so a name ending in ".PNG" is left out.
std::vector<std::string> assetPictures()
{
    std::vector<std::string> found;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(VARNEL_ASSETS)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".png" || ext == ".webp"))
            found.push_back(e.path().string());
    }
    return found;
}

TEST(PictureSize, EveryAssetPictureHeaderGivesTheDecodedSize)
{
    const std::vector<std::string> pictures = assetPictures();
    // Guards against a wrong or nearly empty folder, with which the loop below would pass having
    // checked little or nothing.
    ASSERT_GT(pictures.size(), 100u);
    sdl::ImageDecoder decoder;
    for (const std::string& path : pictures) {
        int w = 0, h = 0;
        ASSERT_TRUE(decoder.readSize(path, &w, &h)) << path;
        eng::RefPtr<eng::Texture> decoded = decoder.decode(path, path);
        ASSERT_TRUE(decoded) << path;
        EXPECT_EQ(w, decoded->width()) << path;
        EXPECT_EQ(h, decoded->height()) << path;
    }
}

// The decoder's own PNG and WebP paths give the pixels SDL_image gives, for every picture the
// game has.
TEST(PictureSize, EveryAssetPictureDecodesAsSdlImageDecodesIt)
{
    // Needed before pictureLibrary() is used below to load the reference pictures.
    ASSERT_TRUE(sdl::ensurePictureLibrary());
    sdl::ImageDecoder decoder;
    for (const std::string& path : assetPictures()) {
        eng::RefPtr<eng::Texture> ours = decoder.decode(path, path);
        ASSERT_TRUE(ours) << path;
        SDL_Surface* loaded = sdl::pictureLibrary()->load(path.c_str());
        ASSERT_TRUE(loaded) << path;
        // On a little-endian machine this packed format lies in memory as red, green, blue, alpha,
        // the byte order the texture's pixels are compared in. The conversion makes a new surface,
        // so the loaded one can be freed straight away.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(rgba) << path;
        ASSERT_EQ(ours->width(), rgba->w) << path;
        ASSERT_EQ(ours->height(), rgba->h) << path;
        bool same = true;
        // Compared row by row because SDL may pad its rows while the texture's are packed. With a
        // width of 3 a row holds 12 bytes; if the pitch were 16, row 1 would start at 12 in ours
        // and at 16 in theirs. The loop stops at the first row that differs.
        for (int y = 0; y < rgba->h && same; ++y)
            same = std::memcmp(ours->pixels().data() + std::size_t(y) * std::size_t(rgba->w) * 4,
                               static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                               std::size_t(rgba->w) * 4) == 0;
        // The result is kept in a flag so that the surface is freed before it is reported, and a
        // differing picture gives one failure, not one per row.
        SDL_FreeSurface(rgba);
        EXPECT_TRUE(same) << path;
    }
}

// Has no expected result: what SDL_image makes of the same file is the reference.
struct DecodeCase {
    const char* name;
    std::string (*bytes)();
};
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// Kinds the game's pictures do not use (they go to SDL_image) and WebP come out as SDL_image
// makes them.
const DecodeCase kOtherKinds[] = {
    {"PalettePng", [] { return vtest::palettePng(); }},
    {"GreyPng", [] { return vtest::greyPng(); }},
    {"SixteenBitPng", [] { return vtest::sixteenBitPng(); }},
    {"MadeWithAColourSpaceChunk", [] { return vtest::pngOfSize(6, 5, 0x20406080); }},
    {"LosslessWebp", [] { return vtest::webpOfSize(5, 3); }},
    {"LossyWebp", [] { return vtest::promoPicture("bg_col.webp"); }},
};

class PictureKindTest : public ::testing::TestWithParam<DecodeCase> {
protected:
    vtest::TempFolder dir{"picture-kind"};
};

TEST_P(PictureKindTest, DecodesAsSdlImageDoes)
{
    const std::string path = dir.write("picture", GetParam().bytes());
    ASSERT_TRUE(sdl::ensurePictureLibrary());
    // The decoder is a temporary, so the texture has to stay valid after the decoder that made it
    // is gone.
    eng::RefPtr<eng::Texture> ours = sdl::ImageDecoder().decode(path, "picture");
    ASSERT_TRUE(ours);
    SDL_Surface* loaded = sdl::pictureLibrary()->load(path.c_str());
    ASSERT_TRUE(loaded);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(rgba);
    ASSERT_EQ(ours->width(), rgba->w);
    ASSERT_EQ(ours->height(), rgba->h);
    // Only width * 4 bytes of each row are copied, which leaves out any padding. The two vectors
    // can then be compared whole, and that also catches a texture holding too many or too few
    // bytes.
    std::vector<std::uint8_t> theirs;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch;
        theirs.insert(theirs.end(), row, row + std::size_t(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(ours->pixels(), theirs);
}

INSTANTIATE_TEST_SUITE_P(Files, PictureKindTest, ::testing::ValuesIn(kOtherKinds),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

struct HeaderCase {
    const char* name;
    std::string (*bytes)();
    // A negative width means that the size is not written in the table and the test takes it from
    // decoding the file.
    int width, height; // 0: no size is read
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

// Width and height differ in each case that states a size, so swapped axes would be noticed. A
// PNG's header ends at byte 33, so PngHeaderOnly still gives 9 by 7. Cut at 20 bytes, the width is
// there but the height is not, and no size may be reported at all.
const HeaderCase kHeaders[] = {
    {"Png", [] { return vtest::pngOfSize(37, 5); }, 37, 5},
    {"LosslessWebp", [] { return vtest::webpOfSize(3, 41); }, 3, 41},
    {"CommittedLossyWebp", [] { return vtest::promoPicture("bg_col.webp"); }, -1, -1},
    {"PngHeaderOnly", [] { return vtest::pngOfSize(9, 7).substr(0, 33); }, 9, 7},
    {"PngCutInsideItsHeader", [] { return vtest::pngOfSize(9, 7).substr(0, 20); }, 0, 0},
    {"TextNamedAsPicture", [] { return std::string("<html>not found</html>"); }, 0, 0},
    {"EmptyFile", [] { return std::string(); }, 0, 0},
};

class PictureHeaderTest : public ::testing::TestWithParam<HeaderCase> {
protected:
    vtest::TempFolder dir{"picture-size"};
};

TEST_P(PictureHeaderTest, ReadsTheSizeOfAWholeHeaderOnly)
{
    const HeaderCase& c = GetParam();
    const std::string path = dir.write("picture", c.bytes());
    sdl::ImageDecoder decoder;
    int w = 0, h = 0;
    const bool read = decoder.readSize(path, &w, &h);
    // Where no size is expected only the return value counts; w and h are not looked at.
    if (c.width == 0) {
        EXPECT_FALSE(read);
        return;
    }
    ASSERT_TRUE(read);
    if (c.width < 0) { // a committed file: its size is what decoding it gives
        // The committed file's size is not repeated here, so replacing that picture does not break
        // the test as long as header and decoder agree.
        eng::RefPtr<eng::Texture> decoded = decoder.decode(path, "picture");
        ASSERT_TRUE(decoded);
        EXPECT_EQ(w, decoded->width());
        EXPECT_EQ(h, decoded->height());
    } else {
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PictureHeaderTest, ::testing::ValuesIn(kHeaders),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST(PictureSize, AMissingFileHasNoSize)
{
    sdl::ImageDecoder decoder;
    int w = 0, h = 0;
    EXPECT_FALSE(decoder.readSize("/nonexistent/picture.png", &w, &h));
    EXPECT_FALSE(decoder.readSize("", &w, &h));
}

// The texture cache is shared by the whole process, so it is emptied before each test to start
// without earlier pictures, and again afterwards, while the temporary folder still exists.
class DeferredPictureTest : public ::testing::Test {
protected:
    void SetUp() override { eng::TextureCache::getInstance()->removeAll(); }
    void TearDown() override { eng::TextureCache::getInstance()->removeAll(); }
    vtest::TempFolder dir{"deferred"};
};

TEST_F(DeferredPictureTest, AnAddedPictureIsDecodedOnItsFirstDrawWithTheSamePixels)
{
    const std::string path = dir.write("blue.png", vtest::pngOfSize(6, 4, 0x1020f0ff));
    eng::Texture* t = eng::TextureCache::getInstance()->addImage(path);
    ASSERT_TRUE(t);
    // Must come before pixels() is called, since asking for the pixels is what starts the
    // decoding. The size is already known by then.
    EXPECT_FALSE(t->decoded());
    EXPECT_EQ(t->size(), eng::Size(6, 4));

    sdl::ImageDecoder decoder;
    eng::RefPtr<eng::Texture> atOnce = decoder.decode(path, path);
    ASSERT_TRUE(atOnce);
    // The first request for the pixels decodes the file here, which the next line confirms.
    EXPECT_EQ(t->pixels(), atOnce->pixels());
    EXPECT_TRUE(t->decoded());
    // Decoding late must not look like a change of content: the version equals that of a texture
    // decoded at once.
    EXPECT_EQ(t->version(), atOnce->version());
}

TEST_F(DeferredPictureTest, APictureThatNoLongerDecodesIsTransparentAtItsHeaderSize)
{
    // Whole when added, cut short before its first draw.
    const std::string whole = vtest::pngOfSize(5, 3, 0xff0000ff);
    const std::string path = dir.write("cut.png", whole);
    eng::Texture* t = eng::TextureCache::getInstance()->addImage(path);
    ASSERT_TRUE(t);
    // Overwrites the same file once its header has been read, so the size is known but decoding
    // will fail.
    dir.write("cut.png", whole.substr(0, whole.size() / 2));
    const std::vector<std::uint8_t>& pixels = t->pixels();
    // 5 * 3 pixels of 4 bytes give 60 bytes, all zero. The buffer keeps the promised size, so code
    // that draws the texture need not treat a failed picture differently.
    ASSERT_EQ(pixels.size(), std::size_t(5 * 3 * 4));
    for (std::uint8_t byte : pixels)
        ASSERT_EQ(byte, 0);
    EXPECT_EQ(t->size(), eng::Size(5, 3));
}

TEST_F(DeferredPictureTest, NewPixelsReplaceAPictureNotYetDecoded)
{
    const std::string path = dir.write("grey.png", vtest::pngOfSize(2, 2, 0x808080ff));
    eng::Texture* t = eng::TextureCache::getInstance()->addImage(path);
    ASSERT_TRUE(t);
    // One pixel of four bytes replaces a 2 by 2 picture that was never read. From here the texture
    // counts as decoded, so asking for its pixels must not bring the file's content back.
    t->replacePixels(1, 1, {1, 2, 3, 4});
    EXPECT_TRUE(t->decoded());
    EXPECT_EQ(t->pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(t->size(), eng::Size(1, 1));
}

TEST_F(DeferredPictureTest, PicturesDecodedTogetherGetEachTheirOwnPixels)
{
    // Several sizes and colours, one listed twice, one cut short after it was added, one
    // already decoded and a null entry.
    const std::uint32_t colours[] = {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0x12345678, 0xffffff80, 0x00000000};
    std::vector<std::string> paths;
    std::vector<const eng::Texture*> listed;
    // Sizes run from 3 by 7 at index 0 to 8 by 2 at index 5 and each has its own colour, so a
    // buffer given to the wrong texture would show.
    for (int i = 0; i < 6; ++i) {
        paths.push_back(dir.write("p" + std::to_string(i) + ".png", vtest::pngOfSize(3 + i, 7 - i, colours[i])));
        listed.push_back(eng::TextureCache::getInstance()->addImage(paths.back()));
        ASSERT_TRUE(listed.back());
    }
    // The extras go after the first six entries, so indexes 0 to 5 still match paths in the checks
    // below.
    listed.push_back(listed[2]);
    listed.push_back(nullptr);
    const std::string whole = vtest::pngOfSize(4, 4, 0xff00ffff);
    const std::string cutPath = dir.write("cut.png", whole);
    const eng::Texture* cut = eng::TextureCache::getInstance()->addImage(cutPath);
    ASSERT_TRUE(cut);
    dir.write("cut.png", whole.substr(0, whole.size() / 2));
    listed.push_back(cut);
    const eng::Texture* early = listed[4];
    // Asking for the pixels decodes this texture ahead of the others. They are copied by value, so
    // the later comparison is with the earlier state and not with the texture itself.
    const std::vector<std::uint8_t> earlyPixels = early->pixels(); // decoded before

    eng::TextureCache::decodeTogether(listed);

    sdl::ImageDecoder decoder;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(listed[i]->decoded()) << i;
        // Each file is decoded again on its own as the reference for what decoding together must
        // produce.
        eng::RefPtr<eng::Texture> alone = decoder.decode(paths[i], paths[i]);
        ASSERT_TRUE(alone);
        EXPECT_EQ(listed[i]->pixels(), alone->pixels()) << i;
        EXPECT_EQ(listed[i]->size(), eng::Size(float(3 + i), float(7 - i))) << i;
    }
    EXPECT_EQ(early->pixels(), earlyPixels);
    // A picture that fails counts as decoded too, with 4 * 4 * 4 = 64 zero bytes, and does not
    // stop the others in the list.
    ASSERT_TRUE(cut->decoded());
    EXPECT_EQ(cut->pixels(), std::vector<std::uint8_t>(4 * 4 * 4, 0));
}

TEST_F(DeferredPictureTest, ALonePictureIsDecodedTooWithItsPixels)
{
    const std::string path = dir.write("one.png", vtest::pngOfSize(2, 3, 0x445566ff));
    const eng::Texture* t = eng::TextureCache::getInstance()->addImage(path);
    ASSERT_TRUE(t);
    // Two entries but a single texture, so there is just one picture to decode and the repeat must
    // do no harm.
    eng::TextureCache::decodeTogether({t, t});
    EXPECT_TRUE(t->decoded());
    EXPECT_EQ(t->pixels(), sdl::ImageDecoder().decode(path, path)->pixels());
}

} // namespace
