/*
 * Turns picture files into textures, reads picture sizes from the file's first bytes, and checks
 * whether a file decodes. decode() reads the file into memory and offers the bytes to libpng, then
 * to libwebp; a decoder that does not handle them returns false, and what is left goes by path to
 * SDL_image under a lock. On the libpng and libwebp routes the header's dimensions are tested
 * before pixel memory is allocated, so a tiny file cannot ask for a huge buffer. Pixels reach the
 * texture as tightly packed RGBA rows.
 */
#include "platform/sdl/render/ImageDecoder.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h> // the flags and IMG_GetError; the calls go through PictureLibrary
#include <png.h>
#include <webp/decode.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "platform/sdl/render/PictureLibrary.h"

namespace sdl {

// The static's initialiser runs once, even with several threads calling, so the first result holds
// for the run, failure included. Missing WebP support costs only a warning, because PNG alone
// decides the result.
bool ensurePictureLibrary()
{
    static const bool ready = [] {
        const PictureLibrary* images = pictureLibrary();
        if (!images)
            return false;
        const int wanted = IMG_INIT_PNG | IMG_INIT_WEBP;
        const int got = images->init(wanted);
        if ((got & wanted) != wanted)
            eng::logWarn("texture", "picture decoders missing: %s", IMG_GetError());
        return (got & IMG_INIT_PNG) != 0;
    }();
    return ready;
}

namespace {

// RGBA bytes in memory, top row first; null surface gives false.
bool copyRgba(SDL_Surface* loaded, int* w, int* h, std::vector<std::uint8_t>* out)
{
    // ABGR8888 names a packed 32-bit value with red in its lowest byte; a little-endian machine
    // stores that byte first, which gives R, G, B, A in memory.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba)
        return false;
    *w = rgba->w;
    *h = rgba->h;
    out->resize(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows are copied one at a time because the surface's pitch may be larger than width * 4,
    // while the output has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out->data() + std::size_t(y) * std::size_t(rgba->w) * 4, src + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Pictures larger than this are not read for a check.
constexpr long kMaxCheckedFileBytes = 64L * 1024 * 1024;

// Refuses empty files, files over the limit and files that cannot be sought. After a failed read
// *out may already be resized, so its contents count only when the result is true.
bool readWholeFile(const std::string& fullPath, std::vector<std::uint8_t>* out)
{
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f)
        return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size > 0 && size <= kMaxCheckedFileBytes && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out->resize(std::size_t(size));
        ok = std::fread(out->data(), 1, out->size(), f) == out->size();
    }
    std::fclose(f);
    return ok;
}

// Both sides must lie in 1..maxSide: with a maxSide of 4096, 4096x1 passes while 4097x1 and 0x10
// do not.
bool fits(long width, long height, int maxSide)
{
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide;
}

bool checkPng(const std::vector<std::uint8_t>& bytes, int maxSide)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return false;
    if (!fits(long(image.width), long(image.height), maxSide)) {
        // Leaving between begin and finish means freeing libpng's reading state here;
        // png_image_finish_read frees it itself, on success and on failure.
        png_image_free(&image);
        return false;
    }
    // The file's own format: no conversion is needed to know that every row decodes.
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

// Decodes the whole picture into a scratch buffer that is then dropped; only whether libwebp got
// through it matters.
bool checkWebp(const std::vector<std::uint8_t>& bytes, int maxSide)
{
    int width = 0, height = 0;
    if (!WebPGetInfo(bytes.data(), bytes.size(), &width, &height) || !fits(width, height, maxSide))
        return false;
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    return WebPDecodeRGBAInto(bytes.data(), bytes.size(), pixels.data(), pixels.size(), width * 4) != nullptr;
}

// The length test comes first, so input that is too short gives false instead of a read past its
// end: "WEBP" at offset 8 needs at least 12 bytes. The text must not contain a NUL, since strlen
// measures it.
bool startsWith(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* text)
{
    const std::size_t n = std::strlen(text);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, text, n) == 0;
}

// The caller must have four readable bytes at p. 00 00 01 00 gives 256.
std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// An 8-bit RGB or RGBA PNG with nothing in it that changes its colours (no palette, gamma,
// colour profile or transparency chunk): its pixels are the file's samples, as SDL_image gives
// them, so libpng decodes it here, on any thread. Anything else is left to SDL_image.
bool isPlainPng(const std::vector<std::uint8_t>& bytes)
{
    // 33 bytes are the 8-byte signature plus the IHDR chunk: length 4, type 4, data 13, checksum
    // 4. With that many present, the depth at 24 and the colour type at 25 can be read.
    if (!startsWith(bytes, 0, "\x89PNG\r\n\x1a\n") || bytes.size() < 33 || !startsWith(bytes, 12, "IHDR"))
        return false;
    const std::uint8_t depth = bytes[24], colour = bytes[25];
    // Colour type 2 is RGB and 6 is RGBA.
    if (depth != 8 || (colour != 2 && colour != 6))
        return false;
    static const char* const kHarmless[] = {"IHDR", "tEXt", "zTXt", "iTXt", "tIME", "pHYs"};
    // Walks the chunks up to the first IDAT. One chunk takes 12 bytes besides its data, so from
    // IHDR at 8 with length 13 the next one is at 8 + 13 + 12 = 33. Running out of bytes before an
    // IDAT gives false.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian32(bytes.data() + at);
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        if (type == "IDAT")
            return true;
        bool harmless = false;
        for (const char* h : kHarmless)
            harmless = harmless || type == h;
        // A length beyond the file's own size ends the walk before it is added to the position.
        if (!harmless || length > bytes.size())
            return false;
        at += std::size_t(length) + 12;
    }
    return false;
}

// False is not final: decode() then tries the other decoders, which size the pixel buffer anew.
bool decodePlainPng(const std::vector<std::uint8_t>& bytes, int* w, int* h, std::vector<std::uint8_t>* out)
{
    if (!isPlainPng(bytes))
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return false;
    if (!fits(long(image.width), long(image.height), eng::TextureCache::kMaxDecodableSide)) {
        png_image_free(&image);
        return false;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which computes from it: 10x5 in RGBA needs
    // 200 bytes. For an RGB file libpng fills in an opaque alpha.
    image.format = PNG_FORMAT_RGBA;
    out->resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out->data(), 0, nullptr))
        return false;
    *w = int(image.width);
    *h = int(image.height);
    return true;
}

// WebP through libwebp as SDL_image calls it: RGBA when the file has alpha, else RGB made opaque.
bool decodeWebp(const std::vector<std::uint8_t>& bytes, int* w, int* h, std::vector<std::uint8_t>* out)
{
    // Bytes 4 to 7, between the two tags, hold the RIFF size and are not compared.
    if (!startsWith(bytes, 0, "RIFF") || !startsWith(bytes, 8, "WEBP"))
        return false;
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK ||
        !fits(features.width, features.height, eng::TextureCache::kMaxDecodableSide))
        return false;
    const std::size_t count = std::size_t(features.width) * std::size_t(features.height);
    out->resize(count * 4);
    if (features.has_alpha) {
        if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), out->data(), out->size(), features.width * 4))
            return false;
    } else {
        std::vector<std::uint8_t> rgb(count * 3);
        if (!WebPDecodeRGBInto(bytes.data(), bytes.size(), rgb.data(), rgb.size(), features.width * 3))
            return false;
        // Widens three bytes to four: pixel 2 is read from rgb 6..8 and written to 8..11, with 255
        // as its alpha.
        for (std::size_t i = 0; i < count; ++i) {
            (*out)[i * 4] = rgb[i * 3];
            (*out)[i * 4 + 1] = rgb[i * 3 + 1];
            (*out)[i * 4 + 2] = rgb[i * 3 + 2];
            (*out)[i * 4 + 3] = 255;
        }
    }
    *w = features.width;
    *h = features.height;
    return true;
}

} // namespace

// Looks at no more than 64 bytes, so success says nothing about whether the pixels decode. The
// outputs are written only on success.
bool ImageDecoder::readSize(const std::string& fullPath, int* width, int* height)
{
    // Enough for the PNG signature and IHDR, and for any WebP header WebPGetInfo reads.
    std::vector<std::uint8_t> head(64);
    FILE* f = fullPath.empty() ? nullptr : std::fopen(fullPath.c_str(), "rb");
    if (!f)
        return false;
    // Shrinking to the count actually read keeps the zero filling of a short file from being taken
    // for header data.
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    long w = 0, h = 0;
    if (startsWith(head, 0, "\x89PNG\r\n\x1a\n") && startsWith(head, 12, "IHDR") && head.size() >= 24) {
        // IHDR's data begins at 16, with the width in bytes 16..19 and the height in 20..23; hence
        // the test for 24 bytes.
        w = long(bigEndian32(head.data() + 16));
        h = long(bigEndian32(head.data() + 20));
    } else if (startsWith(head, 0, "RIFF") && startsWith(head, 8, "WEBP")) {
        int ww = 0, hh = 0;
        if (WebPGetInfo(head.data(), head.size(), &ww, &hh)) {
            w = ww;
            h = hh;
        }
    }
    // A file of another kind still has 0x0 here, which fits() refuses.
    if (!fits(w, h, eng::TextureCache::kMaxDecodableSide))
        return false;
    *width = int(w);
    *height = int(h);
    return true;
}

eng::RefPtr<eng::Texture> ImageDecoder::decode(const std::string& fullPath, const std::string& name)
{
    if (fullPath.empty())
        return nullptr;
    std::vector<std::uint8_t> bytes;
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    // A failed read is not the end: a file over the size limit, for one, skips both direct
    // decoders and is opened by SDL_image from its path.
    const bool read = readWholeFile(fullPath, &bytes);
    if (read && decodePlainPng(bytes, &w, &h, &pixels))
        return eng::Texture::createFromPixels(w, h, std::move(pixels), name);
    if (read && decodeWebp(bytes, &w, &h, &pixels))
        return eng::Texture::createFromPixels(w, h, std::move(pixels), name);
    // Any other kind of file: SDL_image, one picture at a time (its set-up state is shared).
    static std::mutex oneAtATime;
    // Held until the function returns, so set-up, loading and conversion of one picture finish
    // before the next begins.
    std::lock_guard<std::mutex> lock(oneAtATime);
    if (!ensurePictureLibrary())
        return nullptr;
    SDL_Surface* loaded = pictureLibrary()->load(fullPath.c_str());
    if (!loaded)
        return nullptr;
    const bool ok = copyRgba(loaded, &w, &h, &pixels);
    SDL_FreeSurface(loaded);
    if (!ok || w <= 0 || h <= 0)
        return nullptr;
    return eng::Texture::createFromPixels(w, h, std::move(pixels), name);
}

// Frees the SDL storage of the calling thread, so it has to be called on the very thread that is
// about to end.
void ImageDecoder::threadEnds() { SDL_TLSCleanup(); }

bool ImageDecoder::checkPicture(const std::string& fullPath, int maxSide)
{
    std::vector<std::uint8_t> bytes;
    if (fullPath.empty() || maxSide < 1 || !readWholeFile(fullPath, &bytes))
        return false;
    // The kind is chosen by the file's first bytes, not by its extension. Kinds other than PNG and
    // WebP fail the check, even where decode() could hand them to SDL_image.
    if (startsWith(bytes, 0, "\x89PNG\r\n\x1a\n"))
        return checkPng(bytes, maxSide);
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WEBP"))
        return checkWebp(bytes, maxSide);
    return false;
}

} // namespace sdl
