// The more-games catalogue on the engine thread:
// - a catalogue of 200 apps (the first 48 kept) whose pictures are all cached, from its text to
//   ready: the time the engine thread spends (aim: within one frame's budget, 5 ms) reading it,
//   finding the cached files and taking the answers of the check that all 54 pictures load, which runs on other
//   threads; and the time until it is ready; PNG (argument 0) and WebP (1) pictures;
// - the same PNG pictures checked together (on several threads) and one after another.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "engine/services/Files.h"
#include "promo/MoreManager.h"
#include "support/PromoServer.h"

#include "bench_support.h"

namespace {

constexpr int kApps = 200;

class CachedCatalogue {
public:
    static CachedCatalogue& get()
    {
        static CachedCatalogue catalogue;
        return catalogue;
    }
    const std::string& text() const { return text_; }
    const std::vector<std::string>& paths(HALV_IMGTYPE type) const { return paths_[type]; }
    bool ok() const { return app_.started() && ok_; }

    // A fetch as the host starts it; its catalogue request is never made (not a web address).
    void start(HALV_IMGTYPE type) const
    {
        MoreManager::getInstance()->connect_cdn(HALV_OS_ANDROID, type, HALV_SCREEN_TALL, "com.halvorn.varnel", "KR",
                                                "bench:catalogue", false);
    }

private:
    CachedCatalogue() : app_("bench_promo")
    {
        app_.platform().step();
        const std::string folder = eng::Files::getInstance()->writableFolder();
        for (HALV_IMGTYPE type : {HALV_IMGTYPE_PNG, HALV_IMGTYPE_WEBP}) {
            const std::string ext = type == HALV_IMGTYPE_PNG ? ".png" : ".webp";
            auto put = [&](const std::string& name, const std::string& picture) {
                const std::string bytes = vtest::promoPicture(picture + ext);
                std::ofstream(folder + name + ext, std::ios::binary) << bytes;
                paths_[type].push_back(folder + name + ext);
                ok_ = ok_ && !bytes.empty();
            };
            for (const char* name : {"bg_col", "gotit", "frame", "more", "start", "close"})
                put(name, name);
            for (int n = 1; n <= kApps; ++n)
                put(vtest::PromoServer::appName(n), vtest::PromoServer::iconFile((n - 1) % 24 + 1));
        }
        // The addresses are never fetched: every picture is on disk under its name.
        vtest::PromoServer names;
        text_ = vtest::PromoServer::text(names.catalogue(names.apps(kApps)));
    }

    bench::HeadlessGameApp app_;
    std::string text_;
    std::vector<std::string> paths_[2]; // by HALV_IMGTYPE
    bool ok_ = true;
};

// Time on the engine thread (reading the catalogue, then the frame that takes the check's
// answers) as the iteration time; from the catalogue's text to ready as a counter. The checks run
// on other threads meanwhile, frames a millisecond apart.
void BM_CachedCatalogueToReady(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    CachedCatalogue& c = CachedCatalogue::get();
    if (!c.ok()) {
        state.SkipWithError("cannot set up the cached catalogue");
        return;
    }
    MoreManager* more = MoreManager::getInstance();
    eng::Director* director = eng::Director::getInstance();
    const HALV_IMGTYPE type = state.range(0) == 0 ? HALV_IMGTYPE_PNG : HALV_IMGTYPE_WEBP;
    double toReady = 0, reading = 0;
    for (auto _ : state) {
        c.start(type);
        director->stepFrame(1 / 60.f); // the refused catalogue request is answered
        const Clock::time_point start = Clock::now();
        more->setMoreJson(c.text());
        Clock::duration engine = Clock::now() - start;
        reading += ms(engine);
        while (!more->ready && Clock::now() - start < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const Clock::time_point frame = Clock::now();
            director->stepFrame(1 / 60.f);
            if (more->ready)
                engine += Clock::now() - frame;
        }
        toReady += ms(Clock::now() - start);
        if (!more->ready) {
            state.SkipWithError("the catalogue did not become ready");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(engine).count());
    }
    state.counters["reading_ms"] = benchmark::Counter(reading, benchmark::Counter::kAvgIterations);
    state.counters["to_ready_ms"] = benchmark::Counter(toReady, benchmark::Counter::kAvgIterations);
    state.counters["apps"] = double(more->icons.size());
    state.counters["pictures"] = double(c.paths(type).size());
}
BENCHMARK(BM_CachedCatalogueToReady)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.2);

void BM_PicturesCheckedOneByOne(benchmark::State& state)
{
    CachedCatalogue& c = CachedCatalogue::get();
    eng::PictureDecoder* decoder = eng::TextureCache::getInstance()->pictureDecoder();
    if (!c.ok() || !decoder) {
        state.SkipWithError("cannot set up the cached catalogue");
        return;
    }
    for (auto _ : state)
        for (const std::string& path : c.paths(HALV_IMGTYPE_PNG))
            benchmark::DoNotOptimize(decoder->checkPicture(path, MoreManager::kMaxPictureSide));
}
BENCHMARK(BM_PicturesCheckedOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_PicturesCheckedTogether(benchmark::State& state)
{
    CachedCatalogue& c = CachedCatalogue::get();
    if (!c.ok()) {
        state.SkipWithError("cannot set up the cached catalogue");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            eng::TextureCache::checkPictures(c.paths(HALV_IMGTYPE_PNG), MoreManager::kMaxPictureSide));
}
BENCHMARK(BM_PicturesCheckedTogether)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
