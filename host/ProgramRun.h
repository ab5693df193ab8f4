#pragma once
// One run of the program, the same for every entry point (the desktop's main(), the browser
// page): the command line and its checks, the start-up, the platform opened with the game, the
// data folder checked before the progress is read, the driver, and at the end the shutdown
// (the platform closed, HTTP stopped, the event stream closed). The page waits for the browser
// between its command line and its platform, and runs the script or the frames a turn at a
// time; main() runs them to the end at once.
#include <memory>
#include <string>

#include "host/CommandLine.h"
#include "host/Driver.h"
#include "host/EventStream.h"
#include "host/RunApplication.h"
#include "host/Startup.h"

namespace eng {
class Platform;
}

class ProgramRun {
public:
    // Goes on.
    static constexpr int kRunning = -1;

    explicit ProgramRun(StartupRules rules);

    // The command line and its checks (the script and the event stream opened): kRunning, or
    // the exit status of a usage error or of --help.
    int parse(int argc, char** argv);
    const CommandLine& commandLine() const { return cl_; }
    const Startup& startup() const { return startup_; }
    bool scripted() const { return startup_.script != nullptr; }

    // The engine services and the stand-in host, then the game on the platform: opened, the
    // data folder checked, the driver set, started. kRunning, or the exit status when it could
    // not open (`cannotOpen` said on stderr) or start.
    int start(std::unique_ptr<eng::Platform> platform, const char* cannotOpen = noDisplayHint());
    Driver& driver() { return *driver_; }
    eng::Platform& platform() { return *platform_; }
    // After start(): the script, else the frames, to the application's end; the exit status.
    int runToEnd();
    // The shutdown; returns the status given.
    int end(int status);

private:
    StartupRules rules_;
    CommandLine cl_;
    Startup startup_;
    EventStream events_;
    std::unique_ptr<eng::Platform> platform_;
    std::unique_ptr<Driver> driver_;
    bool ended_ = false;
};
