#pragma once
// The one process-wide MT19937 generator, seeded once from the OS random device.
// Only the platform seeds it explicitly (from --seed).
#include <random>

namespace eng {

std::mt19937& randomEngine();
void seedRandom(unsigned int seed);
// Uniform integer in [lo, hi], drawn from randomEngine().
int randomInt(int lo, int hi);

} // namespace eng
