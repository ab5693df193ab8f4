#pragma once
// SDL events to the engine's one touch, keys and lifecycle calls. Pure functions of the
// event, the window's metrics and the input state (the touch, the keys held), so they are tested
// without a window.
#include <SDL.h>

#include <map>
#include <optional>

#include "engine/core/Director.h"

namespace sdl {

// Window size in screen points and the drawable (renderer output) size in pixels; they
// differ on high-DPI displays.
struct WindowMetrics {
    int windowWidth = 480, windowHeight = 800;
    int drawableWidth = 480, drawableHeight = 800;
};

// Which device holds the one touch.
struct TouchState {
    enum class Source { None, Mouse, Finger } source = Source::None;
    SDL_TouchID device = 0;
    SDL_FingerID finger = 0;
    eng::Vec2 last; // design units, for a cancel
    // The code each held key was pressed as: its release reports the same, so a Ctrl+Z whose
    // Ctrl is let go first still ends as Undo.
    std::map<SDL_Keycode, eng::KeyCode> heldKeys;
};

// Window point -> drawable pixel -> design unit (through the director's frame mapping).
eng::Vec2 windowPointToDesign(float x, float y, const WindowMetrics& metrics);
// Normalised finger position (0..1 over the window) -> design unit.
eng::Vec2 fingerToDesign(float x, float y, const WindowMetrics& metrics);

// The left mouse button and the first finger down are the one touch; a second finger
// while one is down, other buttons and SDL's mouse/touch emulation events are ignored.
// Keys map by keyCodeOf, except F11 (the window's). The vertical mouse wheel is a wheel event
// at the pointer; horizontal turns are ignored. Focus loss cancels a touch in progress so it
// is never left hanging.
std::optional<eng::InputEvent> inputFromSdlEvent(const SDL_Event& event, const WindowMetrics& metrics,
                                                 TouchState& touch);

bool isBackKey(const SDL_Keysym& key);
// Back as above; Return and keypad Enter are Enter; Ctrl+Z (Cmd+Z) is Undo; H and P without Ctrl
// or Cmd are H and P; everything else is Other.
eng::KeyCode keyCodeOf(const SDL_Keysym& key);

// F11 pressed (not held): the window's full-screen switch. The key is the window's own and
// never reaches the game (inputFromSdlEvent gives nothing for it).
bool isFullScreenToggle(const SDL_Event& event);

enum class Lifecycle { None, Background, Foreground, SizeChanged, Quit, TexturesLost };
// Minimise / restore and the mobile background events are background / foreground;
// focus loss is not (desktop apps keep running behind other windows).
Lifecycle lifecycleFromSdlEvent(const SDL_Event& event);

} // namespace sdl
