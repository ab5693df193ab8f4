/*
 * Takes one application through open, data folder, driver set-up and start, then returns the
 * driver's status from running either the script or frames until the end. A failed open or start
 * prints one line to stderr and returns before the driver runs any script line or frame.
 */
#include "host/RunApplication.h"

#include <cstdio>

#include "engine/platform/Platform.h"
#include "host/DataFolder.h"
#include "host/Driver.h"

const char* noDisplayHint() { return "no display: run `varnel --headless ...` or `xvfb-run make run`"; }

int runApplication(eng::Platform& platform, const eng::AppIdentity& identity, eng::Application* application,
                   EventStream& events, const RunSettings& settings)
{
    if (!platform.open(identity, application)) {
        std::fprintf(stderr, "varnel: %s\n", noDisplayHint());
        return Driver::kExitBadInput;
    }
    // The identity has named the default data folder by now; the progress is read at start.
    prepareDataFolder();
    Driver driver(platform, events);
    driver.setQuitAfter(settings.quitAfter);
    driver.setFinalScreenshot(settings.screenshot);
    if (!platform.start()) {
        std::fprintf(stderr, "varnel: the application failed to start\n");
        return 1;
    }
    return settings.script ? driver.runScript(*settings.script) : driver.runUntilEnd();
}
