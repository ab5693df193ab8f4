#pragma once
// The desktop audio device on SDL_mixer. If the library or the sound device cannot be opened it
// logs once and plays nothing.
#include <map>
#include <string>

#include "engine/services/Audio.h"

struct Mix_Chunk;

namespace sdl {

struct MixerLibrary;

class MixerAudio : public eng::AudioDevice {
public:
    MixerAudio();
    ~MixerAudio() override;
    void playEffect(const std::string& fullPath) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void shutdown() override;

    bool isOpen() const { return open_; }
    // Effects decoded so far (one chunk per file).
    std::size_t cachedEffects() const { return chunks_.size(); }
    // The mixer channel of the last effect started; -1 when none was.
    int lastChannel() const { return lastChannel_; }

private:
    const MixerLibrary* mix_ = nullptr; // null: the library could not be opened
    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    int lastChannel_ = -1;
    std::map<std::string, Mix_Chunk*> chunks_; // a null entry: the file did not decode
};

} // namespace sdl
