#pragma once
// A renderer's uploads of textures: one per Texture id, redone when the texture's version moves
// on, and freed when no render used them for a while (their owners are usually gone: labels of
// an old screen). Handle is the renderer's own texture (a pointer or a name; a default-made
// Handle is none); the renderer frees handles with the function it passes.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace eng {

template <class Handle>
class UploadCache {
public:
    struct Upload {
        Handle handle{};
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0; // the render that last drew it
    };
    // Uploads that no render used for more than this many renders are freed ...
    static constexpr std::uint64_t kIdleRenders = 600;
    // ... looked for once every this many renders.
    static constexpr std::uint64_t kSweepEvery = 60;

    void beginRender() { ++renders_; }
    // The upload of t (a new one has no handle), marked used by this render.
    Upload& use(const Texture& t)
    {
        Upload& up = uploads_[t.id()];
        up.lastUsed = renders_;
        return up;
    }
    // The upload of t without marking it used (null: none).
    const Upload* find(const Texture& t) const
    {
        auto it = uploads_.find(t.id());
        return it == uploads_.end() ? nullptr : &it->second;
    }
    // Whether the upload holds t's current pixels.
    static bool isCurrent(const Upload& up, const Texture& t) { return up.handle && up.version == t.version(); }
    // Notes that up now holds t's current pixels.
    static void uploaded(Upload& up, const Texture& t)
    {
        up.version = t.version();
        up.width = t.width();
        up.height = t.height();
    }
    // Drops an upload without freeing it (one that failed).
    void forget(const Texture& t) { uploads_.erase(t.id()); }

    template <class Free>
    void endRender(Free&& free)
    {
        if (renders_ % kSweepEvery == 0)
            dropIdle(free);
    }
    template <class Free>
    void dropIdle(Free&& free)
    {
        for (auto it = uploads_.begin(); it != uploads_.end();) {
            if (renders_ - it->second.lastUsed > kIdleRenders) {
                if (it->second.handle)
                    free(it->second.handle);
                it = uploads_.erase(it);
            } else {
                ++it;
            }
        }
    }
    template <class Free>
    void clear(Free&& free)
    {
        for (auto& [id, up] : uploads_)
            if (up.handle)
                free(up.handle);
        uploads_.clear();
    }

    std::size_t size() const { return uploads_.size(); }
    std::uint64_t renders() const { return renders_; }

private:
    std::unordered_map<std::uint64_t, Upload> uploads_;
    std::uint64_t renders_ = 0;
};

} // namespace eng
