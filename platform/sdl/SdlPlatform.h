#pragma once
// The desktop platform: an SDL2 window titled by the identity, the design size by default,
// resizable and high-DPI aware, with the design area stretched over its drawable frame;
// real-time frames (dt = the time elapsed, at most 0.1 s); the mouse and touch fingers as
// the one touch, Escape / Backspace / the back key as the back key; F11 switches full screen;
// minimise and restore
// as background and foreground; effects through SDL_mixer.
#include <memory>

#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/SdlInput.h"

namespace sdl {

class SdlPlatform : public eng::Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override; // ends a still running application, stops audio, closes SDL

    // False when there is no display to open a window on (SDL would quietly pick an
    // invisible off-screen driver), or SDL cannot make the window and its renderer.
    bool openSurface(const eng::AppIdentity& app) override;
    std::unique_ptr<eng::AudioDevice> makeAudioDevice() override;     // SDL_mixer
    std::unique_ptr<eng::HttpTransport> makeHttpTransport() override; // libcurl
    std::unique_ptr<eng::PictureDecoder> makePictureDecoder() override;
    std::unique_ptr<eng::TextEngine> makeTextEngine(const eng::AppIdentity& app) override;
    bool start() override; // then the window takes the view's name as its title
    // Waits for the frame's time first (vsync may already have paced it); while nothing
    // changes, for input, the next timer or the next flush of writes instead, and draws
    // nothing.
    bool step() override;
    double clock() const override;
    void enterBackground() override; // also stops drawing until the foreground
    void enterForeground() override;
    void resizeFrame(int width, int height) override; // resizes the window
    void drawFrame(const eng::DrawList& list, eng::Size designSize) override;
    bool screenshot(const std::string& pngPath) override;
    // Frames drawn and presented so far, and the waits that rested because nothing changed (tests).
    unsigned long framesShown() const { return framesShown_; }
    unsigned long idleRests() const { return idleRests_; }

private:
    struct Window;
    void pollEvents();
    void handleLifecycle(Lifecycle what);
    void toggleFullScreen();
    void frameSizeMayHaveChanged();
    void waitForFrameTime();

    std::unique_ptr<Window> window_;
    eng::DrawList list_;
    WindowMetrics metrics_;
    TouchState touch_;
    double started_ = 0, lastFrame_ = 0, frameDue_ = 0;
    unsigned long framesShown_ = 0, idleRests_ = 0;
    bool lastFrameChanged_ = true; // the frame just stepped changed what the window shows
    bool stepped_ = false, quit_ = false, background_ = false, minimised_ = false;
};

} // namespace sdl
