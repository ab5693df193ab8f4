// The stand-in host's entry point: parses the command line, prepares the engine's services
// and the host, then runs the game (or the engine demo) headless or in a window.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/services/Files.h"
#include "engine/services/Http.h"
#include "host/CommandLine.h"
#include "host/DemoScene.h"
#include "host/Driver.h"
#include "host/EventStream.h"
#include "host/StandInHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

#ifndef VARNEL_DEFAULT_ASSETS
#define VARNEL_DEFAULT_ASSETS "assets"
#endif

namespace {

int usageError(const std::string& message)
{
    std::fprintf(stderr, "varnel: %s\n", message.c_str());
    return Driver::kExitBadInput;
}

eng::Application* makeApplication(const std::string& start)
{
    if (start == "demo")
        return new DemoApp();
    GameApp::setStartTarget(start);
    return new GameApp();
}

int runHeadless(const CommandLine& cl, EventStream& events, std::istream* script)
{
    headless::HeadlessPlatform platform(cl.frame);
    platform.install();
    platform.onEnded = [&events] { events.end(); };
    if (!platform.start(makeApplication(cl.start))) {
        std::fprintf(stderr, "varnel: the application failed to start\n");
        return 1;
    }
    Driver driver(platform, events);
    driver.setQuitAfter(cl.quitAfter);
    driver.setFinalScreenshot(cl.screenshot);
    int status = script ? driver.runScript(*script) : driver.runUntilEnd();
    if (status != Driver::kExitOk) {
        // A bad script line: the run stops here without an `end` event.
        platform.onEnded = nullptr;
        platform.endApplication();
    }
    return status;
}

int runWindowed(const CommandLine& cl, EventStream& events)
{
    DesktopOptions o;
    o.quitAfter = cl.quitAfter ? *cl.quitAfter : -1;
    o.screenshot = cl.screenshot;
    o.onEnded = [&events] { events.end(); };
    return runDesktop(makeApplication(cl.start), o);
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine cl;
    std::string error;
    if (!parseCommandLine(argc, argv, &cl, &error))
        return usageError(error);
    if (cl.help) {
        std::fputs(commandLineUsage(), stdout);
        return 0;
    }
    if (cl.start != "demo" && !GameApp::isKnownStartTarget(cl.start))
        return usageError("unknown start target '" + cl.start + "'");
    if (!cl.script.empty() && !cl.headless)
        return usageError("--script needs --headless");

    // Without its pictures the game would run blank; say so instead.
    const std::string assets = cl.assets.empty() ? std::string(VARNEL_DEFAULT_ASSETS) : cl.assets;
    std::error_code noThrow;
    if (!std::filesystem::is_directory(assets, noThrow))
        return usageError("the asset directory '" + assets + "' does not exist (try --assets DIR)");

    std::ifstream scriptFile;
    std::istream* script = nullptr;
    if (cl.script == "-") {
        script = &std::cin;
    } else if (!cl.script.empty()) {
        // A directory opens as a stream that reads nothing; it is no script either.
        if (!std::filesystem::is_directory(cl.script, noThrow))
            scriptFile.open(cl.script);
        if (!scriptFile.is_open() || !scriptFile)
            return usageError("cannot read the script file '" + cl.script + "'");
        script = &scriptFile;
    }

    EventStream events;
    if (!cl.events.empty() && !events.open(cl.events))
        return usageError("cannot write the event file '" + cl.events + "'");

    auto* files = eng::Files::getInstance();
    if (!cl.dataDir.empty())
        files->setWritableFolder(cl.dataDir);
    files->setAssetRoot(assets);
    if (cl.seed)
        eng::seedRandom(*cl.seed);
    if (cl.now)
        eng::clockFix(*cl.now);

    events.hook();
    HostSettings host;
    host.language = cl.language;
    host.country = cl.country;
    host.version = cl.version;
    host.none = cl.hostNone;
    startStandInHost(host);

    int status = cl.headless ? runHeadless(cl, events, script) : runWindowed(cl, events);

    eng::HttpClient::getInstance()->shutdown();
    events.unhook();
    events.close();
    return status;
}
