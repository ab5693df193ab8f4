/*
 * Opens a platform with an application and starts it under a driver. startApplication() stops at
 * the first of these steps that fails and returns its exit status. runApplication() makes the
 * driver, goes through startApplication() and then has the driver run the script or the frames.
 */
#include "host/RunApplication.h"

#include <cstdio>

#include "engine/platform/Platform.h"
#include "host/DataFolder.h"
#include "host/Driver.h"

const char* noDisplayHint() { return "no display: run `varnel --headless ...` or `xvfb-run make run`"; }

int startApplication(eng::Platform& platform, const eng::AppIdentity& identity, eng::Application* application,
                     Driver& driver, const RunSettings& settings, const char* cannotOpen)
{
    if (!platform.open(identity, application)) {
        std::fprintf(stderr, "varnel: %s\n", cannotOpen);
        return Driver::kExitBadInput;
    }
    // The identity has named the default data folder by now; the progress is read at start.
    prepareDataFolder();
    // Handed over before start(), so the driver knows its end conditions before the application
    // runs.
    driver.setQuitAfter(settings.quitAfter);
    driver.setFinalScreenshot(settings.screenshot);
    if (!platform.start()) {
        std::fprintf(stderr, "varnel: the application failed to start\n");
        return 1;
    }
    return kStarted;
}

int runApplication(eng::Platform& platform, const eng::AppIdentity& identity, eng::Application* application,
                   EventStream& events, const RunSettings& settings)
{
    Driver driver(platform, events);
    const int status = startApplication(platform, identity, application, driver, settings);
    if (status != kStarted)
        return status;
    return settings.script ? driver.runScript(*settings.script) : driver.runUntilEnd();
}
