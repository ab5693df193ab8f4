#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/services/Audio.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/SdlInput.h"

namespace {

constexpr const char* kTag = "desktop";
constexpr int kDefaultWidth = 480;
constexpr int kDefaultHeight = 800;
constexpr double kLongestStep = 0.1; // a stall (window drag, debugger) is not replayed at once

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool sdlStarted = false;

    ~SdlSession()
    {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        if (sdlStarted)
            SDL_Quit();
    }
};

double secondsNow() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

void applySurfaceAttributes()
{
    // Only meaningful for an OpenGL renderer; the other SDL renderers ignore them.
    const eng::SurfaceAttributes a = eng::Application::getSurfaceAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
}

SDL_Renderer* createRenderer(SDL_Window* window)
{
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r)
        return r;
    eng::logInfo(kTag, "no accelerated renderer (%s); drawing in software", SDL_GetError());
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

desktop::WindowMetrics metricsOf(SDL_Window* window, SDL_Renderer* renderer)
{
    desktop::WindowMetrics m;
    SDL_GetWindowSize(window, &m.windowWidth, &m.windowHeight);
    if (SDL_GetRendererOutputSize(renderer, &m.drawableWidth, &m.drawableHeight) != 0) {
        m.drawableWidth = m.windowWidth;
        m.drawableHeight = m.windowHeight;
    }
    return m;
}

// The frame loop and its state for one run.
class DesktopLoop {
public:
    DesktopLoop(eng::Application* app, SdlSession& sdl) : app_(app), sdl_(sdl), drawer_(sdl.renderer)
    {
        metrics_ = metricsOf(sdl.window, sdl.renderer);
    }

    const desktop::WindowMetrics& metrics() const { return metrics_; }

    void run(double quitAfter)
    {
        auto* director = eng::Director::getInstance();
        const double start = secondsNow();
        double last = start;
        while (!quit_) {
            const double frameStart = secondsNow();
            pollEvents();
            if (quit_)
                break;
            const double dt = std::min(frameStart - last, kLongestStep);
            last = frameStart;
            director->stepFrame(float(dt));
            if (!minimised_)
                drawFrame();
            if (director->isEndRequested())
                break;
            if (quitAfter >= 0 && secondsNow() - start >= quitAfter) {
                eng::logInfo(kTag, "quitting after %.2f s", quitAfter);
                director->end();
                break;
            }
            waitForNextFrame(frameStart, director->getAnimationInterval());
        }
    }

private:
    void pollEvents()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (auto input = desktop::inputFromSdlEvent(event, metrics_, touch_))
                eng::Director::getInstance()->queueInput(*input);
            handleLifecycle(desktop::lifecycleFromSdlEvent(event));
        }
    }

    void handleLifecycle(desktop::Lifecycle what)
    {
        switch (what) {
        case desktop::Lifecycle::None:
            break;
        case desktop::Lifecycle::Quit:
            quit_ = true;
            break;
        case desktop::Lifecycle::Background:
            minimised_ = true;
            if (!background_) {
                background_ = true;
                app_->applicationDidEnterBackground();
            }
            break;
        case desktop::Lifecycle::Foreground:
            minimised_ = false;
            if (background_) {
                background_ = false;
                app_->applicationWillEnterForeground();
            }
            break;
        case desktop::Lifecycle::SizeChanged:
            frameSizeMayHaveChanged();
            break;
        case desktop::Lifecycle::TexturesLost:
            drawer_.dropTextures();
            break;
        }
    }

    void frameSizeMayHaveChanged()
    {
        const desktop::WindowMetrics before = metrics_;
        metrics_ = metricsOf(sdl_.window, sdl_.renderer);
        if (metrics_.drawableWidth == before.drawableWidth && metrics_.drawableHeight == before.drawableHeight)
            return;
        const int w = metrics_.drawableWidth, h = metrics_.drawableHeight;
        app_->applicationScreenSizeChanged(w, h);
        // The view follows its window even if the application ignored the change.
        auto* director = eng::Director::getInstance();
        if (w > 0 && h > 0 && !(director->getFrameSize() == eng::Size(float(w), float(h))))
            director->setFrameSize(eng::Size(float(w), float(h)));
    }

    void drawFrame()
    {
        auto* director = eng::Director::getInstance();
        list_.clear();
        director->buildDrawList(list_);
        SDL_SetRenderDrawColor(sdl_.renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl_.renderer);
        drawer_.render(list_, director->getDesignSize());
        SDL_RenderPresent(sdl_.renderer);
    }

    void waitForNextFrame(double frameStart, double interval)
    {
        // vsync may already have paced the frame; sleep only for what is left.
        const double left = frameStart + interval - secondsNow();
        if (minimised_)
            SDL_WaitEventTimeout(nullptr, 100);
        else if (left > 0.001)
            SDL_Delay(Uint32(left * 1000));
    }

    eng::Application* app_;
    SdlSession& sdl_;
    eng::DrawListRenderer drawer_;
    eng::DrawList list_;
    desktop::WindowMetrics metrics_;
    desktop::TouchState touch_;
    bool quit_ = false, background_ = false, minimised_ = false;
};

bool envSet(const char* name)
{
    const char* v = SDL_getenv(name);
    return v && *v;
}

// SDL falls back to its invisible off-screen driver when there is no display; a window
// nobody sees would run for ever. Those drivers only count when asked for by name (tests).
bool displayAvailable()
{
    if (envSet("SDL_VIDEODRIVER"))
        return true;
    return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
}

bool isScreenlessDriver(const char* driver)
{
    return !driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

bool openWindow(SdlSession& sdl)
{
    if (!displayAvailable()) {
        eng::logDebug(kTag, "neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
    // Mouse and fingers are told apart by us; no emulation of one by the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::logDebug(kTag, "SDL_Init: %s", SDL_GetError());
        return false;
    }
    sdl.sdlStarted = true;
    if (!envSet("SDL_VIDEODRIVER") && isScreenlessDriver(SDL_GetCurrentVideoDriver())) {
        eng::logDebug(kTag, "only the screenless video driver %s is available", SDL_GetCurrentVideoDriver());
        return false;
    }
    applySurfaceAttributes();
    sdl.window = SDL_CreateWindow("Varnel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                  kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl.window) {
        eng::logDebug(kTag, "SDL_CreateWindow: %s", SDL_GetError());
        return false;
    }
    sdl.renderer = createRenderer(sdl.window);
    if (!sdl.renderer) {
        eng::logDebug(kTag, "SDL_CreateRenderer: %s", SDL_GetError());
        return false;
    }
    return true;
}

void stopAudio()
{
    auto* audio = eng::Audio::getInstance();
    audio->end();
    audio->setDevice(nullptr);
}

} // namespace

const char* noDisplayHint() { return "no display: run `varnel --headless ...` or `xvfb-run make run`"; }

int runDesktop(eng::Application* app, const DesktopOptions& o)
{
    std::unique_ptr<eng::Application> owned(app);
    if (!app) {
        eng::logError(kTag, "no application to run");
        return 1;
    }
    app->initSurfaceAttributes();

    auto sdl = std::make_unique<SdlSession>();
    if (!openWindow(*sdl)) {
        std::fprintf(stderr, "varnel: %s\n", noDisplayHint());
        owned.reset();
        return 2;
    }
    eng::Audio::getInstance()->setDevice(std::make_unique<eng::MixerAudio>());

    int status = 0;
    {
        DesktopLoop loop(app, *sdl);
        auto* director = eng::Director::getInstance();
        const auto& m = loop.metrics();
        director->setFrameSize(eng::Size(float(m.drawableWidth), float(m.drawableHeight)));
        eng::logInfo(kTag, "window %dx%d, frame %dx%d", m.windowWidth, m.windowHeight, m.drawableWidth,
                     m.drawableHeight);
        if (!app->applicationDidFinishLaunching()) {
            eng::logError(kTag, "the application did not start");
            status = 1;
        } else {
            if (!director->viewName().empty())
                SDL_SetWindowTitle(sdl->window, director->viewName().c_str());
            loop.run(o.quitAfter);
            if (!o.screenshot.empty() && !eng::writeScreenshot(o.screenshot.c_str(), director->getFrameSize())) {
                std::fprintf(stderr, "varnel: cannot write the screenshot '%s'\n", o.screenshot.c_str());
                status = 2;
            }
        }
        if (o.onEnded)
            o.onEnded();
        owned.reset(); // the application's shutdown steps
    }
    stopAudio();
    sdl.reset();
    return status;
}
