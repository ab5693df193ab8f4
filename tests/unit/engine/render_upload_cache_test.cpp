// A renderer's uploads: one per texture, redone when its pixels change, freed when idle.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/UploadCache.h"

using namespace eng;

namespace {

using Cache = UploadCache<int>; // handles are numbers; 0 is none

// Each pixel takes four bytes, so w * h * 4 bytes are needed: a 2 by 3 texture gets 24, all 255.
RefPtr<Texture> texture(int w, int h)
{
    return Texture::createFromPixels(w, h, std::vector<std::uint8_t>(std::size_t(w * h * 4), 255), "test");
}

// Uploads t as handle `handle` the way a renderer does after finding it out of date.
void upload(Cache& cache, const Texture& t, int handle)
{
    // use() finds or makes the entry and counts as a use in the current render. The handle is set
    // by hand, because uploaded() only records the state of t that the entry now matches.
    Cache::Upload& up = cache.use(t);
    up.handle = handle;
    Cache::uploaded(up, t);
}

} // namespace

TEST(RenderUploadCache, AnUploadIsCurrentUntilThePixelsChange)
{
    Cache cache;
    RefPtr<Texture> t = texture(2, 3);
    cache.beginRender();
    Cache::Upload& fresh = cache.use(*t);
    EXPECT_EQ(fresh.handle, 0);
    EXPECT_FALSE(Cache::isCurrent(fresh, *t)) << "nothing uploaded yet";
    upload(cache, *t, 7);
    EXPECT_TRUE(Cache::isCurrent(cache.use(*t), *t));
    EXPECT_EQ(cache.use(*t).width, 2);
    EXPECT_EQ(cache.use(*t).height, 3);
    EXPECT_EQ(cache.size(), 1u);

    // The new size of 4 by 1 takes 16 bytes. Both sides differ from 2 by 3, so an entry that took
    // on the new size too early would show in the width check below.
    t->replacePixels(4, 1, std::vector<std::uint8_t>(16, 0));
    Cache::Upload& stale = cache.use(*t);
    EXPECT_FALSE(Cache::isCurrent(stale, *t));
    EXPECT_EQ(stale.handle, 7) << "the renderer reuses or replaces its own texture";
    EXPECT_EQ(stale.width, 2) << "the size of what was uploaded, to tell a resize";
    // The handle is left alone here, as when a renderer refills the texture it already has:
    // uploaded() by itself makes the entry current and takes over the new size.
    Cache::uploaded(stale, *t);
    EXPECT_TRUE(Cache::isCurrent(cache.use(*t), *t));
    EXPECT_EQ(cache.use(*t).width, 4);
}

TEST(RenderUploadCache, EachTextureHasItsOwnUpload)
{
    Cache cache;
    RefPtr<Texture> a = texture(1, 1), b = texture(1, 1);
    cache.beginRender();
    upload(cache, *a, 1);
    EXPECT_FALSE(Cache::isCurrent(cache.use(*b), *b));
    upload(cache, *b, 2);
    EXPECT_EQ(cache.use(*a).handle, 1);
    EXPECT_EQ(cache.use(*b).handle, 2);
    EXPECT_EQ(cache.size(), 2u);
}

TEST(RenderUploadCache, IdleUploadsAreFreedAtTheFirstSweepPastTheIdleRenders)
{
    // The render numbers below are worked out from these two values, so a change of either has to
    // stop the build here rather than fail in the loops.
    static_assert(Cache::kIdleRenders == 600 && Cache::kSweepEvery == 60);
    Cache cache;
    RefPtr<Texture> idle = texture(1, 1), busy = texture(1, 1);
    std::vector<int> freed;
    auto free = [&](int handle) { freed.push_back(handle); };
    cache.beginRender(); // render 1: both drawn
    upload(cache, *idle, 11);
    upload(cache, *busy, 22);
    cache.endRender(free);
    // Sweeps fall on multiples of 60. The one at render 600 finds the idle upload unused for 600 -
    // 1 = 599 renders, which is not yet past the limit.
    for (int render = 2; render <= 659; ++render) {
        cache.beginRender();
        cache.use(*busy);
        cache.endRender(free);
    }
    EXPECT_TRUE(freed.empty()) << "600 renders idle at render 601, but no sweep until 660";
    EXPECT_EQ(cache.size(), 2u);
    // The busy texture is not used in this render either, but its last use was render 659, so the
    // sweep keeps it.
    cache.beginRender(); // render 660, a sweep: 659 renders idle
    cache.endRender(free);
    EXPECT_EQ(freed, std::vector<int>{11});
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.use(*busy).handle, 22);
    EXPECT_EQ(cache.renders(), 660u);
}

TEST(RenderUploadCache, ARecentlyUsedUploadSurvivesASweep)
{
    Cache cache;
    RefPtr<Texture> t = texture(1, 1);
    std::vector<int> freed;
    cache.beginRender();
    upload(cache, *t, 5);
    // Without endRender() no sweep runs here; beginRender() alone moves the count on.
    for (int render = 2; render <= 600; ++render)
        cache.beginRender();
    cache.use(*t); // render 600
    // The last sweep of this loop is at render 1200, where 1200 - 600 = 600. The limit itself is
    // still allowed; only more than that frees.
    for (int render = 601; render <= 1200; ++render) {
        cache.beginRender();
        cache.endRender([&](int h) { freed.push_back(h); });
    }
    EXPECT_TRUE(freed.empty()) << "idle for exactly 600 renders at render 1200";
    cache.beginRender();
    // 1201 is not a multiple of 60, so endRender() would not sweep yet. dropIdle() is called
    // directly to test the limit one render further on.
    cache.dropIdle([&](int h) { freed.push_back(h); }); // render 1201: 601 idle
    EXPECT_EQ(freed, std::vector<int>{5});
}

TEST(RenderUploadCache, UploadsWithoutAHandleGoWithoutBeingFreed)
{
    Cache cache;
    RefPtr<Texture> failed = texture(1, 1), never = texture(1, 1), kept = texture(1, 1);
    std::vector<int> freed;
    cache.beginRender();
    cache.use(*failed);
    cache.forget(*failed); // its upload failed: nothing to free
    cache.use(*never);     // asked for, never uploaded
    upload(cache, *kept, 3);
    EXPECT_EQ(cache.size(), 2u);
    // The entry that was never uploaded still has handle 0, so it is removed without a call to the
    // callback, which sees only 3.
    cache.clear([&](int h) { freed.push_back(h); });
    EXPECT_EQ(freed, std::vector<int>{3});
    EXPECT_EQ(cache.size(), 0u);
}
