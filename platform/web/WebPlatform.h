#pragma once
// The browser platform: the page's canvas drawn with WebGL, pictures decoded by the browser when
// the page loads, labels measured and drawn by the native text stack with the very fonts the
// native build finds (compiled from Debian's sources), the pointer (mouse, pen, a finger) as the
// one touch, the mouse wheel, Escape, Backspace and the browser's back navigation as the back key, the page hidden
// and shown as background and foreground, effects through Web Audio, HTTP through fetch, and the
// writable directory kept in the browser's IndexedDB.
//
// Pacing: on animation frames (a person plays; real time, dt clamped to 0.1 s, a frame drawn only
// when something changed), or virtual (a script drives, as headless: dt is the animation interval
// and the page's own input is ignored; the frame is drawn when the page asks, showFrame()). No
// step() blocks: the page's main loop calls it once per animation frame or script line and
// returns to the browser; where the window would rest, the main loop rests instead: its next
// turn comes from a timer at the time the window would wake, or at once with the page's input.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"

namespace web {

class GlRenderer;

enum class Pacing { AnimationFrames, Virtual };

class WebPlatform : public eng::Platform {
public:
    // `frame`: the canvas size for a virtual run; animation frames size the canvas to the window.
    WebPlatform(Pacing pacing, std::optional<eng::Size> frame);
    ~WebPlatform() override; // ends a still running application

    void resizeFrame(int width, int height) override; // resizes the canvas
    void drawFrame(const eng::DrawList& list, eng::Size designSize) override;
    // Shows the running scene on the canvas, keeps it as a PNG file at the path in the page's
    // files, and asks whoever watches the page (the test harness) to capture the page:
    // screenshotPending() until they say they have.
    bool screenshot(const std::string& pngPath) override;

    Pacing pacing() const { return pacing_; }
    bool screenshotPending() const;

    // From the page's event handlers, between frames; each wakes a resting main loop.
    void pagePointer(eng::TouchPhase phase, float canvasX, float canvasY); // canvas pixels, y down
    void pageKey(eng::KeyCode key, bool pressed);
    void pageWheel(float canvasX, float canvasY, float steps); // notches, positive away from the user
    void pageVisibility(bool hidden);
    void pageResized(int width, int height);
    void pageContextRestored(); // the WebGL context came back after a loss: a new renderer
    // Input during a rest: the main loop runs again at once.
    void wake();

protected:
    bool openSurface(const eng::AppIdentity& app) override; // a WebGL context on the page's canvas
    eng::PlatformServices
    makeServices(const eng::AppIdentity& app) override;  // Web Audio, fetch, the browser's pictures, SDL_ttf
    bool waitFor(double seconds, bool orInput) override; // rests the main loop instead
    bool pollInput() override { return true; }           // the page's handlers deliver it
    bool showsFrames() const override { return pacing_ == Pacing::AnimationFrames; }
    // One thread, so nothing is posted from elsewhere; each turn of the resting loop costs the
    // browser a wake-up (ten a second cost a settled board 0.02 of a core), and input ends a rest
    // at once.
    double longestRest() const override { return 1.0; }

private:
    void loopOn(int timing, int value);

    Pacing pacing_;
    std::optional<eng::Size> frame_;
    std::unique_ptr<GlRenderer> renderer_;
    bool touchDown_ = false;
    // The main loop's timing as last set (emscripten's EM_TIMING_*): animation frames, or a
    // timer while resting. The page's loop starts on animation frames.
    int loopTiming_ = 1, loopValue_ = 1;
};

// The platform the page's event handlers reach (the one open); null when none is.
WebPlatform* currentWebPlatform();

} // namespace web
