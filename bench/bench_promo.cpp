// The more-games catalogue on the engine thread:
// - a catalogue of 200 or 10,000 apps (the first 48 kept) whose pictures are all cached, from
//   its text to ready: the time the engine thread spends on it (aim: at most 1 ms for 10,000
//   apps) handing the text over, taking up what was read (or reading it itself, where it is read
//   on the engine thread), and taking the answers of the check that all 54 pictures load, which
//   runs on other threads; the longest frame meanwhile (aim: at most 20 ms); and the time until
//   it is ready; PNG (first argument 0) and WebP (1) pictures;
// - the same PNG pictures checked together (on several threads) and one after another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "engine/services/Files.h"
#include "promo/MoreManager.h"
#include "support/PromoServer.h"

#include "bench_support.h"

namespace {

constexpr int kMostApps = 10000;

class CachedCatalogue {
public:
    static CachedCatalogue& get()
    {
        static CachedCatalogue catalogue;
        return catalogue;
    }
    // The catalogue of the first `apps` apps (200 or kMostApps).
    const std::string& text(int apps) const { return apps == kMostApps ? most_ : text_; }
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
            // Only the first apps are kept: the others' pictures are never looked for.
            for (int n = 1; n <= kMoreMaxApps; ++n)
                put(vtest::PromoServer::appName(n), vtest::PromoServer::iconFile((n - 1) % 24 + 1));
        }
        // The addresses are never fetched: every picture is on disk under its name.
        vtest::PromoServer names;
        text_ = vtest::PromoServer::text(names.catalogue(names.apps(200)));
        most_ = vtest::PromoServer::text(names.catalogue(names.apps(kMostApps)));
    }

    bench::HeadlessGameApp app_;
    std::string text_, most_;
    std::vector<std::string> paths_[2]; // by HALV_IMGTYPE
    bool ok_ = true;
};

// Time on the engine thread as the iteration time: handing the text over, and the frames in which
// the catalogue changed (what was read taken up, the check's answers taken). The longest frame
// from the text to ready, and the time to ready, as counters. The reading and the checks run on
// other threads meanwhile, frames a millisecond apart.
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
    const std::string& text = c.text(int(state.range(1)));
    auto shape = [more] { return std::make_tuple(more->icons.size(), more->etcCount, more->iconCount, more->ready); };
    double toReady = 0, handOver = 0, longestFrame = 0;
    for (auto _ : state) {
        c.start(type);
        director->stepFrame(1 / 60.f); // the refused catalogue request is answered
        std::string copy = text;       // as the HTTP answer hands it over
        const Clock::time_point start = Clock::now();
        more->setMoreJson(std::move(copy));
        Clock::duration engine = Clock::now() - start;
        handOver += ms(engine);
        double longest = ms(engine);
        while (!more->ready && Clock::now() - start < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto before = shape();
            const Clock::time_point frame = Clock::now();
            director->stepFrame(1 / 60.f);
            const Clock::duration took = Clock::now() - frame;
            longest = std::max(longest, ms(took));
            if (shape() != before)
                engine += took;
        }
        toReady += ms(Clock::now() - start);
        longestFrame = std::max(longestFrame, longest);
        if (!more->ready) {
            state.SkipWithError("the catalogue did not become ready");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(engine).count());
    }
    state.counters["hand_over_ms"] = benchmark::Counter(handOver, benchmark::Counter::kAvgIterations);
    state.counters["to_ready_ms"] = benchmark::Counter(toReady, benchmark::Counter::kAvgIterations);
    state.counters["longest_frame_ms"] = longestFrame;
    state.counters["apps_kept"] = double(more->icons.size());
    state.counters["pictures"] = double(c.paths(type).size());
}
BENCHMARK(BM_CachedCatalogueToReady)
    ->ArgNames({"webp", "apps"})
    ->Args({0, 200})
    ->Args({1, 200})
    ->Args({0, kMostApps})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(40);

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
