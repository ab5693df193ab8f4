// The eight sound effects: Ogg Vorbis that the mixer decodes, short, normalised without
// clipping, quiet at both ends, and each different from the others.
#include "AssetFiles.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace assets_test;

namespace {

const char* const kSounds[] = {"02", "03", "04", "05", "06", "07", "08", "09"};

// The zero defaults matter: decode only raises the levels and counts it finds here, so each file
// needs a fresh object.
struct Decoded {
    double seconds = 0;
    double peak = 0;         // 0..1 of full scale
    int clipped = 0;         // samples at full scale
    double startLevel = 0;   // largest |sample| in the first 0.2 ms
    double endLevel = 0;     // largest |sample| in the last 2 ms
    double crossingRate = 0; // zero crossings a second: a rough brightness / pitch measure
};

class AssetSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The final 0 keeps a driver already set in the environment. This has to come before
        // SDL_Init, which picks the driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        opened_ = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite()
    {
        // opened_ is also false when SDL started but the mixer did not open, so SDL_Quit stands
        // outside the condition.
        if (opened_)
            Mix_CloseAudio();
        SDL_Quit();
    }

    // Needs the open mixer, because Mix_LoadWAV converts the file to the mixer's output format.
    // The measurements count only if the result is true, as the samples are read as 16 bit before
    // the format is checked.
    static bool decode(const std::string& rel, Decoded* out)
    {
        Mix_Chunk* chunk = Mix_LoadWAV(assetPath(rel).c_str());
        if (!chunk)
            return false;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        size_t count = chunk->alen / sizeof(Sint16);
        out->seconds = double(count) / channels / freq;
        // Samples of the channels are interleaved, so whole frames are multiplied by the channel
        // count. At 44100 Hz in stereo, head is 8 x 2 = 16 samples and tail is 88 x 2 = 176.
        size_t head = size_t(0.0002 * freq) * channels, tail = size_t(0.002 * freq) * channels;
        int crossings = 0;
        for (size_t i = 0; i < count; ++i) {
            int v = samples[i];
            out->peak = std::max(out->peak, std::abs(v) / 32768.0);
            if (v >= 32767 || v <= -32768)
                ++out->clipped;
            if (i < head)
                out->startLevel = std::max(out->startLevel, std::abs(v) / 32768.0);
            // Written as a sum because count - tail would wrap round for a clip shorter than the
            // tail; such a clip counts as tail throughout.
            if (i + tail >= count)
                out->endLevel = std::max(out->endLevel, std::abs(v) / 32768.0);
            // Compares with the previous sample of the same channel, not with its neighbour in the
            // other one. The first frame has no predecessor and is skipped.
            if (i >= size_t(channels) && (samples[i - channels] < 0) != (v < 0))
                ++crossings;
        }
        out->crossingRate = crossings / channels / std::max(out->seconds, 1e-6);
        Mix_FreeChunk(chunk);
        return format == AUDIO_S16SYS;
    }

    static bool opened_;
};
bool AssetSounds::opened_ = false;

} // namespace

TEST_F(AssetSounds, EachFileIsAnOggVorbisStream)
{
    for (const char* name : kSounds) {
        std::string rel = std::string("sound/") + name + ".ogg";
        SCOPED_TRACE(rel);
        std::string bytes = readFile(rel);
        ASSERT_GT(bytes.size(), 64u);
        // An Ogg page header with a single segment takes 27 + 1 bytes, which puts the first packet
        // at byte 28.
        EXPECT_EQ(bytes.compare(0, 4, "OggS"), 0);
        // the first packet of the stream is the Vorbis identification header
        EXPECT_EQ(bytes.find("\x01vorbis"), 28u);
    }
}

TEST_F(AssetSounds, DecodeShortNormalisedAndWithoutClicks)
{
    ASSERT_TRUE(opened_) << SDL_GetError();
    for (const char* name : kSounds) {
        std::string rel = std::string("sound/") + name + ".ogg";
        SCOPED_TRACE(rel);
        Decoded d;
        ASSERT_TRUE(decode(rel, &d)) << Mix_GetError();
        bool fanfare = std::string(name) == "08";
        EXPECT_GT(d.seconds, 0.03);
        EXPECT_LT(d.seconds, fanfare ? 2.5 : 1.0);
        if (fanfare) {
            EXPECT_GT(d.seconds, 1.0);
        }
        // -3 dB is a peak of about 0.71 of full scale. A silent file gives minus infinity and
        // fails here.
        EXPECT_GT(20 * std::log10(d.peak), -3.0) << "normalised near full scale";
        EXPECT_EQ(d.clipped, 0);
        EXPECT_LT(d.startLevel, 0.1) << "fades in (no click at the start)";
        EXPECT_LT(d.endLevel, 0.05) << "fades out (no click at the end)";
    }
}

// Every pair differs clearly in length or in brightness, so no two effects sound alike.
TEST_F(AssetSounds, EveryEffectSoundsDifferent)
{
    ASSERT_TRUE(opened_) << SDL_GetError();
    std::vector<Decoded> all;
    for (const char* name : kSounds) {
        Decoded d;
        ASSERT_TRUE(decode(std::string("sound/") + name + ".ogg", &d));
        all.push_back(d);
    }
    // The difference is measured against the larger value: 0.50 s and 0.44 s are apart (0.06 >
    // 0.05), 0.50 s and 0.46 s are not.
    auto apart = [](double a, double b) { return std::abs(a - b) > 0.1 * std::max(a, b); };
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_TRUE(apart(all[i].seconds, all[j].seconds) || apart(all[i].crossingRate, all[j].crossingRate))
                << kSounds[i] << " and " << kSounds[j] << " are too much alike";
}
