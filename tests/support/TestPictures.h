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
