// Driver script lines from any bytes: no crash, and a line that parses gives a command within
// the documented limits (README, "Script commands").
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "host/DriverCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built from pointer and length, so a zero byte inside the input reaches the parser and does
    // not cut the line short.
    const std::string line(reinterpret_cast<const char*>(data), size);
    ScriptCommand c;
    std::string error;
    if (!parseScriptLine(line, &c, &error)) {
        FUZZ_CHECK(!error.empty(), "a refused line without a reason");
        return 0;
    }
    using Kind = ScriptCommand::Kind;
    // The checks from here to the coordinates apply to every kind of command, so fields a command
    // does not use must hold values within range too.
    FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= 1e6, "wait out of range");
    FUZZ_CHECK(c.frames >= 0 && c.frames <= 100000000, "frames out of range");
    for (float v : {c.x0, c.y0, c.x1, c.y1})
        FUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= 1e7f, "a coordinate out of range");
    if (c.kind == Kind::Drag)
        FUZZ_CHECK(c.steps >= 1 && c.steps <= 100000, "drag steps out of range");
    // Zero is accepted for either side; only negative sizes and those above 16384 break the rule.
    if (c.kind == Kind::Resize)
        FUZZ_CHECK(c.width >= 0 && c.width <= 16384 && c.height >= 0 && c.height <= 16384, "resize out of range");
    if (c.kind == Kind::Screenshot)
        FUZZ_CHECK(!c.file.empty(), "a screenshot without a file");
    return 0;
}
