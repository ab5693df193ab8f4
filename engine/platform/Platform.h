#pragma once
// The platform template. The base class runs the frame; platform/headless, platform/sdl and
// platform/web provide its primitives (the surface, the services, waiting, input, presenting),
// and the host drives whichever it chose through the public part alone.
//
// A run: open(identity, application) -> start() -> step() until it returns false, the ended
// callback and the application's deletion coming with the last step (or endApplication()).
// One step is the frame outline, the same for every backend:
//   wait for the frame's time (after a frame that changed nothing: for input, the next timer
//   or the next flush instead), poll input (a close ends the application), the director's
//   step (dt: the interval on virtual time, else the real time elapsed, at most 0.1 s), the
//   writes due made durable, the frame drawn and presented only when something changed and
//   the frame is shown at all, and the end check (the application asked to end).
// Input and lifecycle calls come between frames; input reaches the application at the next
// frame, lifecycle calls at once.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

class Application;
class AudioDevice;
class HttpTransport;
class PictureDecoder;
class TextEngine;
struct AppIdentity;

// Frames stepped by the animation interval (a script drives), or on the real clock (a person plays).
enum class FrameTime { Virtual, Real };

// What a backend installs when it opens: each service the engine reaches through an interface.
struct PlatformServices {
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<HttpTransport> http;
    std::unique_ptr<PictureDecoder> pictures;
    std::unique_ptr<TextEngine> text;
    PlatformServices();
    PlatformServices(PlatformServices&&) noexcept;
    PlatformServices& operator=(PlatformServices&&) noexcept;
    ~PlatformServices();
};

class Platform {
public:
    virtual ~Platform(); // a backend ends a still running application before it closes

    // Takes the application, asks for its surface attributes, applies the identity, opens the
    // surface and installs the backend's services. False when this backend cannot run here;
    // the application is then deleted without being started.
    bool open(const AppIdentity& app, Application* application);
    // The application's start-up; false when it fails, and it is then ended.
    bool start();
    // One frame (the outline above); false once the application has ended (asked or closed).
    bool step();
    Application* application() const { return app_.get(); }
    bool isRunning() const { return app_ != nullptr; }
    // Ends the application now: the ended callback, then its deletion (its shutdown steps),
    // then every write made durable. Does nothing when none runs.
    void endApplication();
    // Called once when the application ends, before it is deleted.
    void setEndedCallback(std::function<void()> fn) { ended_ = std::move(fn); }
    // Seconds since start: virtual (each frame adds the interval) or real.
    double clock() const;
    FrameTime frameTime() const { return time_; }
    // Frames for `seconds` at the director's animation interval: round(seconds / interval).
    static long framesFor(double seconds);
    // Input: a touch phase at a point in design units, dispatched at the next frame.
    void deliverTouch(TouchPhase phase, Vec2 where);
    // Input: a key press or release, dispatched at the next frame.
    void deliverKey(KeyCode key, bool pressed);
    // Input: the mouse wheel turned over a point in design units (steps as WheelListener), at the next frame.
    void deliverWheel(Vec2 where, float steps);
    // Lifecycle: the application goes to the background (its callback, then every write made
    // durable at once: the system may end a background application without asking), and
    // comes back. On virtual time every call reaches the application (a script's command);
    // on real time only a change does (the system may say it twice). No frame is shown
    // while in the background.
    void enterBackground();
    void enterForeground();
    // Drawing: the frame's size in pixels.
    Size frameSize() const;
    // Draws the running scene now, whether or not it changed.
    void showFrame();

    // --- What each backend provides, one line each ----------------------------------------
    // Lifecycle: the frame becomes width x height pixels (the window or canvas resized, or just the frame).
    virtual void resizeFrame(int width, int height) = 0;
    // Drawing: a draw list (design units) over the whole frame, presented.
    virtual void drawFrame(const DrawList& list, Size designSize) = 0;
    // Drawing: the running scene at the frame size as a PNG file; false and a log line on failure.
    virtual bool screenshot(const std::string& pngPath) = 0;

protected:
    explicit Platform(FrameTime time);

    // Surface: opens what frames are drawn into (window, off-screen frame, canvas); false and a log line if it cannot.
    virtual bool openSurface(const AppIdentity& app) = 0;
    // Services: the audio device, HTTP transport, picture decoder and text engine to install.
    virtual PlatformServices makeServices(const AppIdentity& app) = 0;
    // Start: after the application's start-up succeeded (a window takes the view's title).
    virtual void started() {}
    // Pacing: waits up to `seconds` (real time only), for input too when `orInput`. False
    // when the backend cannot wait and skips this turn instead (the browser rests its loop).
    virtual bool waitFor(double seconds, bool orInput) = 0;
    // Input: the system's events queued for the director; false when the user closed the application.
    virtual bool pollInput() = 0;
    // Drawing: whether frames are shown at all (a screen; not the headless frame, not a script's canvas).
    virtual bool showsFrames() const = 0;
    // Resting: the longest rest while nothing changes, in seconds: functions posted from other
    // threads and the every-frame polls (the host's messages) wait no longer than this.
    virtual double longestRest() const { return 0.1; }

    // For backends: the frame became width x height (the system or the application's call):
    // the application is told, and the view follows even if the application ignored it.
    void frameResized(int width, int height);
    // For backends: the system hid or showed the application.
    void systemVisibility(bool hidden);
    bool inBackground() const { return background_; }

private:
    bool waitForFrameTime();

    FrameTime time_;
    std::unique_ptr<Application> app_;
    std::function<void()> ended_;
    DrawList list_;
    double virtualTime_ = 0, started_ = 0, lastFrame_ = 0, frameDue_ = 0;
    bool stepped_ = false, lastFrameChanged_ = true, background_ = false;
};

} // namespace eng
