#include "platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FrameChange.h"
#include "engine/core/Log.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/SystemWishes.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "platform/text/FontTable.h"
#include "platform/text/TtfTextEngine.h"
#include "platform/web/Browser.h"
#include "platform/web/BrowserPictures.h"
#include "platform/web/FetchTransport.h"
#include "platform/web/GlRenderer.h"
#include "platform/web/PageFonts.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebSpeech.h"

namespace web {

namespace {

constexpr const char* kTag = "web";
constexpr const char* kFontTable = "/fonts/fonts.txt";
constexpr const char* kFontCoverage = "/fonts/coverage.txt"; // the characters of the fonts fetched later

// Not owned: set by openSurface() and cleared by the destructor of the platform it points to.
WebPlatform* gOpen = nullptr;

// The canvas's own pixels, not its CSS size on the page; the renderer and the Director's frame
// size both count in these.
eng::Size canvasSize()
{
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    return eng::Size(float(w), float(h));
}

} // namespace

WebPlatform* currentWebPlatform() { return gOpen; }

WebPlatform::WebPlatform(Pacing pacing, std::optional<eng::Size> frame)
    : eng::Platform(pacing == Pacing::Virtual ? eng::FrameTime::Virtual : eng::FrameTime::Real), pacing_(pacing),
      frame_(frame)
{}

WebPlatform::~WebPlatform()
{
    endApplication();
    if (gOpen == this)
        gOpen = nullptr;
    eng::Files::getInstance()->setChangeObserver(nullptr);
    stopSpeaking();
    eng::Files::getInstance()->setFlushObserver(nullptr);
    renderer_.reset();
}

bool WebPlatform::openSurface(const eng::AppIdentity& app)
{
    eng::setSystemAsksReducedMotion(varnel_web_prefers_reduced_motion() != 0);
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
    // Frames redraw only what changed: the canvas keeps the last picture.
    attrs.preserveDrawingBuffer = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attrs);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        eng::logError(kTag, "no WebGL on this page's canvas");
        return false;
    }
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->init())
        return false;
    eng::Director::getInstance()->setFrameSize(canvasSize());
    // The writable directory lives in memory; it goes to IndexedDB when the engine flushes.
    eng::Files::getInstance()->setChangeObserver(
        [](const std::string& path) { varnel_web_storage_changed(path.c_str()); });
    eng::Files::getInstance()->setFlushObserver([] { varnel_web_storage_flush(); });
    gOpen = this;
    speakIntoLiveRegion();
    varnel_web_listen(pacing_ == Pacing::AnimationFrames ? 1 : 0);
    const eng::Size f = canvasSize();
    eng::logInfo(kTag, "canvas %dx%d", int(f.width), int(f.height));
    return true;
}

eng::PlatformServices WebPlatform::makeServices(const eng::AppIdentity& app)
{
    eng::PlatformServices s;
    // A script's run on virtual time plays no sound (its time is not the listener's).
    s.audio = std::make_unique<WebAudio>(pacing_ == Pacing::AnimationFrames);
    s.http = std::make_unique<FetchTransport>();
    s.pictures = std::make_unique<BrowserPictures>();
    std::string table;
    if (!eng::Files::getInstance()->readFile(kFontTable, &table))
        eng::logError(kTag, "no font table at %s: labels have no fonts", kFontTable);
    std::string coverage;
    if (!eng::Files::getInstance()->readFile(kFontCoverage, &coverage))
        eng::logWarn(kTag, "no font coverage at %s: every font of the table is taken as here", kFontCoverage);
    s.text = std::make_unique<text::TtfTextEngine>(
        app.fontFamilies, std::make_unique<text::TableFontLocator>(text::parseFontTable(table)),
        std::make_unique<PageFonts>(text::FontCoverage::parse(coverage)));
    return s;
}

bool WebPlatform::waitFor(double seconds, bool orInput)
{
    // The browser paces the frames that follow a change (animation frames); only a rest is
    // ours. The main loop's next turn then comes from a timer, without an animation frame (an
    // animation frame asks the browser for a new picture of the page, at a cost), and the
    // page's input brings it at once (wake()). This turn is skipped.
    if (!orInput) {
        loopOn(EM_TIMING_RAF, 1);
        return true;
    }
    if (seconds <= 0.001) {
        // The time is up: this turn runs, and the next comes at once to see whether to rest again.
        if (loopTiming_ == EM_TIMING_SETTIMEOUT)
            loopOn(EM_TIMING_SETTIMEOUT, 0);
        return true;
    }
    loopOn(EM_TIMING_SETTIMEOUT, int(std::ceil(seconds * 1000)));
    return false;
}

void WebPlatform::loopOn(int timing, int value)
{
    if (timing == loopTiming_ && value == loopValue_)
        return;
    loopTiming_ = timing;
    loopValue_ = value;
    emscripten_set_main_loop_timing(timing, value);
}

void WebPlatform::wake()
{
    if (loopTiming_ != EM_TIMING_SETTIMEOUT)
        return;
    // Input during a rest: the loop starts again now, on animation frames.
    loopOn(EM_TIMING_RAF, 1);
    emscripten_resume_main_loop();
}

void WebPlatform::resizeFrame(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    // The canvas changes first, then the resize takes the same path as one that the page reports.
    varnel_web_set_canvas_size(width, height);
    pageResized(width, height);
}

void WebPlatform::pageResized(int width, int height)
{
    wake();
    eng::FrameChange::mark(); // a resized canvas is blank until drawn again
    if (renderer_)
        renderer_->invalidate();
    frameResized(width, height);
}

void WebPlatform::drawFrame(const eng::DrawList& list, eng::Size designSize)
{
    if (!renderer_)
        return;
    // Asked for at each draw, so a resized canvas needs no word to the renderer.
    const eng::Size f = canvasSize();
    renderer_->render(list, designSize, int(f.width), int(f.height));
}

// True means that the capture was requested, not that it is finished; screenshotPending() tells
// when it is.
bool WebPlatform::screenshot(const std::string& pngPath)
{
    if (pngPath.empty() || !renderer_) {
        eng::logWarn("render", "screenshot: bad path or no canvas");
        return false;
    }
    // Drawn right before the request, since by default WebGL does not keep its drawing buffer once
    // the browser has shown it.
    showFrame();
    varnel_web_screenshot(pngPath.c_str());
    return true;
}

bool WebPlatform::screenshotPending() const { return varnel_web_screenshot_pending() != 0; }

void WebPlatform::pagePointer(eng::TouchPhase phase, float canvasX, float canvasY)
{
    if (pacing_ == Pacing::Virtual || !isRunning())
        return;
    wake();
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
    wake();
    deliverKey(key, pressed);
}

void WebPlatform::pageWheel(float canvasX, float canvasY, float steps)
{
    if (pacing_ == Pacing::Virtual || !isRunning() || steps == 0)
        return;
    wake();
    deliverWheel(eng::Director::getInstance()->frameToDesign(eng::Vec2(canvasX, canvasY)), steps);
}

void WebPlatform::pageVisibility(bool hidden)
{
    if (pacing_ == Pacing::Virtual)
        return;
    wake();
    systemVisibility(hidden);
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
    wake();
    eng::FrameChange::mark();
}

} // namespace web

// The page's event handlers (varnel_web.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void varnel_web_pointer(int phase, float x, float y)
{
    // The page's numbers index this table, 0 for Began to 3 for Cancelled, so its order must match
    // the script's; other numbers are ignored.
    static const eng::TouchPhase phases[] = {eng::TouchPhase::Began, eng::TouchPhase::Moved, eng::TouchPhase::Ended,
                                             eng::TouchPhase::Cancelled};
    if (auto* p = web::currentWebPlatform(); p && phase >= 0 && phase < 4)
        p->pagePointer(phases[phase], x, y);
}

EMSCRIPTEN_KEEPALIVE void varnel_web_key(int key, int pressed)
{
    // The numbers varnel_web.js gives its keys; 13..22 are the digits 0..9.
    static const eng::KeyCode keys[] = {
        eng::KeyCode::Other, eng::KeyCode::Back,    eng::KeyCode::Enter, eng::KeyCode::Undo, eng::KeyCode::H,
        eng::KeyCode::P,     eng::KeyCode::Left,    eng::KeyCode::Right, eng::KeyCode::Up,   eng::KeyCode::Down,
        eng::KeyCode::Tab,   eng::KeyCode::BackTab, eng::KeyCode::Space};
    constexpr int kFirstDigit = 13;
    auto* p = web::currentWebPlatform();
    if (!p)
        return;
    if (key >= 0 && key < kFirstDigit)
        p->pageKey(keys[key], pressed != 0);
    else if (key >= kFirstDigit && key < kFirstDigit + 10)
        p->pageKey(eng::keyOfDigit(key - kFirstDigit), pressed != 0);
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
