/*
 * Picks the renderer for a window in two stages. createWindowRenderer first looks for signs that
 * acceleration would end in software (environment variables, missing device nodes), then makes an
 * accelerated renderer and checks the name it reports. Each fallback goes through
 * softwareRenderer, which sets its hint before creating anything.
 */
#include "platform/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace sdl {

namespace {

constexpr const char* kTag = "desktop";
constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

std::string lowered(std::string s)
{
    // std::tolower is undefined for negative values, so bytes above 127 must arrive as unsigned
    // char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool variableIs(const char* name, std::initializer_list<const char*> values)
{
    const char* v = std::getenv(name);
    if (!v)
        return false;
    const std::string have = lowered(v);
    for (const char* value : values)
        if (have == value)
            return true;
    return false;
}

// The GL_RENDERER string of the renderer's context, if it has one.
std::string glRendererString()
{
    // Without a current context there is no string to ask for; the empty result then leaves only
    // SDL's own renderer name to judge by.
    if (!SDL_GL_GetCurrentContext())
        return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

SDL_Renderer* softwareRenderer(SDL_Window* window, const char* why)
{
    // Without this SDL shows the software renderer's pixels through an OpenGL texture, which
    // would load the very rasteriser avoided here.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    eng::logInfo(kTag, "drawing with SDL's software renderer: %s", why);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

bool isSoftwareRasteriserName(const std::string& name)
{
    const std::string n = lowered(name);
    // A substring is enough, because GL strings carry more than the name: "llvmpipe (LLVM 15)" is
    // lowered and found by "llvmpipe".
    for (const char* known : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer", "lavapipe"})
        if (n.find(known) != std::string::npos)
            return true;
    return false;
}

bool gpuDevicePresent(const std::string& dev)
{
#ifdef __linux__
    std::error_code ec;
    // With the error code passed, a missing dri directory gives an empty range instead of
    // throwing, and the check goes on to nvidia0.
    for (const auto& e : std::filesystem::directory_iterator(dev + "/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0)
            return true;
    }
    return std::filesystem::exists(dev + "/nvidia0", ec);
#else
    (void)dev;
    return true;
#endif
}

const char* softwareRasteriserAhead()
{
    if (variableIs("LIBGL_ALWAYS_SOFTWARE", {"1", "true", "yes"}))
        return "LIBGL_ALWAYS_SOFTWARE asks for a software rasteriser";
    if (variableIs("GALLIUM_DRIVER", {"llvmpipe", "softpipe"}))
        return "GALLIUM_DRIVER asks for a software rasteriser";
    if (!gpuDevicePresent())
        return "no GPU device, so an accelerated renderer would rasterise in software";
    return nullptr;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window)
{
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (chosen && lowered(chosen) == "software")
        return softwareRenderer(window, "SDL_RENDER_DRIVER asks for it");
    // An empty hint counts as unset. A driver asked for by name skips this test and is tried even
    // without a GPU.
    if (!(chosen && *chosen))
        if (const char* why = softwareRasteriserAhead())
            return softwareRenderer(window, why);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r)
        return softwareRenderer(window, "no accelerated renderer");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    // Both names are joined because SDL may say just "opengl" while the context's string names the
    // rasteriser.
    const std::string name = std::string(info.name ? info.name : "") + " " + glRendererString();
    if (chosen && *chosen) {
        eng::logInfo(kTag, "drawing with the %s renderer (SDL_RENDER_DRIVER)", name.c_str());
        return r;
    }
    if (!isSoftwareRasteriserName(name)) {
        eng::logDebug(kTag, "drawing with the accelerated renderer %s", name.c_str());
        return r;
    }
    // A window holds one renderer at a time, so this one must go before the software renderer can
    // be made.
    SDL_DestroyRenderer(r);
    const std::string why = "the accelerated renderer is the software rasteriser " + name;
    return softwareRenderer(window, why.c_str());
}

} // namespace sdl
