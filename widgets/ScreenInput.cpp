/*
 * Registers a screen's key and touch handlers at fixed priorities and returns scoped handles,
 * which the caller keeps for as long as it wants the input; an empty handle means that the
 * listener could not be created.
 */
#include "widgets/ScreenInput.h"

#include <utility>

#include "engine/core/Director.h"

namespace widgets {

namespace {
constexpr int kKeyPriority = 1;
constexpr int kTouchPriority = 200;
} // namespace

eng::ListenerHandle listenForKeyReleases(KeyHandler onRelease)
{
    auto keys = eng::KeyListener::create();
    if (!keys)
        return {};
    keys->onKeyRelease = std::move(onRelease);
    return eng::Director::getInstance()->getInputDispatcher()->addScopedFixedListener(keys, kKeyPriority);
}

// Handlers from listenForTouchesOf() hold a bare screen pointer, so their handle must not outlive
// the screen.
eng::ListenerHandle listenForTouches(TouchBegin onBegin, TouchPhase onMove, TouchPhase onEnd)
{
    auto touches = eng::TouchListener::create();
    if (!touches)
        return {};
    touches->setSwallowsTouches(true);
    touches->onTouchBegin = std::move(onBegin);
    touches->onTouchMove = std::move(onMove);
    touches->onTouchEnd = std::move(onEnd);
    return eng::Director::getInstance()->getInputDispatcher()->addScopedFixedListener(touches, kTouchPriority);
}

} // namespace widgets
