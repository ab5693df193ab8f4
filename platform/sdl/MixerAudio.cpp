#include "platform/sdl/MixerAudio.h"

#include "engine/core/Log.h"
#include "platform/sdl/MixerLibrary.h"

namespace sdl {

using eng::logDebug;
using eng::logWarn;

namespace {
constexpr const char* kTag = "audio";
}

MixerAudio::MixerAudio()
{
    mix_ = mixerLibrary();
    if (!mix_)
        return;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logWarn(kTag, "no sound: %s", SDL_GetError());
            return;
        }
        ownsAudioSubsystem_ = true;
    }
    mix_->init(MIX_INIT_OGG);
    if (mix_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The audio subsystem stays up: quitting it here waits for SDL's device-watching
        // thread (about 0.1 s with ALSA and no sound card), on the way to the first frame.
        // SDL_Quit at the end takes it down.
        logWarn(kTag, "no sound: %s", Mix_GetError());
        mix_->quit();
        ownsAudioSubsystem_ = false;
        return;
    }
    mix_->volume(-1, MIX_MAX_VOLUME);
    open_ = true;
}

MixerAudio::~MixerAudio() { shutdown(); }

void MixerAudio::playEffect(const std::string& fullPath)
{
    lastChannel_ = -1;
    if (!open_)
        return;
    auto it = chunks_.find(fullPath);
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = mix_->loadWavRw(SDL_RWFromFile(fullPath.c_str(), "rb"), 1);
        if (!chunk)
            logWarn(kTag, "cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
        it = chunks_.emplace(fullPath, chunk).first;
    }
    if (!it->second)
        return;
    mix_->volumeChunk(it->second, MIX_MAX_VOLUME);
    lastChannel_ = mix_->playChannelTimed(-1, it->second, 0, -1);
    if (lastChannel_ < 0)
        logDebug(kTag, "no free channel for %s", fullPath.c_str());
}

void MixerAudio::pauseMusic()
{
    if (open_)
        mix_->pauseMusic();
}

void MixerAudio::resumeMusic()
{
    if (open_)
        mix_->resumeMusic();
}

void MixerAudio::shutdown()
{
    if (!open_)
        return;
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
