#pragma once
// Draws a draw list with an SDL_Renderer (hardware or software), mapping design units to
// the renderer's output size. Textures are uploaded once per Texture id and version. The
// window draws its frames with it; screenshots draw with it off screen.
#include <cstddef>

#include "engine/core/Math.h"

struct SDL_Renderer; // SDL's own type, at global scope

namespace eng {
class DrawList;
struct PixelBox;
} // namespace eng

namespace sdl {

class DrawListRenderer {
public:
    explicit DrawListRenderer(SDL_Renderer* renderer);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    void render(const eng::DrawList& list, eng::Size designSize);
    // Only the damaged box of what the target holds: the box is cleared to black and every
    // item drawn clipped to it (items that miss it are skipped), the rest left as it was.
    // The result is the same pixels as a whole render.
    void render(const eng::DrawList& list, eng::Size designSize, const eng::PixelBox& damage);
    void dropTextures();
    // Whether pictures decoded from files give up their pixels once this renderer holds them in
    // its textures (the window: nothing else reads them there; off-screen renders keep them).
    void setReleasesPictures(bool on);
    // Textures currently made: uploads and scaled copies (those no render used for a while are
    // freed).
    std::size_t uploadedCount() const;

private:
    struct Impl;
    Impl* impl_;
};

} // namespace sdl
