/*
 * Hands out the pictures the page has decoded as textures, and reads PNG and WebP headers itself
 * for files the page has not decoded yet. Both decode and checkPicture ask the page first; when it
 * has no picture they can start the decoding, so that a later call finds it.
 */
#include "platform/web/BrowserPictures.h"

#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "platform/web/Browser.h"

namespace web {

namespace {

// PNG numbers have the highest byte first: 00 00 01 40 is 320. The caller makes sure that four
// bytes are there.
std::uint32_t bigEndian(const std::string& s, std::size_t at)
{
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint32_t(std::uint8_t(s[at + 3]));
}

// 32 bytes cover the 30 that headerSize needs. A shorter file gives a shorter string and one that
// does not open an empty one; the length checks deal with both.
std::string headOf(const std::string& path)
{
    std::string head(32, '\0');
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {};
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    return head;
}

} // namespace

bool looksLikePicture(const std::string& h)
{
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes reach to the end of the height: signature 8, chunk length 4, IHDR 4, width 4,
    // height 4.
    if (h.size() >= 24 && h.compare(0, 8, kPng, 8) == 0 && h.compare(12, 4, "IHDR") == 0)
        return bigEndian(h, 16) > 0 && bigEndian(h, 20) > 0;
    return h.size() >= 16 && h.compare(0, 4, "RIFF") == 0 && h.compare(8, 4, "WEBP") == 0 &&
           (h.compare(12, 4, "VP8 ") == 0 || h.compare(12, 4, "VP8L") == 0 || h.compare(12, 4, "VP8X") == 0);
}

bool headerSize(const std::string& h, long* width, long* height)
{
    auto byte = [&](std::size_t at) { return long(std::uint8_t(h[at])); };
    if (!looksLikePicture(h))
        return false;
    if (h.compare(0, 4, "RIFF") != 0) { // PNG: the header chunk
        *width = long(bigEndian(h, 16));
        *height = long(bigEndian(h, 20));
        return true;
    }
    // looksLikePicture lets a WebP through from 16 bytes on, while the sizes below reach up to
    // byte 29.
    if (h.size() < 30)
        return false;
    // Bytes 3f 01 00 hold 319, which means a side of 320.
    if (h.compare(12, 4, "VP8X") == 0) { // extended: the canvas, 24 bits each, less one
        *width = 1 + (byte(24) | byte(25) << 8 | byte(26) << 16);
        *height = 1 + (byte(27) | byte(28) << 8 | byte(29) << 16);
    } else if (h.compare(12, 4, "VP8L") == 0) { // lossless: 14 bits each, less one, after 0x2f
        *width = 1 + (byte(21) | (byte(22) & 0x3f) << 8);
        *height = 1 + (byte(22) >> 6 | byte(23) << 2 | (byte(24) & 0x0f) << 10);
    } else { // lossy: 14 bits each after the frame's start code
        *width = (byte(26) | byte(27) << 8) & 0x3fff;
        *height = (byte(28) | byte(29) << 8) & 0x3fff;
    }
    return true;
}

eng::RefPtr<eng::Texture> BrowserPictures::decode(const std::string& fullPath, const std::string& name)
{
    int w = 0, h = 0;
    if (fullPath.empty())
        return nullptr;
    if (!varnel_web_picture_size(fullPath.c_str(), &w, &h)) {
        varnel_web_picture_request(fullPath.c_str());
        return nullptr;
    }
    if (w <= 0 || h <= 0)
        return nullptr;
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    varnel_web_picture_copy(fullPath.c_str(), pixels.data());
    return eng::Texture::createFromPixels(w, h, std::move(pixels), name);
}

bool BrowserPictures::checkPicture(const std::string& fullPath, int maxSide)
{
    int w = 0, h = 0;
    if (fullPath.empty() || maxSide < 1)
        return false;
    if (varnel_web_picture_size(fullPath.c_str(), &w, &h))
        return w > 0 && h > 0 && w <= maxSide && h <= maxSide;
    long width = 0, height = 0;
    if (!headerSize(headOf(fullPath), &width, &height) || width < 1 || height < 1 || width > maxSide ||
        height > maxSide)
        return false;
    // Reached only when the header passed, so a file refused above is not decoded for this check.
    varnel_web_picture_request(fullPath.c_str());
    return true;
}

} // namespace web
