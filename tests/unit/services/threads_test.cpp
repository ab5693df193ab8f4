// Another thread hands work to the engine thread while it steps frames, the way the host's
// native entry points do. Meant to run under ThreadSanitizer (scripts/tsan.sh) too.
#include <algorithm>
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "FrameLoop.h"
#include "engine/core/Director.h"

using testsupport::stepFramesUntil;

TEST(EngineThread, WorkPostedFromAnotherThreadRunsOnTheEngineThreadInOrder)
{
    constexpr int kPosts = 2000;
    const std::thread::id engineThread = std::this_thread::get_id();
    // Touched only on the engine thread: no atomics needed, and TSan checks that claim.
    int ran = 0;
    int lastSeen = -1;
    bool inOrder = true, onEngineThread = true;
    std::atomic<int> languageCode{0};
    std::atomic<bool> signedIn{false};

    std::thread host([&] {
        for (int i = 0; i < kPosts; ++i) {
            languageCode.store(i, std::memory_order_relaxed);
            signedIn.store(i % 2 == 0);
            eng::Director::getInstance()->getScheduler()->postToEngineThread([&, i] {
                inOrder = inOrder && i == lastSeen + 1;
                lastSeen = i;
                onEngineThread = onEngineThread && std::this_thread::get_id() == engineThread;
                ++ran;
            });
        }
    });
    int readsOfTheFields = 0;
    bool done = stepFramesUntil([&] {
        // The engine thread polls the fields every frame, as the side bar polls the sign-in state.
        readsOfTheFields += languageCode.load(std::memory_order_relaxed) >= 0 && (signedIn.load() || true);
        return ran == kPosts;
    });
    host.join();
    ASSERT_TRUE(done);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(onEngineThread);
    EXPECT_EQ(languageCode.load(), kPosts - 1);
    EXPECT_GT(readsOfTheFields, 0);
    EXPECT_EQ(signedIn.load(), (kPosts - 1) % 2 == 0);
}
