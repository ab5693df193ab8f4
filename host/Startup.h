#pragma once
// What every entry point (the desktop's main, the browser page's) does between its command line
// and its platform: the checks that end in a usage error, then the engine services, the event
// stream's hooks and the stand-in host that the options set up.
#include <fstream>
#include <istream>
#include <memory>
#include <string>

#include "host/CommandLine.h"
#include "host/ScriptInput.h"

class EventStream;
namespace eng {
class Application;
}

struct Startup {
    std::string assets;                       // the asset root in use
    std::ifstream scriptFile;                 // --script FILE, opened
    std::unique_ptr<ScriptInput> scriptInput; // --script -, standard input
    std::istream* script = nullptr;           // the script to run; none = no script
};

struct StartupRules {
    std::string defaultAssets;       // without --assets
    bool scriptNeedsHeadless = true; // the desktop runs scripts only without a window
    bool scriptFromStdin = true;     // `--script -`
};

// Checks the options (start target, script, asset directory), opens the script and the event
// stream. Returns "" when all is well, else the message of a usage error.
std::string prepareStartup(const CommandLine& cl, const StartupRules& rules, Startup* out, EventStream* events);

// The writable directory, the asset root, the seed and the fixed clock; then the event stream's
// hooks and the stand-in host (language, country, version), ready for the application.
void applyStartup(const CommandLine& cl, const Startup& startup, EventStream& events);

// The application of a --start target: the engine demo or the game.
eng::Application* makeApplication(const std::string& start);

// Prints the usage error ("varnel: ..." on stderr) and returns its exit status.
int usageError(const std::string& message);
