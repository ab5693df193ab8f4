#pragma once
// Pictures: decoded once per path into RGBA pixels and shared. Backends upload the
// pixels into their own textures, keyed by Texture::id(). An asset picture's size is read from
// its file header when it is added; its pixels are decoded when first asked for (its first draw),
// so a run that never draws it never decodes it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class PictureDecoder;
struct AheadDecode;

class Texture : public Ref {
public:
    // Straight (non-premultiplied) RGBA8, row-major, top row first.
    static RefPtr<Texture> createFromPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string name);
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(float(width_), float(height_)); }
    const std::string& name() const { return name_; } // asset path, or a generated name
    // Decodes a deferred picture first (engine thread). A picture that then fails to decode, or
    // decodes to another size than its header's, logs once and is transparent.
    const std::vector<std::uint8_t>& pixels() const
    {
        if (!deferredPath_.empty())
            decodeDeferred();
        return pixels_;
    }
    // Whether the pixels are in memory (false for a picture not yet drawn, or released).
    bool decoded() const { return deferredPath_.empty(); }
    // Frees the pixels of a picture decoded from its file, when a backend keeps them in its own
    // textures and nothing else reads them; the next pixels() decodes the file again (the same
    // pixels). A picture needed again after a release keeps its pixels from then on, so one
    // that keeps needing them (drawn at ever new sizes) is decoded only twice. Engine thread.
    // Whether they were freed.
    bool releasePixels() const;
    std::uint64_t id() const { return id_; }
    // Bumped when the pixels are replaced (label re-render); backends re-upload.
    std::uint64_t version() const { return version_; }
    void replacePixels(int width, int height, std::vector<std::uint8_t> rgba);

private:
    friend class TextureCache;
    friend struct AheadDecode;
    // A picture of the given size whose pixels are decoded from fullPath when first asked for.
    static RefPtr<Texture> createDeferred(int width, int height, std::string fullPath, std::string name);
    void decodeDeferred() const;
    // Takes the pixels of a decode of deferredPath_ (null: it failed).
    void adoptDecoded(RefPtr<Texture> decoded) const;

    int width_ = 0, height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::string deferredPath_;           // the file still to decode; empty once decoded
    mutable std::shared_ptr<AheadDecode> ahead_; // its decode started ahead of the first draw
    mutable std::string sourcePath_;             // the file it decoded from; empty: not decodable again
    mutable bool released_ = false;              // its pixels were freed once
    std::string name_;
    std::uint64_t id_ = 0, version_ = 0;
};

class TextureCache {
public:
    static TextureCache* getInstance();
    ~TextureCache();
    // The platform's picture decoder (installed at start); without one nothing decodes.
    void setPictureDecoder(std::unique_ptr<PictureDecoder> decoder);
    PictureDecoder* pictureDecoder() const { return decoder_.get(); }
    // Loads an asset picture (PNG or WebP) through the asset search path; null and one
    // log line when it cannot be loaded.
    Texture* addImage(const std::string& path);
    // Whether a file (full path) decodes as a picture, without caching it: the decoder's
    // checkPicture, with sides up to kMaxDecodableSide (far past any picture of an application).
    static bool isDecodablePicture(const std::string& fullPath);
    static constexpr int kMaxDecodableSide = 16384;
    // PictureDecoder::checkPicture for each file (full paths), answered in their order. The
    // files are checked on a few threads at once while the caller waits, so a long list costs
    // the engine thread a fraction of checking them one after another. Without a decoder every
    // answer is false.
    static std::vector<bool> checkPictures(const std::vector<std::string>& fullPaths, int maxSide);
    // The same away from the engine thread (engine thread only): the answers come to `done` on
    // the engine thread in a later frame. A check still running when the next one starts, the
    // decoder changes or the cache goes is waited for first.
    using PictureAnswers = std::function<void(const std::vector<bool>& loads)>;
    void checkPicturesLater(std::vector<std::string> fullPaths, int maxSide, PictureAnswers done);
    // How those answers reach the engine thread: the director hands its scheduler's post here
    // when it is made, so that render/ needs nothing of core/ beyond the basic types.
    using EngineThreadPost = std::function<void(std::function<void()>)>;
    static void setEngineThreadPost(EngineThreadPost post);
    // Waits for a check still running (its answers are still delivered).
    void waitForPictureChecks();
    void removeAll();
    // The cached texture of a path, without loading (null when not loaded).
    Texture* getTextureForKey(const std::string& path) const;
    // Decodes a picture file (full path) into a new, uncached texture; null on failure.
    static RefPtr<Texture> decodeFile(const std::string& fullPath, const std::string& name);
    // Decodes those of these pictures not decoded yet, several at once on a few threads while
    // the caller waits (engine thread): a frame that shows many new pictures, the first above
    // all, waits for the slowest few rather than for all of them one after another.
    static void decodeTogether(const std::vector<const Texture*>& pictures);
    // While on, each picture added starts decoding at once on a few threads of the cache's own,
    // ahead of its first draw (which takes the pixels, or decodes it itself if no thread has
    // started on it yet). The window turns it on while its first screen is made and off once
    // that is shown: a start-up's pictures are decoded while the screen is built, and pictures
    // added later are still decoded only when drawn. Engine thread.
    void setDecodeAhead(bool on);
    bool decodesAhead() const { return decodeAhead_; }

private:
    PictureDecoder* decoderOrLog();
    void startAhead(Texture& t);
    void stopAheadThreads(); // waits for what they have started

    struct AheadQueue;
    bool decodeAhead_ = false;
    std::shared_ptr<AheadQueue> ahead_;

    Installed<PictureDecoder> decoder_;
    std::thread pictureCheck_;                                // the one checkPicturesLater started last
    std::unordered_map<std::string, RefPtr<Texture>> byPath_; // keyed by resolved full path
    std::unordered_set<std::string> failed_;                  // names already reported
};

} // namespace eng
