// Checking cached pictures: a file passes only when it decodes whole and is at most the given
// size each way; many files are checked at once on several threads with their answers in order.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FrameLoop.h"
#include "engine/core/Director.h"
#include "engine/render/Texture.h"
#include "platform/sdl/render/ImageDecoder.h"
#include "support/TempFolder.h"
#include "support/TestNames.h"
#include "support/TestPictures.h"

namespace {

// The largest side that still passes: 2048 is accepted and 2049 refused, in either direction.
constexpr int kMaxSide = 2048;

// bytes is a plain function pointer, so its lambdas capture nothing and each file's content is
// made when its test runs, not when the table is initialised.
struct PictureCase {
    const char* name;
    std::string (*bytes)();
    bool passes;
};
// Found by GoogleTest when it reports a parameter, so a failure shows the case's name and not the
// struct's raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// Keeps the leading share of the bytes, rounded down: 0.5 of 101 bytes keeps 50.
std::string cut(std::string bytes, double keep) { return bytes.substr(0, std::size_t(double(bytes.size()) * keep)); }

// The CRC-32 that PNG chunks carry, computed bit by bit. The caller must keep from + count within
// the string, as nothing here checks it.
std::uint32_t crc32Of(const std::string& bytes, std::size_t from, std::size_t count)
{
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = from; i < from + count; ++i) {
        crc ^= std::uint8_t(bytes[i]);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four bytes in place, highest first: 30000 is 0x7530 and becomes 00 00 75 30. The
// string must already reach at + 3.
void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + std::size_t(k)] = char(v >> (24 - 8 * k));
}

// A small PNG whose header (with a correct checksum) claims another size: a picture that would
// take gigabytes once decoded.
std::string pngClaiming(std::uint32_t width, std::uint32_t height)
{
    std::string b = vtest::pngOfSize(8, 8);
    // In a PNG the 8-byte signature and 4-byte chunk length put the header's type at 12, width at
    // 16 and height at 20. The 4 type bytes and 13 data bytes make the 17 that are summed, and the
    // checksum follows at 29. It must be computed last, after both sizes are in place.
    putBigEndian(b, 16, width);
    putBigEndian(b, 20, height);
    putBigEndian(b, 29, crc32Of(b, 12, 17)); // the header chunk's type and data
    return b;
}

// PngClaimingItsOwnSize rewrites the header with its true size and must pass, which shows that the
// huge claim is refused for its size and not for a bad checksum. The 33 bytes of PngHeaderOnly are
// the signature and the complete header chunk, with no pixels after them.
const PictureCase kCases[] = {
    {"CommittedPng", [] { return vtest::promoPicture("app01.png"); }, true},
    {"CommittedWebp", [] { return vtest::promoPicture("bg_col.webp"); }, true},
    {"PngAtTheLimit", [] { return vtest::pngOfSize(kMaxSide, kMaxSide); }, true},
    {"WebpAtTheLimit", [] { return vtest::webpOfSize(kMaxSide, 1); }, true},
    {"PngOnePixelTooWide", [] { return vtest::pngOfSize(kMaxSide + 1, 16); }, false},
    {"PngOnePixelTooHigh", [] { return vtest::pngOfSize(16, kMaxSide + 1); }, false},
    {"WebpOnePixelTooWide", [] { return vtest::webpOfSize(kMaxSide + 1, 1); }, false},
    {"PngClaimingHugeSize", [] { return pngClaiming(30000, 30000); }, false},
    {"PngClaimingItsOwnSize", [] { return pngClaiming(8, 8); }, true},
    {"PngCutInHalf", [] { return cut(vtest::promoPicture("app02.png"), 0.5); }, false},
    {"PngWithoutItsEnd", [] { return cut(vtest::promoPicture("app02.png"), 0.98); }, false},
    {"WebpCutInHalf", [] { return cut(vtest::promoPicture("app02.webp"), 0.5); }, false},
    {"PngHeaderOnly", [] { return vtest::promoPicture("app03.png").substr(0, 33); }, false},
    {"TextNamedAsPicture", [] { return std::string("<html>not found</html>"); }, false},
    {"EmptyFile", [] { return std::string(); }, false},
    {"FlippedBitsInThePixels",
     [] {
         // Inverts 64 bytes from the middle on. Length and header stay as they were, so only
         // reading the picture's data can reveal the damage.
         std::string b = vtest::promoPicture("app04.png");
         for (std::size_t i = b.size() / 2; i < b.size() / 2 + 64; ++i)
             b[i] = char(~b[i]);
         return b;
     },
     false},
};

class PictureCheckTest : public ::testing::TestWithParam<PictureCase> {
protected:
    vtest::TempFolder dir{"pictures"};
};

TEST_P(PictureCheckTest, PassesOnlyWholePicturesWithinTheSize)
{
    const PictureCase& c = GetParam();
    // The name has no extension, so the kind of picture has to be recognised from its content.
    const std::string path = dir.write("picture", c.bytes());
    sdl::ImageDecoder decoder;
    EXPECT_EQ(decoder.checkPicture(path, kMaxSide), c.passes);
    // The cache's list check must agree with the single check for the same file.
    EXPECT_EQ(eng::TextureCache::checkPictures({path}, kMaxSide), std::vector<bool>{c.passes});
}

INSTANTIATE_TEST_SUITE_P(Files, PictureCheckTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PictureChecks, AMissingFileAndAnEmptyPathFail)
{
    vtest::TempFolder dir("pictures");
    sdl::ImageDecoder decoder;
    EXPECT_FALSE(decoder.checkPicture(dir.file("absent.png"), kMaxSide));
    EXPECT_FALSE(decoder.checkPicture("", kMaxSide));
    EXPECT_EQ(eng::TextureCache::checkPictures({dir.file("absent.png"), ""}, kMaxSide),
              (std::vector<bool>{false, false}));
}

TEST(PictureChecks, ManyFilesAreAnsweredInTheirOrder)
{
    vtest::TempFolder dir("pictures");
    const std::string good = vtest::promoPicture("app05.png"), bad = cut(good, 0.6);
    std::vector<std::string> paths;
    std::vector<bool> expected;
    for (int i = 0; i < 75; ++i) {
        // Files 0, 3, 10 and 11 are among the bad ones, while 1 and 2 are good. The mix would
        // repeat only after 7 * 11 = 77 files, more than the 75 used, so answers that came back
        // shifted would not match.
        const bool passes = i % 7 != 3 && i % 11 != 0;
        paths.push_back(dir.write(std::to_string(i) + ".picture", passes ? good : bad));
        expected.push_back(passes);
    }
    EXPECT_EQ(eng::TextureCache::checkPictures(paths, kMaxSide), expected);
    EXPECT_TRUE(eng::TextureCache::checkPictures({}, kMaxSide).empty());
}

} // namespace

namespace {

TEST(PictureChecks, LaterTheAnswersComeOnTheEngineThreadInALaterFrame)
{
    eng::Director::reset();
    vtest::TempFolder dir("pictures");
    const std::string good = vtest::promoPicture("app06.png");
    const std::vector<std::string> paths = {dir.write("a.png", good), dir.write("b.png", cut(good, 0.5)),
                                            dir.write("c.png", good), dir.file("missing.png")};
    std::optional<std::vector<bool>> answers;
    std::thread::id thread;
    auto* cache = eng::TextureCache::getInstance();
    cache->checkPicturesLater(paths, kMaxSide, [&](const std::vector<bool>& loads) {
        answers = loads;
        thread = std::this_thread::get_id();
    });
    EXPECT_FALSE(answers) << "not inside the call";
    // Waits for the checking to finish but does not deliver, so the next line can show that
    // finished answers are held back until a frame.
    cache->waitForPictureChecks();
    EXPECT_FALSE(answers) << "not on the checking thread";
    testsupport::stepFrames(1);
    ASSERT_TRUE(answers);
    EXPECT_EQ(*answers, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(thread, std::this_thread::get_id());

    // One check after another: each is answered once.
    int calls = 0;
    cache->checkPicturesLater({paths[0]}, kMaxSide, [&](const std::vector<bool>&) { ++calls; });
    cache->checkPicturesLater({paths[1]}, kMaxSide, [&](const std::vector<bool>&) { ++calls; });
    ASSERT_TRUE(testsupport::stepFramesUntil([&] { return calls == 2; }));
    // The wait above stops at the second call; two more frames would bring out an answer delivered
    // twice.
    testsupport::stepFrames(2);
    EXPECT_EQ(calls, 2);
    eng::Director::reset();
}

} // namespace
