// Pictures decoded on several threads: together before a frame that shows them first, and
// ahead of their first draw while the platform asks for it.
#include "engine/render/DecodeAhead.h"

#include <algorithm>
#include <atomic>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/PictureDecoder.h"

namespace eng {

namespace {
constexpr std::size_t kHelpers = 3;      // beside the engine thread, for a frame's new pictures
constexpr std::size_t kAheadThreads = 2; // beside the engine thread building the screen
} // namespace

void AheadDecode::runIfQueued()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (state != State::Queued)
            return;
        state = State::Running;
    }
    RefPtr<Texture> decoded = decoder->decode(fullPath, name);
    std::lock_guard<std::mutex> lock(mutex);
    result = std::move(decoded);
    state = State::Done;
    finished.notify_all();
}

bool AheadDecode::done()
{
    std::lock_guard<std::mutex> lock(mutex);
    return state == State::Done;
}

RefPtr<Texture> AheadDecode::takeOrDecode(AheadDecode& job)
{
    job.runIfQueued();
    std::unique_lock<std::mutex> lock(job.mutex);
    job.finished.wait(lock, [&job] { return job.state == State::Done; });
    return std::move(job.result);
}

void TextureCache::decodeTogether(const std::vector<const Texture*>& pictures)
{
    std::vector<const Texture*> todo;
    for (const Texture* t : pictures)
        if (t && !t->decoded() && std::find(todo.begin(), todo.end(), t) == todo.end())
            todo.push_back(t);
    PictureDecoder* decoder = getInstance()->decoder_.get();
    if (!decoder || !decoder->decodesOnAnyThread())
        return; // decoded one by one when drawn (and a missing decoder said so there)
    // Those decoded ahead already only have their pixels taken, and one alone is decoded here:
    // no thread for them.
    std::size_t waiting = 0;
    for (const Texture* t : todo)
        waiting += t->ahead_ && t->ahead_->done() ? 0 : 1;
    if (waiting < 2) {
        for (const Texture* t : todo)
            t->pixels();
        return;
    }
    std::vector<RefPtr<Texture>> decoded(todo.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < todo.size();) {
            const Texture* t = todo[i];
            decoded[i] =
                t->ahead_ ? AheadDecode::takeOrDecode(*t->ahead_) : decoder->decode(t->deferredPath_, t->name_);
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t i = 0; i < std::min(kHelpers, todo.size() - 1); ++i) {
        try {
            helpers.emplace_back([&] {
                work();
                decoder->threadEnds();
            });
        } catch (const std::system_error& e) {
            logWarn("texture", "decoding pictures on fewer threads: %s", e.what());
            break;
        }
    }
    work();
    for (std::thread& h : helpers)
        h.join();
    for (std::size_t i = 0; i < todo.size(); ++i)
        todo[i]->adoptDecoded(std::move(decoded[i])); // here, so that failures log on this thread
}

void TextureCache::setDecodeAhead(bool on)
{
    decodeAhead_ = on;
    if (on || !ahead_)
        return;
    // What is queued is still decoded (those pictures are drawn soon); then the threads end.
    std::lock_guard<std::mutex> lock(ahead_->mutex);
    ahead_->closing = true;
    ahead_->wake.notify_all();
}

void TextureCache::startAhead(Texture& t)
{
    PictureDecoder* decoder = decoder_.get();
    if (!decoder || !decoder->decodesOnAnyThread())
        return;
    if (ahead_ && ahead_->closing)
        stopAheadThreads();
    if (!ahead_) {
        ahead_ = std::make_shared<AheadQueue>();
        for (std::size_t i = 0; i < kAheadThreads; ++i) {
            try {
                // The decoder outlives the thread: a new one stops these threads first.
                ahead_->threads.emplace_back([queue = ahead_, decoder] {
                    for (;;) {
                        std::shared_ptr<AheadDecode> job;
                        {
                            std::unique_lock<std::mutex> lock(queue->mutex);
                            queue->wake.wait(lock, [&queue] { return queue->closing || !queue->jobs.empty(); });
                            if (queue->jobs.empty()) {
                                lock.unlock();
                                decoder->threadEnds();
                                return;
                            }
                            job = std::move(queue->jobs.front());
                            queue->jobs.pop_front();
                        }
                        job->runIfQueued();
                    }
                });
            } catch (const std::system_error& e) {
                logWarn("texture", "decoding pictures ahead on fewer threads: %s", e.what());
                break;
            }
        }
        if (ahead_->threads.empty()) {
            ahead_.reset();
            return; // decoded when drawn
        }
    }
    auto job = std::make_shared<AheadDecode>();
    job->fullPath = t.deferredPath_;
    job->name = t.name_;
    job->decoder = decoder;
    t.ahead_ = job;
    std::lock_guard<std::mutex> lock(ahead_->mutex);
    ahead_->jobs.push_back(std::move(job));
    ahead_->wake.notify_one();
}

void TextureCache::stopAheadThreads()
{
    if (!ahead_)
        return;
    {
        std::lock_guard<std::mutex> lock(ahead_->mutex);
        ahead_->closing = true;
        ahead_->wake.notify_all();
    }
    for (std::thread& t : ahead_->threads)
        t.join();
    ahead_.reset();
}

} // namespace eng
