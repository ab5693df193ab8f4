// A settled frame (timers, actions, drawing a tree into a reused draw list) allocates
// nothing: per-node or per-frame allocations are the first thing that makes a busy
// screen slow on a phone. Counted with a replaced global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include "core_support.h"

#include "engine/core/Action.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* countedAlloc(std::size_t n)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
} // namespace

void* operator new(std::size_t n)
{
    if (void* p = countedAlloc(n))
        return p;
    std::abort(); // out of memory: nothing in this program throws
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return countedAlloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return countedAlloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace eng;
using namespace coretest;

class SettledFrame : public CoreTest {};

TEST_F(SettledFrame, ASettledFrameAllocatesNothing)
{
    auto scene = runScene();
    auto layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < 20; ++i) {
        auto holder = LayerColor::create(Color4B(10, 20, 30, 200), 40, 40);
        holder->setPosition(float(i * 20), float(i * 30));
        layer->addChild(holder, i % 3);
        for (int k = 0; k < 3; ++k) {
            auto leaf = Sprite::create();
            holder->addChild(leaf, k - 1);
        }
        switch (i % 4) {
        case 0:
            holder->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(0.2f, Vec2(5, 0)), MoveBy::create(0.2f, Vec2(-5, 0))})));
            break;
        case 1:
            holder->runAction(RepeatForever::create(
                Spawn::create({ScaleTo::create(0.3f, 1.2f), FadeTo::create(0.3f, 100), RotateBy::create(0.3f, 30)})));
            break;
        case 2:
            holder->runAction(RepeatForever::create(
                Sequence::create({EaseExponentialIn::create(MoveBy::create(0.1f, Vec2(0, 3))), CallFunc::create([] {}),
                                  DelayTime::create(0.05f), MoveBy::create(0.1f, Vec2(0, -3))})));
            break;
        default: {
            // Like a dragged card: brought to the front every frame.
            Node* raw = holder.get();
            holder->schedule([raw](float) { raw->setLocalZOrder(200); }, "tick", 0);
            holder->schedule([](float) {}, "slow", 0.1f);
            break;
        }
        }
    }
    auto item = MenuItem::create(Sprite::create(), Sprite::create(), nullptr);
    scene->addChild(Menu::create({item.get()}));

    DrawList list;
    for (int i = 0; i < 120; ++i) { // every repeat has come round at least once
        director()->stepFrame(kDt);
        director()->buildDrawList(list);
    }
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 120; ++i) {
        director()->stepFrame(kDt);
        director()->buildDrawList(list);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(list.size(), 20u); // the coloured squares
}
