#pragma once
// The desktop platform: an SDL2 window titled "Varnel" (480 x 800, resizable, high-DPI
// aware) with the design area stretched over its drawable frame, real-time frames, the
// mouse and touch fingers as the one touch, Escape / Backspace / the back key as the back
// key, minimise and restore as background and foreground, effects through SDL_mixer.
#include <functional>
#include <string>

namespace eng {
class Application;
}

struct DesktopOptions {
    double quitAfter = -1;  // end after this many seconds of real time; < 0 = run until closed
    std::string screenshot; // write the last frame here as PNG when the run ends
    // Called once when the application ends, before it is deleted (the driver's `end`).
    std::function<void()> onEnded;
};

// Takes ownership of the application, opens the window, starts the application and runs
// frames until it ends, the window closes or quitAfter passes; then writes the screenshot,
// deletes the application (its shutdown steps), stops audio and closes SDL.
// Returns the exit status: 0 normally, 1 when start-up failed, 2 when no display can be
// opened (one line on stderr says how to run headless) or the screenshot cannot be
// written (one `varnel:` line; the run itself ended normally).
int runDesktop(eng::Application* app, const DesktopOptions& o);

// The one line printed when there is no display.
const char* noDisplayHint();
