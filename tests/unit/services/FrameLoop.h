#pragma once
// Steps engine frames until a condition holds or a generous wall-clock bound passes.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Director.h"

namespace testsupport {

inline bool stepFramesUntil(const std::function<bool()>& done, double maxSeconds = 20)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        eng::Director::getInstance()->stepFrame(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline void stepFrames(int n)
{
    for (int i = 0; i < n; ++i)
        eng::Director::getInstance()->stepFrame(1 / 60.f);
}

} // namespace testsupport
