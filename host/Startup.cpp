#include "host/Startup.h"

#include <cstdio>
#include <filesystem>

#include "app/GameApp.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/services/Files.h"
#include "host/DemoScene.h"
#include "host/Driver.h"
#include "host/EventStream.h"
#include "host/StandInHost.h"

std::string prepareStartup(const CommandLine& cl, const StartupRules& rules, Startup* out, EventStream* events)
{
    if (cl.start != "demo" && !GameApp::isKnownStartTarget(cl.start))
        return "unknown start target '" + cl.start + "'";
    if (!cl.script.empty() && rules.scriptNeedsHeadless && !cl.headless)
        return "--script needs --headless";

    // Without its pictures the game would run blank; say so instead.
    out->assets = cl.assets.empty() ? rules.defaultAssets : cl.assets;
    // With an error code the check does not throw: a path that cannot be examined counts as no
    // directory.
    std::error_code noThrow;
    if (!std::filesystem::is_directory(out->assets, noThrow))
        return "the asset directory '" + out->assets + "' does not exist (try --assets DIR)";

    if (cl.script == "-") {
        if (!rules.scriptFromStdin)
            return "--script - (standard input) is not available here: give a script file";
        out->scriptInput = std::make_unique<ScriptInput>();
        out->script = &out->scriptInput->stream();
    } else if (!cl.script.empty()) {
        // A directory opens as a stream that reads nothing; it is no script either.
        if (!std::filesystem::is_directory(cl.script, noThrow))
            out->scriptFile.open(cl.script);
        if (!out->scriptFile.is_open() || !out->scriptFile)
            return "cannot read the script file '" + cl.script + "'";
        // The pointer leads into the Startup itself, which must therefore stay in place while the
        // script is read.
        out->script = &out->scriptFile;
    }

    // Opened last, so a run refused by an earlier check leaves the event file untouched.
    if (!cl.events.empty() && !events->open(cl.events))
        return "cannot write the event file '" + cl.events + "'";
    return {};
}

void applyStartup(const CommandLine& cl, const Startup& startup, EventStream& events)
{
    auto* files = eng::Files::getInstance();
    if (!cl.dataDir.empty())
        files->setWritableFolder(cl.dataDir);
    files->setAssetRoot(startup.assets);
    if (cl.seed)
        eng::seedRandom(*cl.seed);
    GameApp::setStartDeal(cl.deal);
    if (cl.now)
        eng::clockFix(*cl.now);

    events.hook();
    HostSettings host;
    host.language = cl.language;
    host.country = cl.country;
    host.noCountry = cl.noCountry;
    host.version = cl.version;
    host.none = cl.hostNone;
    // Only a windowed run without a script fetches the catalogue by itself.
    host.startCatalogue = !cl.headless && !startup.script;
    startStandInHost(host);
}

eng::Application* makeApplication(const std::string& start)
{
    if (start == "demo")
        return new DemoApp();
    // The target is set before the application is built; prepareStartup() has already refused
    // names the game does not know.
    GameApp::setStartTarget(start);
    return new GameApp();
}

int usageError(const std::string& message)
{
    std::fprintf(stderr, "varnel: %s\n", message.c_str());
    std::fflush(stderr);
    return Driver::kExitBadInput;
}
