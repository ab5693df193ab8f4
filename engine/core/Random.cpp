#include "engine/core/Random.h"

#include <cstdint>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

std::mt19937& randomEngine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void seedRandom(unsigned int seed) { randomEngine().seed(seed); }

int randomInt(int lo, int hi)
{
    if (lo > hi) {
        logWarn("random", "randomInt(%d, %d): bounds swapped", lo, hi);
        std::swap(lo, hi);
    }
    // The standard leaves the algorithm of std::uniform_int_distribution to each library, and
    // libc++ (the browser build's) draws other numbers than libstdc++. This is libstdc++'s way
    // for a 32-bit generator, Lemire's nearly divisionless method, so that a seed gives the same
    // numbers with either library.
    std::mt19937& g = randomEngine();
    const std::uint32_t span = std::uint32_t(hi) - std::uint32_t(lo);
    if (span == UINT32_MAX)
        return int(std::uint32_t(lo) + std::uint32_t(g()));
    const std::uint32_t count = span + 1;
    std::uint64_t product = std::uint64_t(std::uint32_t(g())) * count;
    std::uint32_t low = std::uint32_t(product);
    if (low < count) {
        const std::uint32_t threshold = std::uint32_t(-count) % count;
        while (low < threshold) {
            product = std::uint64_t(std::uint32_t(g())) * count;
            low = std::uint32_t(product);
        }
    }
    return int(std::uint32_t(lo) + std::uint32_t(product >> 32));
}

} // namespace eng
