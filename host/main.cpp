// The stand-in host's entry point: parses the command line, prepares the engine's services
// and the host, then runs the game (or the engine demo) on the chosen platform: headless or
// in a window, both through the one platform interface.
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
#include "host/RunApplication.h"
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

std::unique_ptr<eng::Platform> makePlatform(const CommandLine& cl)
{
    if (cl.headless)
        return std::make_unique<headless::HeadlessPlatform>(cl.frame);
    return std::make_unique<desktop::SdlPlatform>();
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
    host.noCountry = cl.noCountry;
    host.version = cl.version;
    host.none = cl.hostNone;
    startStandInHost(host);

    int status = 0;
    {
        std::unique_ptr<eng::Platform> platform = makePlatform(cl);
        RunSettings settings;
        settings.quitAfter = cl.quitAfter;
        settings.screenshot = cl.screenshot;
        settings.script = script;
        status = runApplication(*platform, GameApp::identity(), makeApplication(cl.start), events, settings);
    }

    eng::HttpClient::getInstance()->shutdown();
    events.unhook();
    events.close();
    return status;
}
