#pragma once
// Picture files made in a test: a PNG or a lossless WebP of any size in one colour (libpng's and
// libwebp's encoders), and the committed more-games pictures (tests/data/promo/).
#include <png.h>
#include <webp/encode.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vtest {

inline std::vector<std::uint8_t> filledRgba(int width, int height, std::uint32_t rgba)
{
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = std::uint8_t(rgba >> 24);
        pixels[i + 1] = std::uint8_t(rgba >> 16);
        pixels[i + 2] = std::uint8_t(rgba >> 8);
        pixels[i + 3] = std::uint8_t(rgba);
    }
    return pixels;
}

// The bytes of a PNG, width x height pixels of one colour (0xRRGGBBAA); empty on failure.
inline std::string pngOfSize(int width, int height, std::uint32_t rgba = 0x3080c0ff)
{
    const std::vector<std::uint8_t> pixels = filledRgba(width, height, rgba);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        return {};
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

// PNGs of the kinds libpng's simple writer makes: format (PNG_FORMAT_...) over the samples given,
// with a colour map for a palette picture.
inline std::string pngOfFormat(int width, int height, png_uint_32 format, const void* samples,
                               const void* colourMap = nullptr, int colours = 0)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format;
    image.colormap_entries = png_uint_32(colours);
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, samples, 0, colourMap))
        return {};
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, samples, 0, colourMap))
        return {};
    bytes.resize(size);
    return bytes;
}

// A 4x3 palette picture whose colours have alpha (PLTE and tRNS).
inline std::string palettePng()
{
    const std::uint8_t map[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 200};
    const std::uint8_t indices[] = {0, 1, 2, 3, 3, 2, 1, 0, 1, 1, 2, 2};
    return pngOfFormat(4, 3, PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP, indices, map, 4);
}

// A 3x2 grey picture with alpha.
inline std::string greyPng()
{
    const std::uint8_t samples[] = {0, 255, 60, 128, 120, 0, 180, 255, 240, 30, 255, 255};
    return pngOfFormat(3, 2, PNG_FORMAT_GA, samples);
}

// A 2x2 picture of 16-bit linear samples (with its gamma chunk).
inline std::string sixteenBitPng()
{
    const std::uint16_t samples[] = {65535, 0,    0,    65535, 0,     30000, 0,     40000,
                                     1000,  2000, 3000, 65535, 50000, 50000, 50000, 0};
    return pngOfFormat(2, 2, PNG_FORMAT_LINEAR_RGB_ALPHA, samples);
}

// The same as a lossless WebP.
inline std::string webpOfSize(int width, int height, std::uint32_t rgba = 0x3080c0ff)
{
    const std::vector<std::uint8_t> pixels = filledRgba(width, height, rgba);
    std::uint8_t* out = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(pixels.data(), width, height, width * 4, &out);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    WebPFree(out);
    return bytes;
}

// A committed picture of tests/data/promo/ ("app01.png", "bg_col.webp", ...); empty when missing.
inline std::string promoPicture(const std::string& name)
{
    std::ifstream in(std::string(VARNEL_TEST_DATA) + "/promo/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace vtest
