#pragma once
// Turns picture files into RGBA pixels. The platform installs one at start
// (TextureCache::setPictureDecoder); the desktop and headless backends share one.
#include <string>

#include "engine/core/Ref.h"

namespace eng {

class Texture;

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // A new texture named `name` with the pixels of a picture file (full path); null when
    // the file does not decode to at least one pixel.
    virtual RefPtr<Texture> decode(const std::string& fullPath, const std::string& name) = 0;
    // Whether a file (full path) is a picture that decodes whole and is at most maxSide pixels
    // wide and high. The size is read from the header first, so an oversized picture is refused
    // before any pixels are made.
    virtual bool checkPicture(const std::string& fullPath, int maxSide) = 0;
    // The width and height of a picture file (full path) from its header alone, without decoding
    // pixels; false when this decoder cannot tell (the picture is then decoded at once).
    virtual bool readSize(const std::string& fullPath, int* width, int* height)
    {
        (void)fullPath, (void)width, (void)height;
        return false;
    }
    // Whether checkPicture may run on other threads, several at once; otherwise the checks stay
    // on the engine thread.
    virtual bool checksOnAnyThread() const = 0;
    // Whether decode may run on other threads, several at once (pictures are then decoded
    // together, and ahead of their first draw when the platform asks for it).
    virtual bool decodesOnAnyThread() const { return false; }
    // Called on a thread of the engine's that checked or decoded pictures, as it ends: a decoder
    // whose library keeps state for each thread that calls it gives that state back here.
    virtual void threadEnds() {}
};

} // namespace eng
