#include "platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/AppIdentity.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "platform/text/FontTable.h"
#include "platform/text/TtfTextEngine.h"
#include "platform/web/Browser.h"
#include "platform/web/BrowserPictures.h"
#include "platform/web/FetchTransport.h"
#include "platform/web/GlRenderer.h"
#include "platform/web/WebAudio.h"

namespace web {

namespace {

constexpr const char* kTag = "web";
constexpr const char* kFontTable = "/fonts/fonts.txt";
constexpr double kLongestStep = 0.1; // a stall (a hidden tab, a debugger) is not replayed at once

WebPlatform* gOpen = nullptr;

double secondsNow() { return emscripten_get_now() / 1000.0; }

eng::Size canvasSize()
{
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    return eng::Size(float(w), float(h));
}

} // namespace

WebPlatform* currentWebPlatform() { return gOpen; }

WebPlatform::WebPlatform(Pacing pacing, std::optional<eng::Size> frame) : pacing_(pacing), frame_(frame) {}

WebPlatform::~WebPlatform()
{
    endApplication();
    if (gOpen == this)
        gOpen = nullptr;
    eng::Files::getInstance()->setChangeObserver(nullptr);
    renderer_.reset();
}

bool WebPlatform::openSurface(const eng::AppIdentity& app)
{
    const int designW = std::max(1, int(std::lround(app.designSize.width)));
    const int designH = std::max(1, int(std::lround(app.designSize.height)));
    if (pacing_ == Pacing::Virtual) {
        const eng::Size f = frame_ ? *frame_ : app.designSize;
        varnel_web_set_canvas_size(std::max(1, int(std::lround(f.width))), std::max(1, int(std::lround(f.height))));
    } else {
        varnel_web_fit_canvas(designW, designH, 1);
    }
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = false; // an opaque canvas, as the window's frame is
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attrs);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        eng::logError(kTag, "no WebGL on this page's canvas");
        return false;
    }
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->init())
        return false;
    eng::Director::getInstance()->setFrameSize(canvasSize());
    // The writable directory lives in memory; each change goes to IndexedDB.
    eng::Files::getInstance()->setChangeObserver(
        [](const std::string& path) { varnel_web_storage_changed(path.c_str()); });
    gOpen = this;
    varnel_web_listen(pacing_ == Pacing::AnimationFrames ? 1 : 0);
    const eng::Size f = canvasSize();
    eng::logInfo(kTag, "canvas %dx%d", int(f.width), int(f.height));
    return true;
}

// A script's run on virtual time plays no sound (its time is not the listener's).
std::unique_ptr<eng::AudioDevice> WebPlatform::makeAudioDevice()
{
    return std::make_unique<WebAudio>(pacing_ == Pacing::AnimationFrames);
}

std::unique_ptr<eng::HttpTransport> WebPlatform::makeHttpTransport() { return std::make_unique<FetchTransport>(); }

std::unique_ptr<eng::PictureDecoder> WebPlatform::makePictureDecoder() { return std::make_unique<BrowserPictures>(); }

std::unique_ptr<eng::TextEngine> WebPlatform::makeTextEngine(const eng::AppIdentity& app)
{
    std::string table;
    if (!eng::Files::getInstance()->readFile(kFontTable, &table))
        eng::logError(kTag, "no font table at %s: labels have no fonts", kFontTable);
    return std::make_unique<text::TtfTextEngine>(app.fontFamilies,
                                                 std::make_unique<text::TableFontLocator>(text::parseFontTable(table)));
}

bool WebPlatform::start()
{
    if (!launchApplication())
        return false;
    startedAt_ = secondsNow();
    lastFrame_ = startedAt_;
    return true;
}

double WebPlatform::clock() const
{
    if (pacing_ == Pacing::Virtual)
        return virtualTime_;
    return startedAt_ > 0 ? secondsNow() - startedAt_ : 0;
}

bool WebPlatform::step()
{
    if (!isRunning())
        return false;
    auto* director = eng::Director::getInstance();
    const double began = secondsNow();
    if (pacing_ == Pacing::Virtual) {
        const double interval = director->getAnimationInterval();
        director->stepFrame(float(interval));
        virtualTime_ += interval;
    } else {
        const double dt = std::min(began - lastFrame_, kLongestStep);
        lastFrame_ = began;
        director->stepFrame(float(dt));
        if (!background_)
            showFrame();
    }
    afterFrame();
    if (director->isEndRequested()) {
        endApplication();
        return false;
    }
    return true;
}

void WebPlatform::showFrame()
{
    if (!isRunning() || !renderer_)
        return;
    auto* director = eng::Director::getInstance();
    director->buildDrawList(list_);
    drawFrame(list_, director->getDesignSize());
}

// A page hidden twice is told once; a script's every `background` reaches the application, as
// headless.
void WebPlatform::enterBackground()
{
    if (!application() || (background_ && pacing_ == Pacing::AnimationFrames))
        return;
    background_ = true;
    applicationToBackground();
}

void WebPlatform::enterForeground()
{
    if (!application() || (!background_ && pacing_ == Pacing::AnimationFrames))
        return;
    background_ = false;
    application()->applicationWillEnterForeground();
    lastFrame_ = secondsNow();
}

void WebPlatform::resizeFrame(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    varnel_web_set_canvas_size(width, height);
    pageResized(width, height);
}

void WebPlatform::pageResized(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    if (application())
        application()->applicationScreenSizeChanged(width, height);
    // The view follows its canvas even if the application ignored the change.
    auto* director = eng::Director::getInstance();
    const eng::Size f{float(width), float(height)};
    if (!(director->getFrameSize() == f))
        director->setFrameSize(f);
}

void WebPlatform::drawFrame(const eng::DrawList& list, eng::Size designSize)
{
    if (!renderer_)
        return;
    const eng::Size f = canvasSize();
    renderer_->render(list, designSize, int(f.width), int(f.height));
}

bool WebPlatform::screenshot(const std::string& pngPath)
{
    if (pngPath.empty() || !renderer_) {
        eng::logWarn("render", "screenshot: bad path or no canvas");
        return false;
    }
    showFrame();
    varnel_web_screenshot(pngPath.c_str());
    return true;
}

bool WebPlatform::screenshotPending() const { return varnel_web_screenshot_pending() != 0; }

void WebPlatform::pagePointer(eng::TouchPhase phase, float canvasX, float canvasY)
{
    if (pacing_ == Pacing::Virtual || !isRunning())
        return;
    // One touch at a time: a second press while one is held is not a touch.
    if (phase == eng::TouchPhase::Began) {
        if (touchDown_)
            return;
        touchDown_ = true;
    } else if (!touchDown_) {
        return;
    } else if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled) {
        touchDown_ = false;
    }
    deliverTouch(phase, eng::Director::getInstance()->frameToDesign(eng::Vec2(canvasX, canvasY)));
}

void WebPlatform::pageKey(eng::KeyCode key, bool pressed)
{
    if (pacing_ == Pacing::Virtual || !isRunning())
        return;
    deliverKey(key, pressed);
}

void WebPlatform::pageWheel(float canvasX, float canvasY, float steps)
{
    if (pacing_ == Pacing::Virtual || !isRunning() || steps == 0)
        return;
    deliverWheel(eng::Director::getInstance()->frameToDesign(eng::Vec2(canvasX, canvasY)), steps);
}

void WebPlatform::pageVisibility(bool hidden)
{
    if (pacing_ == Pacing::Virtual)
        return;
    if (hidden)
        enterBackground();
    else
        enterForeground();
}

void WebPlatform::pageContextRestored()
{
    // The old renderer's objects died with the context; deleting them is harmless.
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->init()) {
        eng::logError(kTag, "the WebGL context came back, but drawing cannot start again");
        renderer_.reset();
        return;
    }
    eng::logInfo(kTag, "the WebGL context was lost and is back");
}

} // namespace web

// The page's event handlers (varnel_web.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void varnel_web_pointer(int phase, float x, float y)
{
    static const eng::TouchPhase phases[] = {eng::TouchPhase::Began, eng::TouchPhase::Moved, eng::TouchPhase::Ended,
                                             eng::TouchPhase::Cancelled};
    if (auto* p = web::currentWebPlatform(); p && phase >= 0 && phase < 4)
        p->pagePointer(phases[phase], x, y);
}

EMSCRIPTEN_KEEPALIVE void varnel_web_key(int key, int pressed)
{
    static const eng::KeyCode keys[] = {eng::KeyCode::Other, eng::KeyCode::Back, eng::KeyCode::Enter,
                                        eng::KeyCode::Undo,  eng::KeyCode::H,    eng::KeyCode::P};
    auto* p = web::currentWebPlatform();
    if (p && key >= 0 && key < 6)
        p->pageKey(keys[key], pressed != 0);
    else if (p && key >= 6 && key < 16) // the digits 0..9
        p->pageKey(static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Digit0) + key - 6), pressed != 0);
}

EMSCRIPTEN_KEEPALIVE void varnel_web_wheel(float x, float y, float steps)
{
    if (auto* p = web::currentWebPlatform())
        p->pageWheel(x, y, steps);
}

EMSCRIPTEN_KEEPALIVE void varnel_web_visibility(int hidden)
{
    if (auto* p = web::currentWebPlatform())
        p->pageVisibility(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void varnel_web_resized(int width, int height)
{
    if (auto* p = web::currentWebPlatform())
        p->pageResized(width, height);
}

EMSCRIPTEN_KEEPALIVE void varnel_web_context_restored()
{
    if (auto* p = web::currentWebPlatform())
        p->pageContextRestored();
}
}
