#pragma once
// The services every native backend (headless, the window) installs, built in this one place:
// HTTP through libcurl, pictures decoded by SDL_image, text by SDL_ttf over fontconfig's fonts.
// The audio device is each backend's own and is left empty here.
#include "engine/platform/Platform.h"

namespace native {

eng::PlatformServices nativeServices(const eng::AppIdentity& app);

// Starts fontconfig, with the text engine's fallback fonts, on a thread of its own: for the
// window, whose first screen is made meanwhile; the first use of a font waits for it.
void prepareServices();

// For programs that use the engine without running an application (tests, benchmarks): the
// identity, and the HTTP transport, picture decoder and text engine above, installed.
void installNativeServices(const eng::AppIdentity& app);

} // namespace native
