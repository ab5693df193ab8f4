#pragma once
// The listeners of a screen's own input, at the fixed priorities every screen uses: keys at 1,
// the one-by-one touch (swallowing) at 200, after the menus, which take their buttons' touches
// first. The handles remove the listeners with the screen.
#include <functional>

#include "engine/core/Events.h"

namespace widgets {

using KeyHandler = std::function<void(eng::KeyCode key, eng::Event* event)>;
using TouchBegin = std::function<bool(eng::Touch* touch, eng::Event* event)>;
using TouchPhase = std::function<void(eng::Touch* touch, eng::Event* event)>;

eng::ListenerHandle listenForKeyReleases(KeyHandler onRelease);
eng::ListenerHandle listenForTouches(TouchBegin onBegin, TouchPhase onMove, TouchPhase onEnd);

// The three touch handlers of a screen object.
template <class Screen>
eng::ListenerHandle listenForTouchesOf(Screen* screen)
{
    return listenForTouches([screen](eng::Touch* t, eng::Event* e) { return screen->onTouchBegin(t, e); },
                            [screen](eng::Touch* t, eng::Event* e) { screen->onTouchMove(t, e); },
                            [screen](eng::Touch* t, eng::Event* e) { screen->onTouchEnd(t, e); });
}

} // namespace widgets
