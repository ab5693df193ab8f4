#pragma once
// The desktop audio device on SDL_mixer. The device opens on a thread of its own (the window
// starts it once its first frame is shown), so that the first frame waits neither for the sound
// library nor for the sound server: effects asked for meanwhile are kept and start, in their
// order, as soon as it is open (the first frame's effects some 13-16 ms late, about a frame). If
// the library or the sound device cannot be opened it logs once and plays nothing.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/Audio.h"

struct Mix_Chunk;

namespace sdl {

struct MixerLibrary;

class MixerAudio : public eng::AudioDevice {
public:
    enum class Opening { Now, OnStartOpening };
    // beforeOpen runs on the opening thread before anything is opened (tests hold the opening
    // there to play effects while the device is still opening).
    explicit MixerAudio(Opening when = Opening::Now, std::function<void()> beforeOpen = nullptr);
    ~MixerAudio() override;
    void playEffect(const std::string& fullPath) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void shutdown() override;

    // Starts the opening thread, once (engine thread).
    void startOpening();
    // Waits for the opening to end; whether the device is open (false when it never started).
    bool isOpen();
    // Effects decoded so far (one chunk per file).
    std::size_t cachedEffects();
    // The mixer channel of the last effect started; -1 when none was (or it is still waiting for
    // the device).
    int lastChannel();
    // Effects asked for while the device is still opening, not started yet.
    std::size_t waitingEffects();
    // How late the effects kept during the opening started, the latest of them (zero when none
    // had to wait).
    std::chrono::steady_clock::duration longestWait();

private:
    struct Waiting {
        std::string path;
        std::chrono::steady_clock::time_point asked;
    };
    void open();
    void waitForOpening();
    // With mutex_ held and the device open; the warning to log, if any.
    std::string playNow(const std::string& fullPath);
    void deliverNotes();

    std::mutex mutex_;
    std::thread opener_;
    std::function<void()> beforeOpen_;
    bool started_ = false;              // engine thread only
    bool opening_ = true;               // until the opening thread is done
    const MixerLibrary* mix_ = nullptr; // null: the library could not be opened
    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    bool musicPaused_ = false; // asked for while opening
    int lastChannel_ = -1;
    std::vector<Waiting> waiting_;
    std::chrono::steady_clock::duration longestWait_{};
    std::size_t waitedFor_ = 0;                // effects that waited, still to be logged
    std::string note_;                         // the opening's warning, still to be logged
    std::map<std::string, Mix_Chunk*> chunks_; // a null entry: the file did not decode
};

} // namespace sdl
