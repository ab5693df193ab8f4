#include "platform/sdl/render/ImageDecoder.h"

#include <cstring>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace sdl {

bool ensurePictureLibrary()
{
    static const bool ready = [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_WEBP;
        const int got = IMG_Init(wanted);
        if ((got & wanted) != wanted)
            eng::logWarn("texture", "picture decoders missing: %s", IMG_GetError());
        return (got & IMG_INIT_PNG) != 0;
    }();
    return ready;
}

namespace {

// RGBA bytes in memory, top row first; null surface gives false.
bool copyRgba(SDL_Surface* loaded, int* w, int* h, std::vector<std::uint8_t>* out)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba)
        return false;
    *w = rgba->w;
    *h = rgba->h;
    out->resize(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out->data() + std::size_t(y) * std::size_t(rgba->w) * 4, src + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

eng::RefPtr<eng::Texture> ImageDecoder::decode(const std::string& fullPath, const std::string& name)
{
    if (fullPath.empty() || !ensurePictureLibrary())
        return nullptr;
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded)
        return nullptr;
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    const bool ok = copyRgba(loaded, &w, &h, &pixels);
    SDL_FreeSurface(loaded);
    if (!ok || w <= 0 || h <= 0)
        return nullptr;
    return eng::Texture::createFromPixels(w, h, std::move(pixels), name);
}

bool ImageDecoder::canDecode(const std::string& fullPath)
{
    if (fullPath.empty() || !ensurePictureLibrary())
        return false;
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded)
        return false;
    const bool ok = loaded->w > 0 && loaded->h > 0;
    SDL_FreeSurface(loaded);
    return ok;
}

} // namespace sdl
