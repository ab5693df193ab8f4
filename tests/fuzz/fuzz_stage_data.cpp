// The stage data file from any bytes: no crash and no stage from nothing (at most one stage a
// line).
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "progress/StageRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto table = parseStageData(text);
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    FUZZ_CHECK(table.size() <= lines, "more stages than lines");
    return 0;
}
