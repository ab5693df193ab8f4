// Drawing cost of the busiest screen, a freshly dealt classic game, into a 480 x 800
// software renderer: through the engine (draw list + DrawListRenderer) and the same quads
// with raw SDL calls, in one run. Aims: engine within 1.3x of raw; an engine frame under 4 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include "engine/core/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "platform/sdl/render/DrawListRenderer.h"

#include "bench_support.h"

namespace {

constexpr int kWidth = 480, kHeight = 800;
// Both aims are only printed; missing one does not change the exit code.
constexpr double kAimRatio = 1.3;
constexpr double kAimFrameMs = 4.0;

// A software renderer drawing into an off-screen surface of the frame size.
struct SoftwareTarget {
    // Members are initialised in declaration order, so the surface must stay above the renderer
    // that draws into it. If either step fails, renderer is null, which the benchmarks test before
    // drawing.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~SoftwareTarget()
    {
        // The renderer goes first because it still refers to the surface.
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
    void clear() const
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
};

// The dealt game, started once for the whole program.
class DealtGame {
public:
    // Built on the first call and shared by all the benchmarks, so the start-up and the deal are
    // paid for once, outside the timed loops.
    static DealtGame& get()
    {
        static DealtGame game;
        return game;
    }
    bool ready() const { return ready_; }
    const eng::DrawList& list() const { return list_; }

private:
    DealtGame() : app_("bench_draw", eng::Size(kWidth, kHeight))
    {
        // On failure ready_ stays false and each benchmark skips itself with an error.
        if (!app_.started())
            return;
        app_.platform().stepFrames(headless::HeadlessPlatform::framesFor(3.0)); // the deal settles
        eng::Director::getInstance()->buildDrawList(list_);
        ready_ = list_.size() > 0;
    }

    // Declared before list_, so the list is destroyed while the application still exists.
    bench::HeadlessGameApp app_;
    eng::DrawList list_;
    bool ready_ = false;
};

// One draw-list quad as SDL_RenderCopyEx sees it: an unrotated rectangle turned about its centre.
struct RawQuad {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect dest{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};
    bool fill = false;
};

// Design coordinates have y pointing up, SDL's point down. The design point (240, 200) becomes
// pixel (240, 600), and (0, 800) becomes the top-left corner.
SDL_FPoint toPixels(eng::Vec2 p) { return {p.x * kWidth / 480.0f, (800.0f - p.y) * kHeight / 800.0f}; }

// Recovers size, centre and angle from three corners. Pixel corners bl (100, 700), br (200, 700)
// and tl (100, 550) give w = 100, h = 150 and centre (150, 625), so dest starts at (100, 550) with
// angle 0.
RawQuad rawQuadFor(const eng::DrawItem& item, const std::unordered_map<std::uint64_t, SDL_Texture*>& textures)
{
    RawQuad q;
    const SDL_FPoint bl = toPixels(item.corners[0]), br = toPixels(item.corners[1]), tl = toPixels(item.corners[3]);
    const float w = std::hypot(br.x - bl.x, br.y - bl.y), h = std::hypot(tl.x - bl.x, tl.y - bl.y);
    const SDL_FPoint centre{(tl.x + br.x) / 2, (tl.y + br.y) / 2};
    q.dest = SDL_FRect{centre.x - w / 2, centre.y - h / 2, w, h};
    // The direction of the bottom edge in degrees. With y pointing down, a positive angle is
    // clockwise, as SDL_RenderCopyEx expects.
    q.angle = std::atan2(br.y - bl.y, br.x - bl.x) * 180.0 / M_PI;
    // For a level bottom edge running right to left, atan2 would give a half turn, which also puts
    // the picture upside down; a flip keeps it upright.
    if (br.x < bl.x && std::fabs(br.y - bl.y) < 1e-3f) { // mirrored, not turned
        q.angle = 0;
        q.flip = SDL_FLIP_HORIZONTAL;
    }
    q.color = SDL_Color{item.color.r, item.color.g, item.color.b, item.color.a};
    q.fill = item.kind == eng::DrawItem::Kind::Rect || !item.texture;
    if (!q.fill) {
        // A texture that was not uploaded leaves a null pointer, and draw skips that quad.
        auto it = textures.find(item.texture->id());
        q.texture = it == textures.end() ? nullptr : it->second;
        // SDL takes the source rectangle in whole pixels, so fractions are cut off.
        q.source = SDL_Rect{int(item.source.minX()), int(item.source.minY()), int(item.source.size.width),
                            int(item.source.size.height)};
    }
    return q;
}

// The same pictures uploaded once, and the list turned into RenderCopyEx calls.
struct RawScene {
    explicit RawScene(SDL_Renderer* renderer, const eng::DrawList& list)
    {
        // Uploads each texture id once, however many quads use it. This must finish before the
        // second loop, which looks the textures up by id.
        for (const eng::DrawItem& item : list.items()) {
            if (item.kind != eng::DrawItem::Kind::Quad || !item.texture || textures.count(item.texture->id()))
                continue;
            const eng::Texture* t = item.texture;
            SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                                 t->width(), t->height());
            if (!tex)
                continue;
            // The last argument is the row length in bytes: four bytes a pixel with no padding
            // between rows.
            SDL_UpdateTexture(tex, nullptr, t->pixels().data(), t->width() * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            textures[t->id()] = tex;
        }
        // Keeps the list's order, since later quads are painted over earlier ones.
        for (const eng::DrawItem& item : list.items())
            if (item.kind == eng::DrawItem::Kind::Quad || item.kind == eng::DrawItem::Kind::Rect)
                quads.push_back(rawQuadFor(item, textures));
    }
    // The textures belong to the renderer, so a RawScene must be destroyed before its
    // SoftwareTarget. Declaring it after the target, as BM_RawSdlFrame does, ensures this.
    ~RawScene()
    {
        for (auto& [id, tex] : textures)
            SDL_DestroyTexture(tex);
    }
    void draw(SDL_Renderer* renderer) const
    {
        // Applies to the filled rectangles; the textures carry their own blend mode, set at
        // upload.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const RawQuad& q : quads) {
            if (q.fill) {
                SDL_SetRenderDrawColor(renderer, q.color.r, q.color.g, q.color.b, q.color.a);
                SDL_RenderFillRectF(renderer, &q.dest);
                continue;
            }
            if (!q.texture)
                continue;
            // Colour and alpha are state of the texture, which several quads may share, so both
            // are set again before each copy.
            SDL_SetTextureColorMod(q.texture, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(q.texture, q.color.a);
            // The null centre makes SDL turn the quad about the middle of dest, matching how
            // rawQuadFor computed it.
            SDL_RenderCopyExF(renderer, q.texture, &q.source, &q.dest, q.angle, nullptr, q.flip);
        }
    }

    std::unordered_map<std::uint64_t, SDL_Texture*> textures;
    std::vector<RawQuad> quads;
};

// Times a whole drawing frame: the scene walk, clearing, rendering and presenting. The game is not
// stepped between iterations, so the same settled picture is drawn each time.
void BM_EngineFrame(benchmark::State& state)
{
    DealtGame& game = DealtGame::get();
    SoftwareTarget target;
    if (!game.ready() || !target.renderer) {
        state.SkipWithError("no dealt game or no software renderer");
        return;
    }
    auto* director = eng::Director::getInstance();
    sdl::DrawListRenderer drawer(target.renderer);
    eng::DrawList list;
    for (auto _ : state) {
        list.clear();
        director->buildDrawList(list);
        target.clear();
        drawer.render(list, director->getDesignSize());
        SDL_RenderPresent(target.renderer);
    }
    state.counters["items"] = double(list.size());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// Uploading and converting the quads happen before the loop, so only clearing, SDL drawing and
// presenting are timed. The engine's figure also includes building its draw list, which is part of
// the ratio reported at the end.
void BM_RawSdlFrame(benchmark::State& state)
{
    DealtGame& game = DealtGame::get();
    SoftwareTarget target;
    if (!game.ready() || !target.renderer) {
        state.SkipWithError("no dealt game or no software renderer");
        return;
    }
    RawScene raw(target.renderer, game.list());
    for (auto _ : state) {
        target.clear();
        raw.draw(target.renderer);
        SDL_RenderPresent(target.renderer);
    }
    state.counters["items"] = double(raw.quads.size());
}
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond);

// The scene-graph walk alone, to tell it apart from the pixel work.
void BM_BuildDrawList(benchmark::State& state)
{
    DealtGame& game = DealtGame::get();
    if (!game.ready()) {
        state.SkipWithError("no dealt game");
        return;
    }
    auto* director = eng::Director::getInstance();
    eng::DrawList list;
    for (auto _ : state) {
        list.clear();
        director->buildDrawList(list);
        // Makes the result count as used, so the compiler cannot drop the work.
        benchmark::DoNotOptimize(list.items().data());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the two aims against what was measured.
class AimReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes are left out when the output goes to a file or pipe.
    AimReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0)
                seconds_[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The keys must equal the registered names; giving a benchmark arguments would extend its
        // name and the lookup would fail. If either result is absent, for example filtered out or
        // skipped, no aims are printed.
        const auto engine = seconds_.find("BM_EngineFrame"), raw = seconds_.find("BM_RawSdlFrame");
        if (engine == seconds_.end() || raw == seconds_.end() || raw->second <= 0)
            return;
        // With 0.0036 s for the engine and 0.003 s for raw SDL, the ratio is 1.2 and the frame
        // takes 3.6 ms, so both aims are met.
        const double ratio = engine->second / raw->second, ms = engine->second * 1000;
        std::printf("engine / raw SDL: %.2fx (aim <= %.1fx) %s\n", ratio, kAimRatio,
                    ratio <= kAimRatio ? "met" : "MISSED");
        std::printf("engine frame, software 480x800: %.2f ms (aim < %.0f ms) %s\n", ms, kAimFrameMs,
                    ms < kAimFrameMs ? "met" : "MISSED");
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so anything left over is a mistake and
    // ends the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    AimReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
