#pragma once
// Pictures decoded by the browser. Decoding there is asynchronous while the engine asks for a
// picture and wants it at once, so the page decodes every asset picture while it loads (in
// parallel, before the game starts) and hands over the straight RGBA bytes on request. A file
// that was not there at start (one downloaded since) is decoded when first asked for: that ask
// finds nothing, a later one finds the picture.
#include "engine/render/PictureDecoder.h"

namespace web {

class BrowserPictures : public eng::PictureDecoder {
public:
    eng::RefPtr<eng::Texture> decode(const std::string& fullPath, const std::string& name) override;
    // A picture decoded already: its size. One not decoded yet: the size its header gives (and
    // its decoding starts); that the whole file decodes is known only when it is drawn.
    bool checkPicture(const std::string& fullPath, int maxSide) override;
    // The browser's decoder is reached from the page's one thread.
    bool checksOnAnyThread() const override { return false; }
};

// Whether the bytes begin as a PNG or WebP picture with a size of at least 1 x 1.
bool looksLikePicture(const std::string& head);
// The size in pixels that a PNG or WebP header gives (its first 30 bytes); false for other bytes.
bool headerSize(const std::string& head, long* width, long* height);

} // namespace web
