#include "platform/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace sdl {

using eng::logDebug;
using eng::logWarn;

namespace {
constexpr const char* kTag = "audio";
}

MixerAudio::MixerAudio()
{
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logWarn(kTag, "no sound: %s", SDL_GetError());
            return;
        }
        ownsAudioSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The audio subsystem stays up: quitting it here waits for SDL's device-watching
        // thread (about 0.1 s with ALSA and no sound card), on the way to the first frame.
        // SDL_Quit at the end takes it down.
        logWarn(kTag, "no sound: %s", Mix_GetError());
        Mix_Quit();
        ownsAudioSubsystem_ = false;
        return;
    }
    Mix_Volume(-1, MIX_MAX_VOLUME);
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
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk)
            logWarn(kTag, "cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
        it = chunks_.emplace(fullPath, chunk).first;
    }
    if (!it->second)
        return;
    Mix_VolumeChunk(it->second, MIX_MAX_VOLUME);
    lastChannel_ = Mix_PlayChannel(-1, it->second, 0);
    if (lastChannel_ < 0)
        logDebug(kTag, "no free channel for %s", fullPath.c_str());
}

void MixerAudio::pauseMusic()
{
    if (open_)
        Mix_PauseMusic();
}

void MixerAudio::resumeMusic()
{
    if (open_)
        Mix_ResumeMusic();
}

void MixerAudio::shutdown()
{
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk)
            Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsAudioSubsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
    open_ = false;
}

} // namespace sdl
