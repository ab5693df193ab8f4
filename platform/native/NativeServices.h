#pragma once
// The services every native backend (headless, the window) installs, built in this one place:
// HTTP through libcurl, pictures decoded by SDL_image, text by SDL_ttf over fontconfig's fonts.
// The audio device is each backend's own and is left empty here.
#include <functional>

#include "engine/platform/Platform.h"

namespace native {

eng::PlatformServices nativeServices(const eng::AppIdentity& app);

// Starts, on threads of their own, what the first frame waits for longest among these services:
// fontconfig with the text engine's fallback fonts, and the picture library. For the window,
// whose connection to the display takes as long meanwhile; their first use waits for them.
// alsoThen runs on the pictures' thread after them: libraries are opened one after another,
// as two threads opening libraries at once wait for each other.
void prepareServices(std::function<void()> alsoThen = nullptr);

// For programs that use the engine without running an application (tests, benchmarks): the
// identity, and the HTTP transport, picture decoder and text engine above, installed.
void installNativeServices(const eng::AppIdentity& app);

} // namespace native
