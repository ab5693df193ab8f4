// Property lists written from any value: the file always reads back, as the very value when
// no text had to be replaced (the writer logs a line when it replaces), and as a fixed point
// after one round otherwise.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/services/Value.h"

namespace {

// Turns the fuzz bytes into a nested map, serializes and parses it, then does the same with the
// parsed result. A log sink counts lines tagged plist in gReplacements, and a zero count after the
// first round demands that the map came back equal. The second round is compared with the first
// parse, not with the original map, so replaced text need only settle after one pass.
int gReplacements = 0;

eng::Value valueFrom(FuzzedDataProvider& in, int depth)
{
    // Top-level values start at depth 1, so containers can be chosen at depths 1 to 4 and a value
    // at depth 5 is a scalar or a string, which bounds the recursion.
    switch (in.ConsumeIntegralInRange<int>(0, depth > 4 ? 4 : 6)) {
    case 0:
        return eng::Value(in.ConsumeIntegral<std::int64_t>());
    case 1:
        return eng::Value(in.ConsumeFloatingPoint<double>());
    case 2:
        return eng::Value(in.ConsumeBool());
    case 3:
    case 4:
        return eng::Value(in.ConsumeRandomLengthString(64));
    case 5: {
        eng::ValueVector items;
        for (int n = in.ConsumeIntegralInRange<int>(0, 4); n > 0 && in.remaining_bytes(); --n)
            items.push_back(valueFrom(in, depth + 1));
        return eng::Value(std::move(items));
    }
    default: {
        eng::ValueMap map;
        for (int n = in.ConsumeIntegralInRange<int>(0, 4); n > 0 && in.remaining_bytes(); --n)
            map[in.ConsumeRandomLengthString(16)] = valueFrom(in, depth + 1);
        return eng::Value(std::move(map));
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool hooked = (eng::setLogSink([](eng::LogLevel, const std::string& tag, const std::string&) {
                                    gReplacements += tag == "plist";
                                }),
                                true);
    (void)hooked;
    FuzzedDataProvider in(data, size);
    eng::ValueMap map;
    // Each pass uses up at least one byte, so the loop ends; a repeated key overwrites its earlier
    // value.
    while (in.remaining_bytes())
        map[in.ConsumeRandomLengthString(16)] = valueFrom(in, 1);

    // The count outlives a run, so a replacement from an earlier input would otherwise switch off
    // the equality check for this one.
    gReplacements = 0;
    const std::string written = eng::plist::serialize(map);
    eng::ValueMap read;
    FUZZ_CHECK(eng::plist::parse(written, &read), "a file we wrote does not read");
    if (gReplacements == 0)
        FUZZ_CHECK(eng::Value(read) == eng::Value(map), "text that needed no replacing came back changed");
    const std::string rewritten = eng::plist::serialize(read);
    eng::ValueMap again;
    FUZZ_CHECK(eng::plist::parse(rewritten, &again), "a file we wrote twice does not read");
    FUZZ_CHECK(eng::Value(again) == eng::Value(read), "write then read changed the value");
    return 0;
}
