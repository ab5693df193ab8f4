#pragma once
// The command line of `varnel [options]`.
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Math.h"

struct CommandLine {
    bool help = false; // --help
    bool headless = false;
    std::string dataDir;             // --data-dir; empty = the default writable directory
    std::string assets;              // --assets; empty = the build-tree assets
    std::string start = "app";       // --start
    unsigned deal = 0;               // --deal N (1..4294967295); 0: none
    std::optional<unsigned> seed;    // --seed
    std::optional<std::time_t> now;  // --now, parsed as local time
    int language = -1;               // --lang
    std::string country;             // --country CC
    bool noCountry = false;          // --country none: the host knows no country
    int version = -1;                // --version
    eng::Size frame{480, 800};       // --frame WxH
    std::string script;              // --script FILE, "-" = standard input
    std::string events;              // --events FILE, "-" = standard output
    std::optional<double> quitAfter; // --quit-after SECONDS
    bool hostNone = false;           // --host none
    std::string screenshot;          // --screenshot FILE
};

// Parses argv. False with a one-line message in *error (no "varnel:" prefix) on an unknown
// option, a missing value or a value that does not parse.
bool parseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error);

// The usage text (`--help`).
const char* commandLineUsage();
