/*
 * Finds SDL_image's functions at run time and hands callers one shared table of them. The first
 * pictureLibrary() call opens the library and binds the functions; its outcome is kept, so a
 * failure is neither retried nor logged again.
 */
#include "platform/sdl/render/PictureLibrary.h"

#include <mutex>

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace sdl {

namespace {

constexpr const char* kSoname = "libSDL2_image-2.0.so.0";

template <typename Fn>
bool bind(void* handle, const char* symbol, Fn* out)
{
    *out = reinterpret_cast<Fn>(dlsym(handle, symbol));
    if (!*out)
        eng::logWarn("texture", "no pictures: %s lacks %s", kSoname, symbol);
    return *out != nullptr;
}

bool open(PictureLibrary* l)
{
    // Kept open for the rest of the run, as the pictures it made are.
    void* h = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        eng::logWarn("texture", "no pictures: cannot open %s (%s)", kSoname, dlerror());
        return false;
    }
    // The chain stops at the first missing function, so only that one is logged.
    return bind(h, "IMG_Init", &l->init) && bind(h, "IMG_Load", &l->load) && bind(h, "IMG_SavePNG", &l->savePng);
}

} // namespace

const PictureLibrary* pictureLibrary()
{
    static PictureLibrary library;
    static bool ready = false;
    static std::once_flag once;
    std::call_once(once, [] { ready = open(&library); });
    return ready ? &library : nullptr;
}

} // namespace sdl
