/*
 * Plays sound effects through a mixer device that is opened on a thread of its own. The opener and
 * the callers share the state behind mutex_: while opening_ is set, effects collect in waiting_,
 * and open() plays them once the device is ready. Its messages go into note_, to be logged by a
 * later playEffect(), isOpen() or shutdown(). Decoded effects are cached by path until shutdown(),
 * which joins the opener first.
 */
#include "platform/sdl/MixerAudio.h"

#include "engine/core/Log.h"
#include "platform/sdl/MixerLibrary.h"

namespace sdl {

using eng::logDebug;
using eng::logWarn;

namespace {
constexpr const char* kTag = "audio";
}

MixerAudio::MixerAudio(Opening when, std::function<void()> beforeOpen) : beforeOpen_(std::move(beforeOpen))
{
    if (when == Opening::Now)
        startOpening();
}

void MixerAudio::startOpening()
{
    // Set by shutdown() too, so the device cannot be started afterwards.
    if (started_)
        return;
    started_ = true;
    opener_ = std::thread([this] {
        open();
        SDL_TLSCleanup(); // SDL's state for a thread it did not start, given back as it ends
    });
}

MixerAudio::~MixerAudio() { shutdown(); }

// The slow device work runs without the mutex and keeps its results in locals; they are published
// together under the lock at the end.
void MixerAudio::open()
{
    if (beforeOpen_)
        beforeOpen_();
    const MixerLibrary* mix = mixerLibrary();
    bool ok = mix != nullptr, ownsSubsystem = false;
    std::string note; // logged on the engine thread: log sinks are not made for other threads
    // If someone else already started SDL's audio it is not ours to quit, so ownership is recorded
    // only for a start made here.
    if (ok && !SDL_WasInit(SDL_INIT_AUDIO)) {
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!ok)
            note = std::string("no sound: ") + SDL_GetError();
        ownsSubsystem = ok;
    }
    if (ok) {
        mix->init(MIX_INIT_OGG);
        if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // The audio subsystem stays up: quitting it here waits for SDL's device-watching
            // thread (about 0.1 s with ALSA and no sound card). SDL_Quit at the end takes it down.
            note = std::string("no sound: ") + Mix_GetError();
            mix->quit();
            ownsSubsystem = false;
            ok = false;
        } else {
            // Channel -1 addresses all channels.
            mix->volume(-1, MIX_MAX_VOLUME);
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    mix_ = mix;
    open_ = ok;
    ownsAudioSubsystem_ = ownsSubsystem;
    opening_ = false;
    note_ = std::move(note);
    if (!ok) {
        // Without a device, the effects that waited are dropped, not kept for later.
        waiting_.clear();
        return;
    }
    // A pause asked for during the opening was only noted; it takes effect here.
    if (musicPaused_)
        mix_->pauseMusic();
    const auto now = std::chrono::steady_clock::now();
    for (const Waiting& w : waiting_) {
        const std::string warning = playNow(w.path);
        if (!warning.empty())
            note_ += (note_.empty() ? "" : "\n") + warning;
        // Effects asked for 30 ms and 10 ms ago leave 30 ms as the longest wait.
        longestWait_ = std::max(longestWait_, now - w.asked);
    }
    waitedFor_ = waiting_.size();
    waiting_.clear();
}

// With mutex_ held, on the engine thread.
void MixerAudio::deliverNotes()
{
    if (!note_.empty())
        logWarn(kTag, "%s", note_.c_str());
    note_.clear();
    if (waitedFor_ > 0)
        logDebug(kTag, "%zu effects waited for the device to open, the longest %.1f ms", waitedFor_,
                 std::chrono::duration<double, std::milli>(longestWait_).count());
    waitedFor_ = 0;
}

void MixerAudio::waitForOpening()
{
    // A thread that joins itself would deadlock, hence the id check. After the first join the
    // thread is no longer joinable, so further calls return at once.
    if (opener_.joinable() && opener_.get_id() != std::this_thread::get_id())
        opener_.join();
}

bool MixerAudio::isOpen()
{
    waitForOpening();
    std::lock_guard<std::mutex> lock(mutex_);
    deliverNotes();
    return open_;
}

std::size_t MixerAudio::cachedEffects()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return chunks_.size();
}

int MixerAudio::lastChannel()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lastChannel_;
}

std::size_t MixerAudio::waitingEffects()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_.size();
}

std::chrono::steady_clock::duration MixerAudio::longestWait()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return longestWait_;
}

void MixerAudio::playEffect(const std::string& fullPath)
{
    std::lock_guard<std::mutex> lock(mutex_);
    deliverNotes();
    // Stays -1 for an effect that waits, finds no device, cannot be decoded or gets no channel.
    lastChannel_ = -1;
    if (opening_) {
        waiting_.push_back(Waiting{fullPath, std::chrono::steady_clock::now()});
        return;
    }
    if (!open_)
        return;
    const std::string warning = playNow(fullPath);
    if (!warning.empty())
        logWarn(kTag, "%s", warning.c_str());
    else if (lastChannel_ < 0)
        logDebug(kTag, "no free channel for %s", fullPath.c_str());
}

// Needs mutex_ held and the device open. The warning comes back as text because the opener thread
// calls this too and must not log.
std::string MixerAudio::playNow(const std::string& fullPath)
{
    lastChannel_ = -1;
    auto it = chunks_.find(fullPath);
    std::string warning;
    if (it == chunks_.end()) {
        // The final 1 lets the mixer close the file. A missing file gives a null chunk, as a
        // decoding failure does.
        Mix_Chunk* chunk = mix_->loadWavRw(SDL_RWFromFile(fullPath.c_str(), "rb"), 1);
        if (!chunk)
            warning = "cannot decode " + fullPath + ": " + Mix_GetError();
        // A null chunk is cached as well, so a bad file is tried and reported once, then skipped
        // silently.
        it = chunks_.emplace(fullPath, chunk).first;
    }
    if (!it->second)
        return warning;
    mix_->volumeChunk(it->second, MIX_MAX_VOLUME);
    // Takes the first free channel, plays once with no time limit, and returns -1 if all channels
    // are busy.
    lastChannel_ = mix_->playChannelTimed(-1, it->second, 0, -1);
    return warning;
}

void MixerAudio::pauseMusic()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (opening_)
        musicPaused_ = true;
    else if (open_)
        mix_->pauseMusic();
}

void MixerAudio::resumeMusic()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (opening_)
        musicPaused_ = false;
    else if (open_)
        mix_->resumeMusic();
}

void MixerAudio::shutdown()
{
    // Comes before the lock, since open() needs the mutex to finish.
    waitForOpening();
    std::lock_guard<std::mutex> lock(mutex_);
    deliverNotes();
    opening_ = false; // a device never started is not opened now: what waits is dropped
    started_ = true;
    waiting_.clear();
    if (!open_)
        return;
    // Channels are halted before the chunks they may be playing are freed, and the chunks go
    // before the device is closed.
    mix_->haltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk)
            mix_->freeChunk(chunk);
    chunks_.clear();
    mix_->closeAudio();
    mix_->quit();
    if (ownsAudioSubsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
    open_ = false;
}

} // namespace sdl
