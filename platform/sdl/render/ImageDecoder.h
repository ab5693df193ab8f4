#pragma once
// The picture decoder, for the window and headless alike: plain 8-bit RGB(A) PNGs and WebP go
// to libpng and libwebp directly, with the pixels SDL_image would give, on any thread (SDL_image's
// shared set-up state allows one at a time); any other picture to SDL_image, one at a time.
// Checks go to libpng and libwebp directly.
#include "engine/render/PictureDecoder.h"

namespace sdl {

class ImageDecoder : public eng::PictureDecoder {
public:
    eng::RefPtr<eng::Texture> decode(const std::string& fullPath, const std::string& name) override;
    bool checkPicture(const std::string& fullPath, int maxSide) override;
    // PNG's IHDR or WebP's VP8/VP8L/VP8X header, from the file's first bytes.
    bool readSize(const std::string& fullPath, int* width, int* height) override;
    bool checksOnAnyThread() const override { return true; }
    bool decodesOnAnyThread() const override { return true; }
    // SDL keeps an error text (and more) for each thread it did not start itself, until told.
    void threadEnds() override;
};

// SDL_image is opened and initialised on first use (no video subsystem needed); false when it
// cannot be opened or PNG cannot be decoded.
bool ensurePictureLibrary();

} // namespace sdl
