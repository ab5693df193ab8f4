#include "host/DriverCommands.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// There is no quoting, so a word cannot contain a blank, not even a screenshot's file name.
std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        // Empty words are dropped, so several blanks in a row count as one separator.
        if (!word.empty())
            words.push_back(word);
        word.clear();
    };
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            flush();
            continue;
        }
        // Only a '#' at the start of a word opens a comment: `host install a#b` keeps the word
        // a#b, while `tap 5 6 #b` has three words.
        if (c == '#' && word.empty())
            break; // a comment runs to the end of the line
        word += c;
    }
    // The last word may have no blank after it. After a comment the word is empty and this adds
    // nothing.
    flush();
    return words;
}

// The whole word must be the number: a NUL byte inside it would end the C string early.
bool endsAtWordEnd(const std::string& s, const char* end) { return end == s.c_str() + s.size(); }

// Plain decimal only: strtod would also take C's hexadecimal forms ("0x10").
bool looksDecimal(const std::string& s) { return s.find_first_of("xX") == std::string::npos; }

// The limit applies to the magnitude, so negative numbers pass; callers that want none check the
// sign themselves. *out is written only on success.
bool toDouble(const std::string& s, double limit, double* out)
{
    // strtod reports overflow such as "1e999" through errno and does not reset it on success, so
    // an old value would refuse a good number.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // An empty word needs its own test, because the end pointer then equals the word's end. strtod
    // also takes "inf" and "nan", which isfinite refuses.
    if (s.empty() || !looksDecimal(s) || errno != 0 || !endsAtWordEnd(s, end) || !std::isfinite(v) ||
        std::fabs(v) > limit)
        return false;
    *out = v;
    return true;
}

bool toFloat(const std::string& s, float* out)
{
    double v = 0;
    // Ten million is below 16777216, up to which a float holds every integer, so whole coordinates
    // survive the cast unchanged.
    if (!toDouble(s, 1e7, &v))
        return false;
    *out = float(v);
    return true;
}

// Both bounds are inclusive. Base 10 is fixed, so "010" is 10, and "0x10" stops at the x and is
// refused.
bool toLong(const std::string& s, long lo, long hi, long* out)
{
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || errno != 0 || !endsAtWordEnd(s, end) || v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

// A word as error messages show it: long words are cut, so one bad line stays one
// readable line.
std::string shown(const std::string& word)
{
    constexpr std::size_t kLongest = 40;
    return word.size() <= kLongest ? word : word.substr(0, kLongest) + "...";
}

// `wait` may not ask for more frames than `frames` allows (at 60 frames a second).
constexpr long kMostFrames = 100000000L;
// 1000000 seconds at 60 frames each are 60000000 frames, below kMostFrames.
constexpr double kLongestWait = 1000000;

} // namespace

bool parseScriptLine(const std::string& line, ScriptCommand* out, std::string* error)
{
    std::vector<std::string> w = splitWords(line);
    ScriptCommand c;
    // A blank or comment line is valid and yields Kind::Nothing.
    if (w.empty()) {
        *out = c;
        return true;
    }
    const std::string& name = w[0];
    // The command name is not counted, so the arguments are w[1] to w[args].
    std::size_t args = w.size() - 1;
    auto fail = [&](const std::string& why) {
        *error = why;
        return false;
    };
    auto usage = [&](const char* form) { return fail("expected '" + std::string(form) + "'"); };
    // Reads w[i] and w[i + 1] without a check, so each caller tests `args` first and relies on ||
    // stopping there.
    auto point = [&](std::size_t i, float* x, float* y) { return toFloat(w[i], x) && toFloat(w[i + 1], y); };

    if (name == "wait") {
        double s = 0;
        if (args != 1 || !toDouble(w[1], kLongestWait, &s) || s < 0)
            return usage("wait SECONDS (a number 0..1000000)");
        c.kind = ScriptCommand::Kind::Wait;
        c.seconds = s;
    } else if (name == "frames") {
        if (args != 1 || !toLong(w[1], 0, kMostFrames, &c.frames))
            return usage("frames N (an integer 0..100000000)");
        c.kind = ScriptCommand::Kind::Frames;
    } else if (name == "down" || name == "move" || name == "up" || name == "tap") {
        if (args != 2 || !point(1, &c.x0, &c.y0))
            return usage((name + " X Y").c_str());
        c.kind = name == "down"   ? ScriptCommand::Kind::Down
                 : name == "move" ? ScriptCommand::Kind::Move
                 : name == "up"   ? ScriptCommand::Kind::Up
                                  : ScriptCommand::Kind::Tap;
    } else if (name == "drag") {
        // Used when N is left out. N must be at least 1 because the driver divides by it, and w[5]
        // is read only when it exists.
        long steps = 10;
        if ((args != 4 && args != 5) || !point(1, &c.x0, &c.y0) || !point(3, &c.x1, &c.y1) ||
            (args == 5 && !toLong(w[5], 1, 100000, &steps)))
            return usage("drag X0 Y0 X1 Y1 [N] (N an integer 1..100000)");
        c.kind = ScriptCommand::Kind::Drag;
        c.steps = int(steps);
    } else if (name == "wheel") {
        double steps = 0;
        if (args != 3 || !point(1, &c.x0, &c.y0) || !toDouble(w[3], 1000, &steps) || steps == 0)
            return usage("wheel X Y STEPS (STEPS a number -1000..1000, not 0)");
        c.kind = ScriptCommand::Kind::Wheel;
        c.wheelSteps = float(steps);
    } else if (name == "key") {
        static const std::pair<const char*, eng::KeyCode> kKeys[] = {
            {"back", eng::KeyCode::Back},   {"enter", eng::KeyCode::Enter}, {"undo", eng::KeyCode::Undo},
            {"h", eng::KeyCode::H},         {"p", eng::KeyCode::P},         {"other", eng::KeyCode::Other},
            {"left", eng::KeyCode::Left},   {"right", eng::KeyCode::Right}, {"up", eng::KeyCode::Up},
            {"down", eng::KeyCode::Down},   {"tab", eng::KeyCode::Tab},     {"backtab", eng::KeyCode::BackTab},
            {"space", eng::KeyCode::Space}, {"0", eng::KeyCode::Digit0},    {"1", eng::KeyCode::Digit1},
            {"2", eng::KeyCode::Digit2},    {"3", eng::KeyCode::Digit3},    {"4", eng::KeyCode::Digit4},
            {"5", eng::KeyCode::Digit5},    {"6", eng::KeyCode::Digit6},    {"7", eng::KeyCode::Digit7},
            {"8", eng::KeyCode::Digit8},    {"9", eng::KeyCode::Digit9}};
        // A wrong word count gives the same end pointer as an unknown key, so both meet one usage
        // message. Names are compared exactly: "Back" is refused.
        const auto* found =
            args == 1 ? std::find_if(std::begin(kKeys), std::end(kKeys), [&](const auto& k) { return w[1] == k.first; })
                      : std::end(kKeys);
        if (found == std::end(kKeys))
            return usage("key back|enter|undo|h|p|other|left|right|up|down|tab|backtab|space|0..9");
        c.kind = ScriptCommand::Kind::Key;
        c.key = found->second;
    } else if (name == "background" || name == "foreground" || name == "dump" || name == "solve") {
        if (args != 0)
            return usage(name.c_str());
        c.kind = name == "background"   ? ScriptCommand::Kind::Background
                 : name == "foreground" ? ScriptCommand::Kind::Foreground
                 : name == "dump"       ? ScriptCommand::Kind::Dump
                                        : ScriptCommand::Kind::Solve;
    } else if (name == "resize") {
        long wd = 0, ht = 0;
        // Zero is accepted for either side, so `resize 0 0` reaches the platform.
        if (args != 2 || !toLong(w[1], 0, 16384, &wd) || !toLong(w[2], 0, 16384, &ht))
            return usage("resize W H (integers 0..16384)");
        c.kind = ScriptCommand::Kind::Resize;
        c.width = int(wd);
        c.height = int(ht);
    } else if (name == "host") {
        // A bare `host` leaves this empty and falls through to the usage line that lists all three
        // forms.
        std::string sub = args >= 1 ? w[1] : "";
        if (sub == "signin") {
            if (args != 2 || (w[2] != "0" && w[2] != "1"))
                return usage("host signin 0|1");
            c.kind = ScriptCommand::Kind::HostSignIn;
            c.secondByte = w[2] == "1" ? 1 : 0;
        } else if (sub == "install") {
            if (args != 2)
                return usage("host install ID");
            c.kind = ScriptCommand::Kind::HostInstall;
            c.words = {w[2]};
        } else if (sub == "moreset") {
            long screen = 0, start = 0;
            // `args` counts the word moreset too, hence 8 for seven values. The bounds are those
            // of a 32-bit int, so the casts below lose nothing; the lowest is written as a
            // subtraction because 2147483648 does not fit a 32-bit long.
            if (args != 8 || !toLong(w[7], -2147483647L - 1, 2147483647L, &screen) ||
                !toLong(w[8], -2147483647L - 1, 2147483647L, &start))
                return usage("host moreset OS IMG COUNTRY OWNID URL SCREEN START (SCREEN, START integers)");
            c.kind = ScriptCommand::Kind::HostMoreSet;
            c.words = {w[2], w[3], w[4], w[5], w[6]};
            c.screen = int(screen);
            c.start = int(start);
        } else {
            return usage("host signin 0|1, host install ID or host moreset OS IMG COUNTRY OWNID URL SCREEN START");
        }
    } else if (name == "screenshot") {
        if (args != 1)
            return usage("screenshot FILE");
        c.kind = ScriptCommand::Kind::Screenshot;
        c.file = w[1];
    } else {
        return fail("unknown command '" + shown(name) + "'");
    }
    *out = c;
    return true;
}
