#pragma once
// The platform template: what every backend provides, one function a line. The engine
// declares it; platform/headless, platform/sdl and platform/web implement all of it, and the
// host drives whichever it chose through this interface alone. The window's step() sleeps until
// the frame's time; the browser's returns at once, its page calling it once an animation frame.
//
// A run: open(identity, application) -> start() -> step() until it returns false, the ended
// callback and the application's deletion coming with the last step (or endApplication()).
// step() ends the application when it asked to end in that frame or the user closed it.
// Input and lifecycle calls come between frames; input reaches the application at the next
// frame, lifecycle calls at once.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/Math.h"

namespace eng {

class Application;
class AudioDevice;
class DrawList;
class HttpTransport;
class PictureDecoder;
class TextEngine;
struct AppIdentity;

class Platform {
public:
    virtual ~Platform(); // a backend ends a still running application before it closes

    // --- The same for every backend ------------------------------------------------------
    // Takes the application, asks for its surface attributes, applies the identity, opens the
    // surface and installs the backend's services. False when this backend cannot run here;
    // the application is then deleted without being started.
    bool open(const AppIdentity& app, Application* application);
    Application* application() const { return app_.get(); }
    bool isRunning() const { return app_ != nullptr; }
    // Ends the application now: the ended callback, then its deletion (its shutdown steps),
    // then every write made durable. Does nothing when none runs.
    void endApplication();
    // Called once when the application ends, before it is deleted.
    void setEndedCallback(std::function<void()> fn) { ended_ = std::move(fn); }
    // Frames for `seconds` at the director's animation interval: round(seconds / interval).
    static long framesFor(double seconds);
    // Input: a touch phase at a point in design units, dispatched at the next frame.
    void deliverTouch(TouchPhase phase, Vec2 where);
    // Input: a key press or release, dispatched at the next frame.
    void deliverKey(KeyCode key, bool pressed);
    // Input: the mouse wheel turned over a point in design units (steps as WheelListener), at the next frame.
    void deliverWheel(Vec2 where, float steps);
    // Drawing: the frame's size in pixels.
    Size frameSize() const;

    // --- What each backend provides, one line each ----------------------------------------
    // Surface: opens what frames are drawn into (window, off-screen frame, canvas); false and a log line if it cannot.
    virtual bool openSurface(const AppIdentity& app) = 0;
    // Audio: the device that plays effects and pauses and resumes the background music.
    virtual std::unique_ptr<AudioDevice> makeAudioDevice() = 0;
    // HTTP: the transport the HTTP client's requests go through.
    virtual std::unique_ptr<HttpTransport> makeHttpTransport() = 0;
    // Pictures: decodes picture files (PNG, WebP) into RGBA pixels.
    virtual std::unique_ptr<PictureDecoder> makePictureDecoder() = 0;
    // Text: measures, lays out and renders text with real fonts, the identity's font families first.
    virtual std::unique_ptr<TextEngine> makeTextEngine(const AppIdentity& app) = 0;
    // Start: the application's start-up (launchApplication()); false when it fails, and it is then ended.
    virtual bool start() = 0;
    // Frame: input, the director's step, drawing, pacing; false once the application has ended (asked or closed).
    virtual bool step() = 0;
    // Clock: seconds since start, virtual where frames are stepped (each adds the interval), else real.
    virtual double clock() const = 0;
    // Lifecycle: the application goes to the background (hidden, minimised).
    virtual void enterBackground() = 0;
    // Lifecycle: the application comes back to the foreground.
    virtual void enterForeground() = 0;
    // Lifecycle: the frame becomes width x height pixels.
    virtual void resizeFrame(int width, int height) = 0;
    // Drawing: a draw list (design units) over the whole frame, shown.
    virtual void drawFrame(const DrawList& list, Size designSize) = 0;
    // Drawing: the running scene at the frame size as a PNG file; false and a log line on failure.
    virtual bool screenshot(const std::string& pngPath) = 0;

protected:
    // start()'s common part: the application's start-up; on failure its end (the caller reports it).
    bool launchApplication();
    // enterBackground()'s common part: the application's callback, then every write made
    // durable at once (the system may end a background application without asking).
    void applicationToBackground();
    // step()'s common part after the director's frame: writes made durable when due.
    static void afterFrame();

private:
    std::unique_ptr<Application> app_;
    std::function<void()> ended_;
};

} // namespace eng
