// Property lists read from any bytes: no crash, and what was read writes out as a file that
// reads back as the same value, with one round making every later one a fixed point.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/services/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    eng::ValueMap read;
    if (!eng::plist::parse(std::string(reinterpret_cast<const char*>(data), size), &read))
        return 0;
    const std::string written = eng::plist::serialize(read);
    eng::ValueMap again;
    FUZZ_CHECK(eng::plist::parse(written, &again), "a file we wrote does not read");
    const std::string rewritten = eng::plist::serialize(again);
    eng::ValueMap third;
    FUZZ_CHECK(eng::plist::parse(rewritten, &third), "a file we wrote twice does not read");
    FUZZ_CHECK(eng::Value(third) == eng::Value(again), "write then read changed the value");
    FUZZ_CHECK(eng::plist::serialize(third) == rewritten, "writing the same value gave other bytes");
    return 0;
}
