/*
 * Draws a draw list into an off-screen surface through SDL's software renderer and saves that
 * surface as a PNG. writeSceneScreenshot has the director build the list, then hands it to
 * writeScreenshot with the design size.
 */
#include "platform/sdl/render/Screenshot.h"

#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/render/DrawListRenderer.h"
#include "platform/sdl/render/ImageDecoder.h"
#include "platform/sdl/render/PictureLibrary.h"

namespace sdl {

using eng::logWarn;

bool writeScreenshot(const eng::DrawList& list, eng::Size designSize, eng::Size frameSize, const std::string& pngPath)
{
    // Rounded before the test: 719.6 becomes 720, while 0.4 becomes 0 and is refused.
    const int w = int(std::lround(frameSize.width)), h = int(std::lround(frameSize.height));
    if (pngPath.empty() || w <= 0 || h <= 0) {
        logWarn("render", "screenshot: bad path or frame size");
        return false;
    }
    // The result is not needed here; a library that cannot be opened shows up as a null table at
    // the save below.
    ensurePictureLibrary();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logWarn("render", "screenshot: no surface: %s", SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logWarn("render", "screenshot: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    {
        // The block ends the drawer's life while the renderer it was given still exists.
        DrawListRenderer drawer(renderer);
        drawer.render(list, designSize);
    }
    // Pending draw commands must reach the surface before it is saved.
    SDL_RenderPresent(renderer);
    const PictureLibrary* images = pictureLibrary(); // null: it logged why
    const bool ok = images && images->savePng(surface, pngPath.c_str()) == 0;
    if (!ok)
        logWarn("render", "screenshot: cannot write %s: %s", pngPath.c_str(), IMG_GetError());
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return ok;
}

bool writeSceneScreenshot(eng::Size frameSize, const std::string& pngPath)
{
    eng::Director* director = eng::Director::getInstance();
    eng::DrawList list;
    director->buildDrawList(list);
    return writeScreenshot(list, director->getDesignSize(), frameSize, pngPath);
}

} // namespace sdl
