#pragma once
// SDL_mixer, opened when the window's sound device is first made rather than at program
// start: it brings a synthesiser and several sound servers' libraries with it, which the
// headless runs never need.
#include <SDL.h>
#include <SDL_mixer.h>

namespace sdl {

struct MixerLibrary {
    int (*init)(int flags);
    void (*quit)();
    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*closeAudio)();
    int (*volume)(int channel, int volume);
    Mix_Chunk* (*loadWavRw)(SDL_RWops* src, int freeSrc);
    int (*volumeChunk)(Mix_Chunk* chunk, int volume);
    int (*playChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    void (*pauseMusic)();
    void (*resumeMusic)();
    int (*haltChannel)(int channel);
    void (*freeChunk)(Mix_Chunk* chunk);
};

// The library, opened on the first call; null, with one log line, when it cannot be opened or
// lacks a function.
const MixerLibrary* mixerLibrary();

} // namespace sdl
