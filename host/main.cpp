// The stand-in host's entry point on the desktop: parses the command line, prepares the
// engine's services and the host, then runs the game (or the engine demo) on the chosen
// platform: headless or in a window, both through the one platform interface.
#include <cstdio>
#include <memory>

#include "app/GameApp.h"
#include "engine/services/Http.h"
#include "host/CommandLine.h"
#include "host/EventStream.h"
#include "host/HostOutlets.h"
#include "host/RunApplication.h"
#include "host/Startup.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

#ifndef VARNEL_DEFAULT_ASSETS
#define VARNEL_DEFAULT_ASSETS "assets"
#endif

namespace {

std::unique_ptr<eng::Platform> makePlatform(const CommandLine& cl)
{
    if (cl.headless)
        return std::make_unique<headless::HeadlessPlatform>(cl.frame);
    return std::make_unique<sdl::SdlPlatform>();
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
    Startup startup;
    EventStream events;
    StartupRules rules;
    rules.defaultAssets = VARNEL_DEFAULT_ASSETS;
    error = prepareStartup(cl, rules, &startup, &events);
    if (!error.empty())
        return usageError(error);
    applyStartup(cl, startup, events);
    if (!cl.headless)
        hostout::setOutlets(hostout::desktopOutlets());

    int status = 0;
    {
        std::unique_ptr<eng::Platform> platform = makePlatform(cl);
        RunSettings settings;
        settings.quitAfter = cl.quitAfter;
        settings.screenshot = cl.screenshot;
        settings.script = startup.script;
        status = runApplication(*platform, GameApp::identity(), makeApplication(cl.start), events, settings);
    }

    eng::HttpClient::getInstance()->shutdown();
    events.unhook();
    events.close();
    return status;
}
