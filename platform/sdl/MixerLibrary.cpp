/*
 * Loads the SDL_mixer shared library at run time and fills a table of function pointers from it.
 * mixerLibrary() runs open() once per process, and open() resolves the symbols through bind();
 * callers share the one static table, or get null if the load failed.
 */
#include "platform/sdl/MixerLibrary.h"

#include <mutex>

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace sdl {

namespace {

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

template <typename Fn>
bool bind(void* handle, const char* symbol, Fn* out)
{
    *out = reinterpret_cast<Fn>(dlsym(handle, symbol));
    if (!*out)
        eng::logWarn("audio", "no sound: %s lacks %s", kSoname, symbol);
    return *out != nullptr;
}

bool open(MixerLibrary* l)
{
    // Kept open for the rest of the run: SDL's audio thread may call into it until SDL_Quit.
    void* h = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        eng::logWarn("audio", "no sound: cannot open %s (%s)", kSoname, dlerror());
        return false;
    }
    // The chain stops at the first missing symbol, so a failure logs one line and leaves the later
    // pointers null.
    return bind(h, "Mix_Init", &l->init) && bind(h, "Mix_Quit", &l->quit) && bind(h, "Mix_OpenAudio", &l->openAudio) &&
           bind(h, "Mix_CloseAudio", &l->closeAudio) && bind(h, "Mix_Volume", &l->volume) &&
           bind(h, "Mix_LoadWAV_RW", &l->loadWavRw) && bind(h, "Mix_VolumeChunk", &l->volumeChunk) &&
           bind(h, "Mix_PlayChannelTimed", &l->playChannelTimed) && bind(h, "Mix_PauseMusic", &l->pauseMusic) &&
           bind(h, "Mix_ResumeMusic", &l->resumeMusic) && bind(h, "Mix_HaltChannel", &l->haltChannel) &&
           bind(h, "Mix_FreeChunk", &l->freeChunk);
}

} // namespace

const MixerLibrary* mixerLibrary()
{
    static MixerLibrary library;
    static bool ready = false;
    static std::once_flag once;
    // A caller arriving during the load waits here until it ends; a failed load is not tried
    // again.
    std::call_once(once, [] { ready = open(&library); });
    return ready ? &library : nullptr;
}

} // namespace sdl
