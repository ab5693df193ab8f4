/*
 * Turns the program's arguments into one CommandLine value and builds the text shown for help. The
 * parser walks argv from left to right: flags stand alone, and a listed option takes the argument
 * after it, which is checked by the small helpers above before it is stored. Everything is
 * gathered in a local value and handed over only at the end, so a refused command line leaves the
 * caller's value as it was. An option given twice keeps its last value.
 */
#include "host/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/ScreenTable.h"
#include "engine/core/Clock.h"

namespace {

// long long: a long has 32 bits in the browser build, too few for a seed.
bool parseInt(const std::string& text, long long lo, long long hi, long long* out)
{
    // On empty text strtoll converts nothing and leaves end at the terminator, which the check
    // below would accept as 0.
    if (text.empty())
        return false;
    // strtoll sets errno on overflow but doesn't clear it on success, so an older error would make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Requiring end at the terminator refuses trailing text: "12x" stops at 'x'.
    if (errno != 0 || *end != '\0' || v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

// strtod also reads "inf" and "nan" to their end, so those need the isfinite test; v < 0 alone is
// false for NaN.
bool parseSeconds(const std::string& text, double* out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0)
        return false;
    *out = v;
    return true;
}

// "WxH" with positive integers.
bool parseFrame(const std::string& text, eng::Size* out)
{
    auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    long long w = 0, h = 0;
    // The split is at the first 'x', so "480x800x2" leaves "800x2" for the height and fails, as
    // does the empty width of "x800".
    if (!parseInt(text.substr(0, x), 1, 16384, &w) || !parseInt(text.substr(x + 1), 1, 16384, &h))
        return false;
    *out = eng::Size(float(w), float(h));
    return true;
}

// Accepts ASCII letters in either case, and the caller stores them as typed.
bool isCountry(const std::string& text)
{
    if (text.size() != 2)
        return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

} // namespace

const char* commandLineUsage()
{
    // Static, because the returned pointer refers to this string's buffer and must outlive the
    // call.
    static const std::string usage =
        std::string("usage: varnel [--headless] [--data-dir DIR] [--assets DIR] [--start WHAT] [--seed N]\n"
                    "              [--now YYYY-MM-DDTHH:MM:SS] [--lang N] [--country CC|none] [--version N]\n"
                    "              [--frame WxH] [--script FILE|-] [--events FILE|-] [--quit-after SECONDS]\n"
                    "              [--host none] [--screenshot FILE] [--deal N]\n") +
        // The screens' start targets come from the screen table.
        "  WHAT: app (default: the whole start-up), demo, or a screen: " + startTargetList() + "\n" +
        "--deal N: play the classic deal number N (1..4294967295) as it is; implies --start classic\n"
        "--lang N: 0 English, 1 Korean, 2 Japanese, 3 Chinese (traditional), 4 Spanish,\n"
        "          5 Russian, 6 Portuguese, 7 German, 8 French, 9 Chinese (simplified),\n"
        "          10 Italian, 11 Thai, 12 Indonesian, 13 Vietnamese, 14 Hindi, 15 Turkish\n";
    return usage.c_str();
}

bool parseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error)
{
    CommandLine cl;
    // Needed because start already holds "app" by default: "--deal 5 --start app" must stay with
    // app, while "--deal 5" alone goes to classic.
    bool startGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            // Parsing goes on after help, so a bad option later in the line still makes the call
            // fail.
            cl.help = true;
            continue;
        }
        if (opt == "--headless") {
            cl.headless = true;
            continue;
        }
        // A new option with a value needs its name here and a branch in the chain below. Without
        // the name it is refused as unknown; without the branch its value is swallowed silently.
        static const char* const withValue[] = {"--data-dir", "--assets",     "--start",   "--seed",       "--now",
                                                "--lang",     "--country",    "--version", "--frame",      "--script",
                                                "--events",   "--quit-after", "--host",    "--screenshot", "--deal"};
        bool known = false;
        for (const char* name : withValue)
            known = known || opt == name;
        if (!known) {
            *error = "unknown option '" + opt + "' (try --help)";
            return false;
        }
        if (i + 1 >= argc) {
            *error = "option " + opt + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like, which lets "-" through for the script
        // and events options. The extra step of i keeps it from being read as an option.
        std::string value = argv[++i];
        // Returns false so that a branch can set the message and leave in one statement.
        auto bad = [&](const char* what) {
            *error = "bad value '" + value + "' for " + opt + ": expected " + what;
            return false;
        };
        long long n = 0;
        if (opt == "--data-dir") {
            if (value.empty())
                return bad("a directory");
            cl.dataDir = value;
        } else if (opt == "--assets") {
            if (value.empty())
                return bad("a directory");
            cl.assets = value;
        } else if (opt == "--start") {
            if (value.empty())
                return bad("a start target");
            cl.start = value;
            startGiven = true;
        } else if (opt == "--deal") {
            // 0 is refused because a deal of 0 means that none was asked for.
            if (!parseInt(value, 1, UINT_MAX, &n))
                return bad("a deal number 1..4294967295");
            cl.deal = unsigned(n);
        } else if (opt == "--seed") {
            // Here 0 is a valid value, since the optional field tells it apart from no seed. The
            // range check comes before the cast, so nothing is cut off.
            if (!parseInt(value, 0, UINT_MAX, &n))
                return bad("an integer 0..4294967295");
            cl.seed = unsigned(n);
        } else if (opt == "--now") {
            std::time_t t = 0;
            if (!eng::clockParse(value.c_str(), &t))
                return bad("YYYY-MM-DDTHH:MM:SS");
            cl.now = t;
        } else if (opt == "--lang") {
            if (!parseInt(value, 0, INT_MAX, &n))
                return bad("a language number >= 0");
            cl.language = int(n);
        } else if (opt == "--country") {
            if (value == "none") {
                // Both branches set both fields, so after "--country US --country none" no old
                // country is left behind.
                cl.noCountry = true;
                cl.country.clear();
            } else if (isCountry(value)) {
                cl.noCountry = false;
                cl.country = value;
            } else {
                return bad("two letters or none");
            }
        } else if (opt == "--version") {
            if (!parseInt(value, 0, INT_MAX, &n))
                return bad("a version number >= 0");
            cl.version = int(n);
        } else if (opt == "--frame") {
            if (!parseFrame(value, &cl.frame))
                return bad("WxH, e.g. 480x800");
        } else if (opt == "--script") {
            if (value.empty())
                return bad("a file or -");
            cl.script = value;
        } else if (opt == "--events") {
            if (value.empty())
                return bad("a file or -");
            cl.events = value;
        } else if (opt == "--quit-after") {
            double s = 0;
            if (!parseSeconds(value, &s))
                return bad("seconds >= 0");
            cl.quitAfter = s;
        } else if (opt == "--host") {
            if (value != "none")
                return bad("none");
            cl.hostNone = true;
        } else if (opt == "--screenshot") {
            if (value.empty())
                return bad("a file");
            cl.screenshot = value;
        }
    }
    // A deal is played in a classic game, unless the start asked for is another screen.
    if (cl.deal != 0 && !startGiven)
        cl.start = "classic";
    *out = cl;
    return true;
}
