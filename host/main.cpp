// The stand-in host's entry point on the desktop: the one program run (host/ProgramRun.h) on
// the chosen platform, headless or in a window, to its end.
#include <memory>

#include <malloc.h>

#include "host/HostOutlets.h"
#include "host/ProgramRun.h"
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
    StartupRules rules;
    rules.defaultAssets = VARNEL_DEFAULT_ASSETS;
    ProgramRun run(rules);
    int status = run.parse(argc, argv);
    if (status != ProgramRun::kRunning)
        return status;
    if (!run.commandLine().headless) {
        hostout::setOutlets(hostout::desktopOutlets());
        // One malloc arena for every thread: the threads that decode pictures, start fontconfig
        // and open the sound device at start would otherwise each keep an arena of their own
        // (some 2 MiB of peak memory), for allocations that seldom meet.
        mallopt(M_ARENA_MAX, 1);
    }
    status = run.start(makePlatform(run.commandLine()));
    if (status == ProgramRun::kRunning)
        status = run.runToEnd();
    return run.end(status);
}
