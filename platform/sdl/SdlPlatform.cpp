#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FrameChange.h"
#include "engine/core/Log.h"
#include "engine/platform/AppIdentity.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Texture.h"
#include "engine/services/Audio.h"
#include "engine/services/Settings.h"
#include "platform/native/NativeServices.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/WindowPlace.h"
#include "platform/sdl/render/DrawListRenderer.h"
#include "platform/sdl/render/Screenshot.h"

namespace sdl {

namespace {

constexpr const char* kTag = "desktop";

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

WindowMetrics metricsOf(SDL_Window* window, SDL_Renderer* renderer)
{
    WindowMetrics m;
    SDL_GetWindowSize(window, &m.windowWidth, &m.windowHeight);
    if (SDL_GetRendererOutputSize(renderer, &m.drawableWidth, &m.drawableHeight) != 0) {
        m.drawableWidth = m.windowWidth;
        m.drawableHeight = m.windowHeight;
    }
    return m;
}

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

std::vector<ScreenBox> usableDisplays()
{
    std::vector<ScreenBox> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            out.push_back(ScreenBox{r.x, r.y, r.w, r.h});
    }
    return out;
}

// Where the last run left the window, else a first place on the primary display.
ScreenBox openingPlace(eng::Size design)
{
    const std::vector<ScreenBox> displays = usableDisplays();
    const std::string stored = eng::Settings::getInstance()->getStringForKey(kWindowPlaceKey);
    if (!stored.empty()) {
        if (auto place = storedWindowPlace(stored, displays))
            return *place;
        eng::logInfo(kTag, "the stored window place \"%s\" is on no display now: ignored", stored.c_str());
    }
    if (displays.empty())
        return ScreenBox{0, 0, std::max(1, int(std::lround(design.width))),
                         std::max(1, int(std::lround(design.height)))};
    return firstWindowPlace(design, displays.front());
}

} // namespace

struct SdlPlatform::Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::DrawListRenderer> drawer;
    // Frames redraw only what changed onto the picture kept: the window's own surface for
    // the software renderer, a target texture copied to the window for the others.
    eng::FrameDamage damage;
    bool software = false;
    SDL_Texture* kept = nullptr;
    int keptWidth = 0, keptHeight = 0;
    bool sdlStarted = false;
    bool audioInstalled = false;

    ~Window()
    {
        drawer.reset(); // its textures belong to the renderer
        if (kept)
            SDL_DestroyTexture(kept);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        if (sdlStarted)
            SDL_Quit();
    }

    bool open(const eng::AppIdentity& app)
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
        sdlStarted = true;
        // Fonts start on a thread of their own while the window opens and the first screen is
        // made. Not sooner: in a program of more than one thread every character read from a
        // file takes a lock, and SDL_Init reads the X input method's compose table character by
        // character.
        native::prepareServices();
        if (!envSet("SDL_VIDEODRIVER") && isScreenlessDriver(SDL_GetCurrentVideoDriver())) {
            eng::logDebug(kTag, "only the screenless video driver %s is available", SDL_GetCurrentVideoDriver());
            return false;
        }
        applySurfaceAttributes();
        const ScreenBox place = openingPlace(app.designSize);
        window = SDL_CreateWindow(app.title.c_str(), place.x, place.y, place.w, place.h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            eng::logDebug(kTag, "SDL_CreateWindow: %s", SDL_GetError());
            return false;
        }
        renderer = createWindowRenderer(window);
        if (!renderer) {
            eng::logDebug(kTag, "SDL_CreateRenderer: %s", SDL_GetError());
            return false;
        }
        drawer = std::make_unique<sdl::DrawListRenderer>(renderer);
        drawer->setReleasesPictures(true);
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The first screen's pictures decode on other threads while it is made.
        eng::TextureCache::getInstance()->setDecodeAhead(true);
        return true;
    }

    // The target texture of the frame's size; null when the renderer has none (then every
    // frame is drawn whole). A new one holds nothing yet: the next frame is drawn whole.
    SDL_Texture* keptPicture(int w, int h)
    {
        if (kept && keptWidth == w && keptHeight == h)
            return kept;
        if (kept)
            SDL_DestroyTexture(kept);
        keptWidth = w;
        keptHeight = h;
        kept = (info().flags & SDL_RENDERER_TARGETTEXTURE)
                   ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
                   : nullptr;
        if (kept)
            SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
        damage.invalidate();
        return kept;
    }

    SDL_RendererInfo info() const
    {
        SDL_RendererInfo i{};
        SDL_GetRendererInfo(renderer, &i);
        return i;
    }

    void draw(const eng::DrawList& list, eng::Size designSize, int w, int h);
};

void SdlPlatform::Window::draw(const eng::DrawList& list, eng::Size designSize, int w, int h)
{
    SDL_Texture* target = software ? nullptr : keptPicture(w, h);
    const eng::PixelBox box = damage.update(list, designSize, w, h);
    if (box.empty())
        return; // the window still shows this picture
    if (target)
        SDL_SetRenderTarget(renderer, target);
    if (damage.wasWhole()) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        drawer->render(list, designSize);
    } else {
        drawer->render(list, designSize, box);
    }
    if (target) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
    } else if (!software) {
        damage.invalidate(); // no picture is kept: the next frame is drawn whole again
    }
    if (software && !damage.wasWhole()) {
        // Only the changed rows and columns go to the screen.
        SDL_RenderFlush(renderer);
        const SDL_Rect r{box.x, box.y, box.w, box.h};
        SDL_UpdateWindowSurfaceRects(window, &r, 1);
        return;
    }
    SDL_RenderPresent(renderer);
}

SdlPlatform::SdlPlatform() : eng::Platform(eng::FrameTime::Real), window_(std::make_unique<Window>()) {}

SdlPlatform::~SdlPlatform()
{
    endApplication();
    eng::Director::getInstance()->onViewTitleChanged = nullptr; // the window goes
    rememberWindowPlace();
    eng::TextureCache::getInstance()->setDecodeAhead(false);
    if (window_->audioInstalled) {
        auto* audio = eng::Audio::getInstance();
        audio->end();
        audio->setDevice(nullptr);
    }
    window_.reset();
}

bool SdlPlatform::openSurface(const eng::AppIdentity& app)
{
    if (!window_->open(app))
        return false;
    metrics_ = metricsOf(window_->window, window_->renderer);
    eng::Director::getInstance()->setFrameSize(
        eng::Size(float(metrics_.drawableWidth), float(metrics_.drawableHeight)));
    eng::logInfo(kTag, "window %dx%d, frame %dx%d", metrics_.windowWidth, metrics_.windowHeight, metrics_.drawableWidth,
                 metrics_.drawableHeight);
    return true;
}

eng::PlatformServices SdlPlatform::makeServices(const eng::AppIdentity& app)
{
    eng::PlatformServices s = native::nativeServices(app);
    s.audio = std::make_unique<sdl::MixerAudio>(sdl::MixerAudio::Opening::OnStartOpening);
    window_->audioInstalled = true;
    return s;
}

void SdlPlatform::started()
{
    eng::Director* director = eng::Director::getInstance();
    const std::string& title = director->viewTitle();
    if (!title.empty())
        SDL_SetWindowTitle(window_->window, title.c_str());
    director->onViewTitleChanged = [window = window_->window](const std::string& t) {
        SDL_SetWindowTitle(window, t.c_str());
    };
}

bool SdlPlatform::waitFor(double seconds, bool orInput)
{
    if (seconds <= 0.001)
        return true;
    if (orInput) {
        ++idleRests_;
        SDL_WaitEventTimeout(nullptr, int(seconds * 1000)); // wakes at once for an event
    } else {
        SDL_Delay(Uint32(seconds * 1000));
    }
    return true;
}

bool SdlPlatform::pollInput()

{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (isFullScreenToggle(event))
            toggleFullScreen();
        if (auto input = inputFromSdlEvent(event, metrics_, touch_))
            eng::Director::getInstance()->queueInput(*input);
        // Shown, exposed, resized, restored: the window needs its picture again.
        if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
            event.type == SDL_RENDER_DEVICE_RESET) {
            eng::FrameChange::mark();
            window_->damage.invalidate();
        }
        handleLifecycle(lifecycleFromSdlEvent(event));
    }
    return !quit_;
}

void SdlPlatform::rememberWindowPlace()
{
    SDL_Window* w = window_->window;
    // A full-screen, minimised or maximised window is no place to come back to.
    if (!w || (SDL_GetWindowFlags(w) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0)
        return;
    ScreenBox place;
    SDL_GetWindowPosition(w, &place.x, &place.y);
    SDL_GetWindowSize(w, &place.w, &place.h);
    auto* settings = eng::Settings::getInstance();
    settings->setStringForKey(kWindowPlaceKey, windowPlaceText(place));
    settings->flush();
}

void SdlPlatform::toggleFullScreen()
{
    // The desktop's own resolution: the frame becomes the screen and the design area follows.
    const bool full = (SDL_GetWindowFlags(window_->window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        eng::logInfo(kTag, "full screen could not be switched: %s", SDL_GetError());
}

void SdlPlatform::handleLifecycle(Lifecycle what)
{
    switch (what) {
    case Lifecycle::None:
        break;
    case Lifecycle::Quit:
        quit_ = true;
        break;
    case Lifecycle::Background:
        systemVisibility(true);
        break;
    case Lifecycle::Foreground:
        systemVisibility(false);
        break;
    case Lifecycle::SizeChanged:
        frameSizeMayHaveChanged();
        break;
    case Lifecycle::TexturesLost:
        window_->drawer->dropTextures();
        window_->damage.invalidate();
        break;
    }
}

void SdlPlatform::resizeFrame(int width, int height)
{
    // The window reports the new drawable size, which reaches the application then.
    if (width > 0 && height > 0)
        SDL_SetWindowSize(window_->window, width, height);
}

void SdlPlatform::frameSizeMayHaveChanged()
{
    const WindowMetrics before = metrics_;
    metrics_ = metricsOf(window_->window, window_->renderer);
    if (metrics_.drawableWidth == before.drawableWidth && metrics_.drawableHeight == before.drawableHeight)
        return;
    frameResized(metrics_.drawableWidth, metrics_.drawableHeight);
}

void SdlPlatform::drawFrame(const eng::DrawList& list, eng::Size designSize)
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(window_->renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return;
    window_->draw(list, designSize, w, h);
    if (framesShown_++ == 0) {
        // The first frame is shown: later pictures decode when first drawn, and the sound device
        // opens now. Not sooner: a thread loading libraries holds up the others' library and
        // thread calls, and the first frame was some milliseconds later for it.
        eng::TextureCache::getInstance()->setDecodeAhead(false);
        if (auto* mixer = dynamic_cast<sdl::MixerAudio*>(eng::Audio::getInstance()->device()))
            mixer->startOpening();
    }
}

bool SdlPlatform::screenshot(const std::string& pngPath) { return sdl::writeSceneScreenshot(frameSize(), pngPath); }

} // namespace sdl
