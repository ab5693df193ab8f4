/*
 * Translates SDL events into engine input and lifecycle values. inputFromSdlEvent sorts an event
 * to the mouse, finger, wheel or key path, and the caller's TouchState links one event to the
 * next: a press claims the touch for its device, and a release or cancel frees it. The same
 * TouchState must therefore see the events in their order. Positions are scaled to drawable pixels
 * and then mapped by the Director, so its frame size has to match the metrics passed in.
 */
#include "platform/sdl/SdlInput.h"

namespace sdl {

namespace {

// Every touch event is built here, so the last position stays current for a later cancel, and the
// end of a touch always frees the source for the next press.
eng::InputEvent touchEvent(eng::TouchPhase phase, eng::Vec2 where, TouchState& touch)
{
    touch.last = where;
    if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled)
        touch.source = TouchState::Source::None;
    return eng::InputEvent::ofTouch(phase, where);
}

std::optional<eng::InputEvent> fromMouse(const SDL_Event& event, const WindowMetrics& m, TouchState& touch)
{
    using Source = TouchState::Source;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // A click while a finger holds the touch is dropped, and its motion and release are
        // dropped too, since the source never becomes Mouse.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            touch.source != Source::None)
            return std::nullopt;
        touch.source = Source::Mouse;
        return touchEvent(eng::TouchPhase::Began, windowPointToDesign(float(event.button.x), float(event.button.y), m),
                          touch);
    case SDL_MOUSEMOTION:
        // Moving the pointer with no button held is not a touch, so motion counts only after an
        // accepted press.
        if (event.motion.which == SDL_TOUCH_MOUSEID || touch.source != Source::Mouse)
            return std::nullopt;
        return touchEvent(eng::TouchPhase::Moved, windowPointToDesign(float(event.motion.x), float(event.motion.y), m),
                          touch);
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            touch.source != Source::Mouse)
            return std::nullopt;
        return touchEvent(eng::TouchPhase::Ended, windowPointToDesign(float(event.button.x), float(event.button.y), m),
                          touch);
    default:
        return std::nullopt;
    }
}

std::optional<eng::InputEvent> fromFinger(const SDL_Event& event, const WindowMetrics& m, TouchState& touch)
{
    using Source = TouchState::Source;
    const SDL_TouchFingerEvent& f = event.tfinger;
    // SDL marks finger events it made from the mouse with this id; taking them would report one
    // click twice.
    if (f.touchId == SDL_MOUSE_TOUCHID)
        return std::nullopt;
    // Finger ids are compared together with their device, so a finger of another touch device is
    // not taken for the one that began the touch.
    const bool isHeldFinger = touch.source == Source::Finger && touch.device == f.touchId && touch.finger == f.fingerId;
    switch (event.type) {
    case SDL_FINGERDOWN:
        if (touch.source != Source::None)
            return std::nullopt;
        touch.source = Source::Finger;
        touch.device = f.touchId;
        touch.finger = f.fingerId;
        return touchEvent(eng::TouchPhase::Began, fingerToDesign(f.x, f.y, m), touch);
    case SDL_FINGERMOTION:
        if (!isHeldFinger)
            return std::nullopt;
        return touchEvent(eng::TouchPhase::Moved, fingerToDesign(f.x, f.y, m), touch);
    case SDL_FINGERUP:
        if (!isHeldFinger)
            return std::nullopt;
        return touchEvent(eng::TouchPhase::Ended, fingerToDesign(f.x, f.y, m), touch);
    default:
        return std::nullopt;
    }
}

// Vertical turns only; the pointer's place says which scroll view it is over.
std::optional<eng::InputEvent> fromWheel(const SDL_MouseWheelEvent& wheel, const WindowMetrics& m)
{
    if (wheel.which == SDL_TOUCH_MOUSEID)
        return std::nullopt;
    // preciseY keeps the fractions of smooth-scrolling devices; when it is zero the whole-step
    // count is used. If both are zero the wheel turned only sideways and no event is made.
    float steps = wheel.preciseY != 0 ? wheel.preciseY : float(wheel.y);
    // A "natural" (flipped) wheel stays as the system reports it: the player chose that
    // direction for scrolling.
    if (steps == 0)
        return std::nullopt;
    return eng::InputEvent::ofWheel(windowPointToDesign(float(wheel.mouseX), float(wheel.mouseY), m), steps);
}

} // namespace

eng::Vec2 windowPointToDesign(float x, float y, const WindowMetrics& m)
{
    // On a high-DPI display with a window 480 points wide and a drawable of 960 pixels, sx is 2,
    // so x = 100 becomes pixel 200. A window size of zero gives a scale of 1 instead of a division
    // by zero.
    const float sx = m.windowWidth > 0 ? float(m.drawableWidth) / float(m.windowWidth) : 1.0f;
    const float sy = m.windowHeight > 0 ? float(m.drawableHeight) / float(m.windowHeight) : 1.0f;
    return eng::Director::getInstance()->frameToDesign(eng::Vec2(x * sx, y * sy));
}

eng::Vec2 fingerToDesign(float x, float y, const WindowMetrics& m)
{
    // Finger positions are fractions of the window, so they scale by the drawable size directly:
    // 0.5 of 960 pixels is 480.
    return eng::Director::getInstance()->frameToDesign(
        eng::Vec2(x * float(m.drawableWidth), y * float(m.drawableHeight)));
}

bool isBackKey(const SDL_Keysym& key)
{
    // The keycode depends on the keyboard layout and the scancode on the physical key, so the back
    // key is recognised by either.
    return key.sym == SDLK_ESCAPE || key.sym == SDLK_BACKSPACE || key.sym == SDLK_AC_BACK ||
           key.scancode == SDL_SCANCODE_AC_BACK;
}

eng::KeyCode keyCodeOf(const SDL_Keysym& key)
{
    // Tested before the modifiers are looked at, so Ctrl+Escape is Back as well.
    if (isBackKey(key))
        return eng::KeyCode::Back;
    const bool command = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    // SDL's digit keycodes are consecutive, so '7' gives an offset of 7 from Digit0. This relies
    // on the engine's digit codes being consecutive too.
    if (!command && key.sym >= SDLK_0 && key.sym <= SDLK_9)
        return static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Digit0) + (key.sym - SDLK_0));
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9)
        return static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Digit1) + (key.sym - SDLK_KP_1));
    if (key.sym == SDLK_KP_0)
        return eng::KeyCode::Digit0;
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return eng::KeyCode::Enter;
    case SDLK_z:
        return command ? eng::KeyCode::Undo : eng::KeyCode::Other;
    case SDLK_h:
        return command ? eng::KeyCode::Other : eng::KeyCode::H;
    case SDLK_p:
        return command ? eng::KeyCode::Other : eng::KeyCode::P;
    case SDLK_LEFT:
        return eng::KeyCode::Left;
    case SDLK_RIGHT:
        return eng::KeyCode::Right;
    case SDLK_UP:
        return eng::KeyCode::Up;
    case SDLK_DOWN:
        return eng::KeyCode::Down;
    case SDLK_TAB:
        // SDL reports the same keycode for Tab with and without Shift; only the modifier tells
        // backward from forward.
        return (key.mod & KMOD_SHIFT) != 0 ? eng::KeyCode::BackTab : eng::KeyCode::Tab;
    case SDLK_SPACE:
        return eng::KeyCode::Space;
    default:
        if (!command && key.sym >= SDLK_0 && key.sym <= SDLK_9)
            return eng::keyOfDigit(key.sym - SDLK_0);
        if (!command && key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9)
            return eng::keyOfDigit(key.sym - SDLK_KP_1 + 1);
        if (!command && key.sym == SDLK_KP_0)
            return eng::KeyCode::Digit0;
        return eng::KeyCode::Other;
    }
}

std::optional<eng::InputEvent> inputFromSdlEvent(const SDL_Event& event, const WindowMetrics& metrics,
                                                 TouchState& touch)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
        return fromMouse(event, metrics, touch);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return fromFinger(event, metrics, touch);
    case SDL_MOUSEWHEEL:
        return fromWheel(event.wheel, metrics);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat || event.key.keysym.sym == SDLK_F11)
            return std::nullopt; // held keys: one press, one release
        eng::InputEvent e = eng::InputEvent::ofKey(keyCodeOf(event.key.keysym), event.type == SDL_KEYDOWN);
        const SDL_Keycode sym = event.key.keysym.sym;
        // A press stores its code under the SDL key and the release takes it back: Shift+Tab with
        // Shift let go first still ends as BackTab, not Tab. A release with no stored press keeps
        // the code worked out from its own modifiers.
        if (e.pressed) {
            touch.heldKeys[sym] = e.key;
        } else if (auto held = touch.heldKeys.find(sym); held != touch.heldKeys.end()) {
            e.key = held->second;
            touch.heldKeys.erase(held);
        }
        return e;
    }
    case SDL_WINDOWEVENT:
        // The focus event has no position, so the cancel uses the last one recorded. It also frees
        // the source, so the later release of that button or finger is ignored.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && touch.source != TouchState::Source::None)
            return touchEvent(eng::TouchPhase::Cancelled, touch.last, touch);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool isFullScreenToggle(const SDL_Event& event)
{
    // Repeats are left out because holding F11 would otherwise switch the window back and forth.
    return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F11;
}

Lifecycle lifecycleFromSdlEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        return Lifecycle::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
        return Lifecycle::Background;
    case SDL_APP_DIDENTERFOREGROUND:
        return Lifecycle::Foreground;
    // After either reset the renderer's texture contents can no longer be relied on, so both
    // report the same loss.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        return Lifecycle::TexturesLost;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            return Lifecycle::Background;
        case SDL_WINDOWEVENT_RESTORED:
            return Lifecycle::Foreground;
        // SDL sends SIZE_CHANGED for changes made by the program as well as by the user, whereas
        // RESIZED covers only outside changes.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return Lifecycle::SizeChanged;
        case SDL_WINDOWEVENT_CLOSE:
            return Lifecycle::Quit;
        default:
            return Lifecycle::None;
        }
    default:
        return Lifecycle::None;
    }
}

} // namespace sdl
