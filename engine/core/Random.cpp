#include "engine/core/Random.h"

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
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(randomEngine());
}

} // namespace eng
