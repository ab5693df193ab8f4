#pragma once
// Which SDL renderer draws the window. An "accelerated" renderer that is itself a software
// rasteriser (Mesa's llvmpipe or softpipe, SwiftShader: what a machine without a GPU, a
// virtual display or a remote session gets) redraws slower than SDL's own software renderer
// and loads a large library besides, so the window then draws in software.
#include <SDL.h>

#include <string>

namespace sdl {

// Whether a renderer's name (SDL_GetRendererInfo, or the GL_RENDERER string of its context)
// is that of a software rasteriser.
bool isSoftwareRasteriserName(const std::string& name);
// Whether the system has a GPU device node under `dev` (Linux: dri/card*, dri/renderD*,
// nvidia*); elsewhere there is no such test and the answer is true.
bool gpuDevicePresent(const std::string& dev = "/dev");
// Why an accelerated renderer would rasterise in software before one is made (the Mesa
// variables that force it, no GPU device), or null when one is worth trying.
const char* softwareRasteriserAhead();

// The window's renderer: the one SDL_RENDER_DRIVER names when set, else an accelerated one
// unless it is (or would be) a software rasteriser, else SDL's software renderer. One log
// line says which and why. Null when none can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

} // namespace sdl
