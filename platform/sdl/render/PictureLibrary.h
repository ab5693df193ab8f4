#pragma once
// SDL_image, opened when a picture is first decoded or a screenshot first written rather than
// at program start: its own dependencies (JPEG, TIFF and theirs) are loaded only then, so a
// headless run that takes no screenshot never loads them.
#include <SDL2/SDL.h>

namespace sdl {

struct PictureLibrary {
    int (*init)(int flags);
    SDL_Surface* (*load)(const char* file);
    int (*savePng)(SDL_Surface* surface, const char* file);
};

// The library, opened on the first call (thread-safe); null, with one log line, when it cannot
// be opened or lacks a function.
const PictureLibrary* pictureLibrary();

} // namespace sdl
