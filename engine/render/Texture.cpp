/*
 * Makes textures and keeps one per resolved file path. A deferred texture knows its size and path
 * but has no pixels until pixels() runs decodeDeferred, which takes the result of a decode started
 * ahead or decodes the file itself, and hands it to adoptDecoded. The two path members carry the
 * state: deferredPath_ is set while a decode is due, sourcePath_ once one succeeded, and
 * releasePixels swaps them back. The cache needs its decoder installed before pictures are added,
 * and waits for its threads before that decoder changes.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/DecodeAhead.h"
#include "engine/render/PictureDecoder.h"
#include "engine/services/Files.h"

namespace eng {

namespace {
// Starts at 1, so the default id 0 belongs to no finished texture. Atomic because decodes on
// several threads each make a texture.
std::atomic<std::uint64_t> nextTextureId{1};
}

RefPtr<Texture> Texture::createFromPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
{
    // Negative sides are refused before the casts, which would turn them into huge sizes. A 2 by 3
    // picture needs exactly 24 bytes; 0 by 0 with no bytes passes.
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
    // An empty path must be refused: an empty deferredPath_ means the pixels are already there.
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

void Texture::decodeDeferred() const
{
    if (ahead_) {
        RefPtr<Texture> decoded = AheadDecode::takeOrDecode(*ahead_);
        ahead_.reset();
        adoptDecoded(std::move(decoded));
        return;
    }
    adoptDecoded(TextureCache::decodeFile(deferredPath_, name_));
}

void Texture::adoptDecoded(RefPtr<Texture> decoded) const
{
    std::string path;
    path.swap(deferredPath_);
    ahead_.reset();
    if (decoded && decoded->width_ == width_ && decoded->height_ == height_) {
        pixels_ = std::move(decoded->pixels_);
        sourcePath_ = std::move(path);
        return;
    }
    // The size is already laid out: keep it, and show nothing.
    logWarn("texture", "cannot decode picture '%s' (%s): drawn transparent", name_.c_str(),
            decoded ? "its size differs from its header's" : "not a decodable picture");
    pixels_.assign(std::size_t(width_) * std::size_t(height_) * 4, 0);
}

bool Texture::releasePixels() const
{
    if (released_ || sourcePath_.empty() || !deferredPath_.empty())
        return false;
    released_ = true;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    deferredPath_.swap(sourcePath_);
    return true;
}

// Keeps the id and moves the version on. Both paths are cleared so that no later decode of the old
// file overwrites the new pixels and releasePixels refuses to free them.
void Texture::replacePixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    if (width < 0 || height < 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        logWarn("texture", "ignored pixels of the wrong size for %s", name_.c_str());
        return;
    }
    deferredPath_.clear();
    sourcePath_.clear();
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

TextureCache* TextureCache::getInstance()
{
    static TextureCache cache;
    return &cache;
}

TextureCache::~TextureCache()
{
    waitForPictureChecks();
    stopAheadThreads();
}

void TextureCache::setPictureDecoder(std::unique_ptr<PictureDecoder> decoder)
{
    waitForPictureChecks(); // a running check uses the decoder
    stopAheadThreads();     // and so do decodes ahead
    decoder_.set(std::move(decoder));
}

PictureDecoder* TextureCache::decoderOrLog()
{
    return decoder_.getOrLog("texture", "no picture decoder installed: pictures do not load");
}

// A failure is not cached: each call looks for the file again, and only the log line is held to
// one per name. byPath_ is keyed by the resolved path, so two names for one file share a texture.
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
        // When the size cannot be read from the header, the whole file is decoded at once instead.
        if (decoder && decoder->readSize(full, &width, &height)) {
            t = Texture::createDeferred(width, height, full, path);
            if (t && decodeAhead_)
                startAhead(*t);
        } else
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

// Clearing failed_ lets a name that still fails be logged again.
void TextureCache::removeAll()
{
    byPath_.clear();
    failed_.clear();
}

} // namespace eng
