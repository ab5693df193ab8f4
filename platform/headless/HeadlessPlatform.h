#pragma once
// The headless platform: no window, a virtual clock and injected input. It is the template
// for every other backend: each function below is what a platform must provide.
//
// Time: every frame advances exactly the animation interval. While the application has
// stopped the animation (in the background) frames still pass and the platform's virtual
// time advances, but the director runs nothing except input.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/core/Math.h"

namespace eng {
class Application;
}

namespace headless {

class HeadlessPlatform {
public:
    static constexpr eng::Size kDefaultFrame{480, 800};

    explicit HeadlessPlatform(eng::Size frame = kDefaultFrame);
    ~HeadlessPlatform(); // ends a still running application

    // Gives the director the frame size the view will have and installs the recording
    // audio device. Call before start().
    void install();
    // Takes the application, sets its surface attributes and runs its start-up.
    // False when the application reports failure (it is then ended).
    bool start(eng::Application* app);
    eng::Application* application() const { return app_.get(); }
    bool isRunning() const { return app_ != nullptr; }

    // One frame of dt = the animation interval. Ends the application when it asked to end
    // during the frame. False once the application has ended (before or in this frame).
    bool step();
    // Up to n frames; stops early when the application ends. Returns the frames run.
    int stepFrames(long n);
    // Frames for `seconds` of virtual time: round(seconds / interval).
    static long framesFor(double seconds);
    // Virtual seconds this platform has advanced (also while the animation is stopped).
    double virtualTime() const { return virtualTime_; }

    // Input, dispatched at the start of the next frame. Positions in design units.
    void touch(eng::TouchPhase phase, eng::Vec2 where);
    void key(eng::KeyCode code, bool pressed);

    // Lifecycle calls of the application.
    void background();
    void foreground();
    void resize(int width, int height);

    // Draws the running scene into a PNG of the frame size.
    bool screenshot(const std::string& pngPath) const;
    eng::Size frameSize() const;

    // Ends the application now: onEnded runs, then the application is deleted (its
    // destructor runs the shutdown steps). Does nothing when none is running.
    void endApplication();
    // Called once when the application ends, before it is deleted.
    std::function<void()> onEnded;

private:
    eng::Size frame_;
    std::unique_ptr<eng::Application> app_;
    double virtualTime_ = 0;
};

} // namespace headless
