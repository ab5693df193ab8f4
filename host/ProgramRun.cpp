/*
 * Carries one run through parse(), start(), runToEnd() and end(), in that order. The first two
 * return kRunning to go on, or an exit status at which the caller stops. parse() fills the command
 * line and start-up data that the later stages read, while the platform and the driver exist only
 * from start() to end().
 */
#include "host/ProgramRun.h"

#include <cstdio>

#include "app/GameApp.h"
#include "engine/platform/Platform.h"
#include "engine/services/Http.h"

ProgramRun::ProgramRun(StartupRules rules) : rules_(std::move(rules)) {}

int ProgramRun::parse(int argc, char** argv)
{
    std::string error;
    if (!parseCommandLine(argc, argv, &cl_, &error))
        return usageError(error);
    if (cl_.help) {
        std::fputs(commandLineUsage(), stdout);
        return 0;
    }
    error = prepareStartup(cl_, rules_, &startup_, &events_);
    if (!error.empty())
        return usageError(error);
    return kRunning;
}

int ProgramRun::start(std::unique_ptr<eng::Platform> platform, const char* cannotOpen)
{
    // The asset root, seed and fixed clock must be in place before the application is made and the
    // platform opens.
    applyStartup(cl_, startup_, events_);
    platform_ = std::move(platform);
    RunSettings settings;
    settings.quitAfter = cl_.quitAfter;
    settings.screenshot = cl_.screenshot;
    driver_ = std::make_unique<Driver>(*platform_, events_);
    const int status =
        startApplication(*platform_, GameApp::identity(), makeApplication(cl_.start), *driver_, settings, cannotOpen);
    return status == kStarted ? kRunning : status;
}

int ProgramRun::runToEnd()
{
    if (startup_.script) {
        // A script read from standard input may wait for its next line: writes due meanwhile
        // are made durable while it waits.
        if (ScriptInput* input = startup_.scriptInput.get())
            driver_->setLineWait([input](double seconds) { return input->waitForInput(seconds); });
        return driver_->runScript(*startup_.script);
    }
    return driver_->runUntilEnd();
}

int ProgramRun::end(int status)
{
    // A repeated call shuts nothing down twice.
    if (ended_)
        return status;
    ended_ = true;
    // The driver was built on a reference to the platform, so it goes first.
    driver_.reset();
    platform_.reset();
    eng::HttpClient::getInstance()->shutdown();
    events_.unhook();
    events_.close();
    return status;
}
