// Pictures decoded ahead of their first draw while the window builds its first screen: each
// decoded once, on other threads, with the pixels a draw would have decoded; none once it is off.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "platform/sdl/render/ImageDecoder.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

namespace {

// Decodes through the real decoder and notes on which thread each file was decoded.
class NotingDecoder : public eng::PictureDecoder {
public:
    eng::RefPtr<eng::Texture> decode(const std::string& fullPath, const std::string& name) override
    {
        // Decoding runs before the lock is taken, so several threads can decode at the same time.
        // The note follows the finished decode, so a count reached in waitFor means that many
        // decodes are complete.
        eng::RefPtr<eng::Texture> t = real_.decode(fullPath, name);
        std::lock_guard<std::mutex> lock(mutex_);
        decodes_.push_back({fullPath, std::this_thread::get_id()});
        changed_.notify_all();
        return t;
    }
    bool checkPicture(const std::string& fullPath, int maxSide) override
    {
        return real_.checkPicture(fullPath, maxSide);
    }
    bool readSize(const std::string& fullPath, int* w, int* h) override { return real_.readSize(fullPath, w, h); }
    // The cache's threads call decode at the same time as the test reads the list, which is why
    // the list has a mutex.
    bool checksOnAnyThread() const override { return true; }
    bool decodesOnAnyThread() const override { return true; }
    void threadEnds() override { real_.threadEnds(); }

    struct Decode {
        std::string path;
        std::thread::id thread;
    };
    // Waits (up to two seconds) for that many decodes; all of them so far.
    std::vector<Decode> waitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Returns at once when the count is already reached. On a timeout the shorter list is
        // still returned, so asking for one more than expected checks that no further decode
        // comes, at the price of the full two seconds.
        changed_.wait_for(lock, std::chrono::seconds(2), [&] { return decodes_.size() >= count; });
        // The copy is made while the lock is held, so the caller can walk it while other threads
        // go on adding.
        return decodes_;
    }

private:
    sdl::ImageDecoder real_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Decode> decodes_;
};

class DecodeAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto decoder = std::make_unique<NotingDecoder>();
        // The plain pointer is taken before the move, since the cache then owns the decoder. It
        // may be used until TearDown puts another decoder in.
        noting = decoder.get();
        cache->removeAll();
        cache->setPictureDecoder(std::move(decoder));
    }
    void TearDown() override
    {
        // The cache is one instance shared with other tests, so it must not keep this mode, these
        // pictures or the noting decoder.
        cache->setDecodeAhead(false);
        cache->removeAll();
        cache->setPictureDecoder(std::make_unique<sdl::ImageDecoder>());
    }
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    NotingDecoder* noting = nullptr;
    vtest::TempFolder dir{"decode-ahead"};
};

TEST_F(DecodeAheadTest, PicturesAddedWhileOnAreDecodedOnceOnOtherThreadsWithTheirOwnPixels)
{
    cache->setDecodeAhead(true);
    std::vector<eng::Texture*> added;
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) {
        // Both the width and the third argument change with i, from 2 by 3 up to 7 by 3, so pixels
        // handed to the wrong picture fail the comparison below.
        paths.push_back(dir.write("p" + std::to_string(i) + ".png", vtest::pngOfSize(2 + i, 3, 0x10203000u + i)));
        added.push_back(cache->addImage(paths.back()));
        ASSERT_TRUE(added.back());
    }
    const std::vector<NotingDecoder::Decode> ahead = noting->waitFor(6);
    ASSERT_EQ(ahead.size(), 6u); // before any pixels were asked for
    for (const auto& d : ahead)
        EXPECT_NE(d.thread, std::this_thread::get_id()) << d.path;

    sdl::ImageDecoder plain;
    for (int i = 0; i < 6; ++i) {
        // decoded() stays false although the decode has already run: it tells whether this texture
        // has taken its pixels, which the pixels() call on the next line does.
        EXPECT_FALSE(added[i]->decoded()); // the pixels are taken when first asked for
        EXPECT_EQ(added[i]->pixels(), plain.decode(paths[i], paths[i])->pixels()) << i;
        EXPECT_TRUE(added[i]->decoded());
    }
    // Waits for a seventh decode that must not come, so this line takes the full two seconds when
    // the test passes.
    EXPECT_EQ(noting->waitFor(7).size(), 6u); // none decoded again
}

TEST_F(DecodeAheadTest, OnceOffAPictureIsDecodedOnlyWhenDrawn)
{
    cache->setDecodeAhead(true);
    eng::Texture* early = cache->addImage(dir.write("early.png", vtest::pngOfSize(3, 3)));
    ASSERT_TRUE(early);
    // The early picture was added before the switch, so its decode still has to happen. Only
    // pictures added from here on wait for a draw.
    cache->setDecodeAhead(false);
    eng::Texture* late = cache->addImage(dir.write("late.png", vtest::pngOfSize(4, 4)));
    ASSERT_TRUE(late);
    EXPECT_EQ(noting->waitFor(2).size(), 1u); // the early one only, still decoded
    // Four bytes for each pixel, so 64 here. Asking for them makes this thread decode the late
    // picture, which the thread id below confirms.
    EXPECT_EQ(late->pixels().size(), std::size_t(4 * 4 * 4));
    const std::vector<NotingDecoder::Decode> all = noting->waitFor(2);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].thread, std::this_thread::get_id());
    EXPECT_EQ(early->pixels().size(), std::size_t(3 * 3 * 4));
}

TEST_F(DecodeAheadTest, APictureWithOnlyItsHeaderIsTransparentAndDrawnTogetherWithTheOthers)
{
    cache->setDecodeAhead(true);
    std::vector<const eng::Texture*> frame;
    // 33 bytes are the 8-byte PNG signature and the 25-byte IHDR chunk: the size 5 by 2 can be
    // read, but there is no pixel data.
    frame.push_back(cache->addImage(dir.write("cut.png", vtest::pngOfSize(5, 2).substr(0, 33))));
    ASSERT_TRUE(frame.back());
    for (int i = 0; i < 4; ++i)
        frame.push_back(cache->addImage(dir.write("q" + std::to_string(i) + ".png", vtest::pngOfSize(1 + i, 1))));
    eng::TextureCache::decodeTogether(frame);
    for (const eng::Texture* t : frame)
        ASSERT_TRUE(t && t->decoded());
    // The size comes from the header, so the cut picture still has 5 * 2 * 4 = 40 bytes, all zero.
    EXPECT_EQ(frame[0]->pixels(), std::vector<std::uint8_t>(5 * 2 * 4, 0));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame[1 + i]->pixels().size(), std::size_t((1 + i) * 4)) << i;
    // Five pictures were added, so a sixth decode would mean that a worker and decodeTogether both
    // decoded the same one.
    EXPECT_EQ(noting->waitFor(6).size(), 5u); // each once, whichever thread got to it
}

} // namespace
