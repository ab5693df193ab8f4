#pragma once
// A picture's decode started before its first draw: whoever gets to it first runs it (one of the
// texture cache's threads, or the thread that needs the pixels), the others wait for it.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

struct AheadDecode {
    enum class State { Queued, Running, Done };
    std::mutex mutex;
    std::condition_variable finished;
    State state = State::Queued;
    std::string fullPath, name;
    PictureDecoder* decoder = nullptr;
    RefPtr<Texture> result; // null: it did not decode

    bool done();
    // Runs the decode when nobody has started it yet.
    void runIfQueued();
    // The decoded texture: decoded here when still queued, else waited for.
    static RefPtr<Texture> takeOrDecode(AheadDecode& job);
};

struct TextureCache::AheadQueue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<AheadDecode>> jobs;
    bool closing = false; // the threads end once the queue is empty
    std::vector<std::thread> threads;
};

} // namespace eng
