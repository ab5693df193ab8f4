#include "engine/render/Texture.h"

#include <atomic>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"
#include "engine/services/Files.h"

namespace eng {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

bool ensurePictureLibrary()
{
    static const bool ready = [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_WEBP;
        const int got = IMG_Init(wanted);
        if ((got & wanted) != wanted)
            logWarn("texture", "picture decoders missing: %s", IMG_GetError());
        return (got & IMG_INIT_PNG) != 0;
    }();
    return ready;
}

RefPtr<Texture> Texture::createFromPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
{
    if (width < 0 || height < 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4)
        return nullptr;
    RefPtr<Texture> t = RefPtr<Texture>::adopt(new (std::nothrow) Texture());
    if (!t)
        return nullptr;
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    t->name_ = std::move(name);
    t->id_ = nextTextureId++;
    return t;
}

void Texture::replacePixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    if (width < 0 || height < 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        logWarn("texture", "ignored pixels of the wrong size for %s", name_.c_str());
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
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

RefPtr<Texture> TextureCache::decodeFile(const std::string& fullPath, const std::string& name)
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
    return Texture::createFromPixels(w, h, std::move(pixels), name);
}

TextureCache* TextureCache::getInstance()
{
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& path)
{
    const std::string full = path.empty() ? std::string() : Files::getInstance()->fullPathForFilename(path);
    if (!full.empty()) {
        auto found = byPath_.find(full);
        if (found != byPath_.end())
            return found->second.get();
        if (RefPtr<Texture> t = decodeFile(full, path)) {
            Texture* raw = t.get();
            byPath_.emplace(full, std::move(t));
            return raw;
        }
    }
    if (failed_.insert(path).second)
        logWarn("texture", "cannot load picture '%s'%s", path.c_str(),
                full.empty() ? " (no such file)" : " (not a decodable picture)");
    return nullptr;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const
{
    const std::string full = Files::getInstance()->fullPathForFilename(path);
    auto found = byPath_.find(full);
    return found == byPath_.end() ? nullptr : found->second.get();
}

bool TextureCache::isDecodablePicture(const std::string& fullPath)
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

void TextureCache::removeAll()
{
    byPath_.clear();
    failed_.clear();
}

} // namespace eng
