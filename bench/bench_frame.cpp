// Frame cost on a busy tree: 500 nodes, 200 of them running actions.
//  - BM_FrameUpdateAndDrawList: one frame of input, timers, actions and draw-list building
//    (aim: under 50 us).
//  - BM_DriverSpeed: the headless driver advancing that tree; the counter
//    virtual_s_per_wall_s is how many virtual seconds pass per wall second (aim: >= 1000).
#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "engine/core/Action.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/services/Files.h"
#include "host/Driver.h"
#include "host/EventStream.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using namespace eng;

constexpr int kNodes = 500;
constexpr int kAnimated = 200;

// A scene of kNodes nodes below one layer: rows of card sprites (some nested two deep),
// a few labels, and kAnimated of them moving, scaling or turning for ever.
RefPtr<Scene> busyScene()
{
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Layer> layer = Layer::create();
    scene->addChild(layer);
    int made = 1; // the layer
    int animated = 0;
    Node* holder = nullptr;
    for (int i = 0; made < kNodes; ++i) {
        RefPtr<Node> node;
        if (i % 25 == 0)
            node = Label::createWithSystemFont("Label " + std::to_string(i), "Helvetica", 18);
        else
            node = Sprite::create(i % 2 ? "card/card_1_1.png" : "card/card_0_0.png");
        node->setPosition(float(20 + (i * 37) % 440), float(20 + (i * 53) % 760));
        node->setLocalZOrder(i % 7);
        if (i % 5 == 0 || !holder) {
            layer->addChild(node);
            holder = node;
        } else {
            holder->addChild(node); // nested: transforms multiply
        }
        if (animated < kAnimated && i % 5 != 1) {
            ActionPtr a, b;
            switch (animated % 3) {
            case 0:
                a = MoveBy::create(0.5f, Vec2(30, 0));
                b = MoveBy::create(0.5f, Vec2(-30, 0));
                break;
            case 1:
                a = ScaleTo::create(0.4f, 1.2f);
                b = ScaleTo::create(0.4f, 1.0f);
                break;
            default:
                a = RotateBy::create(1.0f, 180);
                b = RotateBy::create(1.0f, 180);
                break;
            }
            node->runAction(RepeatForever::create(Sequence::create({a, b})));
            ++animated;
        }
        ++made;
    }
    return scene;
}

void prepareEngine()
{
    headless::installServices(GameApp::identity());
    Director::reset();
    Files::getInstance()->setAssetRoot(VARNEL_ASSETS);
    Director::getInstance()->setAnimationInterval(1.0 / 60);
    Director::getInstance()->setDesignSize(480, 800, DesignPolicy::Stretch);
}

void BM_FrameUpdateAndDrawList(benchmark::State& state)
{
    prepareEngine();
    auto* director = Director::getInstance();
    director->runWithScene(busyScene());
    DrawList list;
    director->stepFrame(1.0f / 60);
    director->buildDrawList(list); // labels render their text once
    for (auto _ : state) {
        director->stepFrame(1.0f / 60);
        list.clear();
        director->buildDrawList(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["draw_items"] = double(list.size());
    Director::reset();
}
BENCHMARK(BM_FrameUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

class BusyApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Director::getInstance()->runWithScene(busyScene());
        return true;
    }
};

void BM_DriverSpeed(benchmark::State& state)
{
    prepareEngine();
    headless::HeadlessPlatform platform;
    if (!platform.open(GameApp::identity(), new BusyApp()) || !platform.start()) {
        state.SkipWithError("the application did not start");
        return;
    }
    EventStream events; // not opened: the events cost their building only
    Driver driver(platform, events);
    driver.begin();
    int line = 0;
    double before = platform.clock();
    for (auto _ : state)
        driver.runLine("wait 1", ++line);
    state.counters["virtual_s_per_wall_s"] = benchmark::Counter(platform.clock() - before, benchmark::Counter::kIsRate);
    platform.endApplication();
    Director::reset();
}
BENCHMARK(BM_DriverSpeed)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
