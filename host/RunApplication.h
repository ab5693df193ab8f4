#pragma once
// One run of an application on a platform, the same for every backend: open, the data folder
// checked, start under the driver, then script lines or frames until the end, with the final
// screenshot and the `end` event.
#include <istream>
#include <optional>
#include <string>

class Driver;
class EventStream;
namespace eng {
class Application;
class Platform;
struct AppIdentity;
} // namespace eng

struct RunSettings {
    std::optional<double> quitAfter; // --quit-after
    std::string screenshot;          // --screenshot
    std::istream* script = nullptr;  // --script; none = frames until the end
};

// The line printed when the platform cannot run here (a window without a display).
const char* noDisplayHint();

// startApplication()'s answer when the application runs.
constexpr int kStarted = -1;

// Takes the application and starts it on the platform under the driver (quit time and final
// screenshot from the settings), the data folder checked once the platform has named it.
// kStarted, else the exit status: 1 when its start-up failed; 2 when the platform cannot run
// here (one `varnel:` line with `cannotOpen`).
int startApplication(eng::Platform& platform, const eng::AppIdentity& identity, eng::Application* application,
                     Driver& driver, const RunSettings& settings, const char* cannotOpen = noDisplayHint());

// Takes the application and runs it on the platform to its end. Returns the exit status:
// 0 after a normal end; 1 when its start-up failed; 2 when the platform cannot run here
// (one `varnel:` line with noDisplayHint()), after a bad script line, or when the final
// screenshot cannot be written (after a normal end).
int runApplication(eng::Platform& platform, const eng::AppIdentity& identity, eng::Application* application,
                   EventStream& events, const RunSettings& settings);
