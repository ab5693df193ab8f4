#pragma once
// The desktop platform: an SDL2 window titled by the identity, opening where the last run left
// it or at about 90 % of the display's height, resizable and high-DPI aware, with the design
// area stretched over a drawable frame of its proportions and letterboxed in any other;
// real-time frames (dt = the time elapsed, at most 0.1 s); the mouse and touch fingers as
// the one touch, Escape / Backspace / the back key as the back key; F11 switches full screen;
// minimise and restore
// as background and foreground; effects through SDL_mixer.
#include <memory>

#include "engine/platform/Platform.h"
#include "platform/sdl/SdlInput.h"

namespace sdl {

class SdlPlatform : public eng::Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override; // ends a still running application, stops audio, closes SDL

    void resizeFrame(int width, int height) override; // resizes the window
    void drawFrame(const eng::DrawList& list, eng::Size designSize) override;
    bool screenshot(const std::string& pngPath) override;
    // Frames drawn and presented so far, and the waits that rested because nothing changed (tests).
    unsigned long framesShown() const { return framesShown_; }
    unsigned long idleRests() const { return idleRests_; }

protected:
    // False when there is no display to open a window on (SDL would quietly pick an
    // invisible off-screen driver), or SDL cannot make the window and its renderer.
    bool openSurface(const eng::AppIdentity& app) override;
    eng::PlatformServices makeServices(const eng::AppIdentity& app) override; // native, SDL_mixer
    void started() override; // the window takes the view's name as its title
    bool waitFor(double seconds, bool orInput) override;
    bool pollInput() override;
    bool showsFrames() const override { return true; }

private:
    struct Window;
    void handleLifecycle(Lifecycle what);
    void toggleFullScreen();
    void rememberWindowPlace(); // for the next run (platform/sdl/WindowPlace.h)
    void frameSizeMayHaveChanged();

    std::unique_ptr<Window> window_;
    WindowMetrics metrics_;
    TouchState touch_;
    unsigned long framesShown_ = 0, idleRests_ = 0;
    bool quit_ = false;
};

} // namespace sdl
