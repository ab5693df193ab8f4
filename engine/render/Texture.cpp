#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/services/Files.h"

namespace eng {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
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

RefPtr<Texture> Texture::createDeferred(int width, int height, std::string fullPath, std::string name)
{
    if (width <= 0 || height <= 0 || fullPath.empty())
        return nullptr;
    RefPtr<Texture> t = RefPtr<Texture>::adopt(new (std::nothrow) Texture());
    if (!t)
        return nullptr;
    t->width_ = width;
    t->height_ = height;
    t->deferredPath_ = std::move(fullPath);
    t->name_ = std::move(name);
    t->id_ = nextTextureId++;
    return t;
}

void Texture::decodeDeferred() const { adoptDecoded(TextureCache::decodeFile(deferredPath_, name_)); }

void Texture::adoptDecoded(RefPtr<Texture> decoded) const
{
    deferredPath_.clear();
    if (decoded && decoded->width_ == width_ && decoded->height_ == height_) {
        pixels_ = std::move(decoded->pixels_);
        return;
    }
    // The size is already laid out: keep it, and show nothing.
    logWarn("texture", "cannot decode picture '%s' (%s): drawn transparent", name_.c_str(),
            decoded ? "its size differs from its header's" : "not a decodable picture");
    pixels_.assign(std::size_t(width_) * std::size_t(height_) * 4, 0);
}

void Texture::replacePixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    if (width < 0 || height < 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        logWarn("texture", "ignored pixels of the wrong size for %s", name_.c_str());
        return;
    }
    deferredPath_.clear();
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
}

RefPtr<Texture> TextureCache::decodeFile(const std::string& fullPath, const std::string& name)
{
    PictureDecoder* decoder = getInstance()->decoderOrLog();
    if (fullPath.empty() || !decoder)
        return nullptr;
    return decoder->decode(fullPath, name);
}

void TextureCache::decodeTogether(const std::vector<const Texture*>& pictures)
{
    std::vector<const Texture*> todo;
    for (const Texture* t : pictures)
        if (t && !t->decoded() && std::find(todo.begin(), todo.end(), t) == todo.end())
            todo.push_back(t);
    PictureDecoder* decoder = getInstance()->decoder_.get();
    if (todo.size() < 2 || !decoder)
        return; // decoded one by one when drawn (and a missing decoder said so there)
    std::vector<RefPtr<Texture>> decoded(todo.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < todo.size();)
            decoded[i] = decoder->decode(todo[i]->deferredPath_, todo[i]->name_);
    };
    constexpr std::size_t kHelpers = 3;
    std::vector<std::thread> helpers;
    for (std::size_t i = 0; i < std::min(kHelpers, todo.size() - 1); ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& h : helpers)
        h.join();
    for (std::size_t i = 0; i < todo.size(); ++i)
        todo[i]->adoptDecoded(std::move(decoded[i])); // here, so that failures log on this thread
}

TextureCache* TextureCache::getInstance()
{
    static TextureCache cache;
    return &cache;
}

TextureCache::~TextureCache() { waitForPictureChecks(); }

void TextureCache::setPictureDecoder(std::unique_ptr<PictureDecoder> decoder)
{
    waitForPictureChecks(); // a running check uses the decoder
    decoder_.set(std::move(decoder));
}

PictureDecoder* TextureCache::decoderOrLog()
{
    return decoder_.getOrLog("texture", "no picture decoder installed: pictures do not load");
}

Texture* TextureCache::addImage(const std::string& path)
{
    const std::string full = path.empty() ? std::string() : Files::getInstance()->fullPathForFilename(path);
    if (!full.empty()) {
        auto found = byPath_.find(full);
        if (found != byPath_.end())
            return found->second.get();
        RefPtr<Texture> t;
        int width = 0, height = 0;
        PictureDecoder* decoder = decoderOrLog();
        if (decoder && decoder->readSize(full, &width, &height))
            t = Texture::createDeferred(width, height, full, path);
        else
            t = decodeFile(full, path);
        if (t) {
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
    PictureDecoder* decoder = getInstance()->decoderOrLog();
    return !fullPath.empty() && decoder && decoder->checkPicture(fullPath, kMaxDecodableSide);
}

void TextureCache::removeAll()
{
    byPath_.clear();
    failed_.clear();
}

} // namespace eng
