/*
 * Keeps one process-wide flag, false until set, atomic so threads may share it.
 */
#include "engine/platform/SystemWishes.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<bool> reducedMotion{false};
}

bool systemAsksReducedMotion() { return reducedMotion.load(); }

void setSystemAsksReducedMotion(bool asks) { reducedMotion.store(asks); }

} // namespace eng
