/*
 * Chooses a picture's file for a language by asking the file service whether a language version
 * exists, with a fallback name that is returned unchecked; the overloads without a language read
 * languageCode afresh at each call.
 */
#include "progress/NationSprite.h"

#include <cstdio>

#include "app/bridge/hNetworkMessage.h"
#include "engine/services/Files.h"

namespace {

// The language numbers of the word tables.
constexpr int kLanguages = 16;

std::string familyFile(const char* base, int language)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s_%d.png", base ? base : "", language);
    return buf;
}

} // namespace

std::string nationSpriteFile(const char* base, int language)
{
    if (language > 0 && language < kLanguages) {
        std::string own = familyFile(base, language);
        if (eng::Files::getInstance()->isFileExist(own))
            return own;
    }
    return familyFile(base, 0);
}

std::string nationSpriteFile(const char* base)
{
    return nationSpriteFile(base, hNetworkMessage::SharedInstance()->languageCode.load());
}

std::string localisedPicture(const std::string& path, int language)
{
    if (language <= 0 || language >= kLanguages)
        return path;
    const size_t slash = path.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, as in "a.b/c" (dot 1, start 4), so there is
    // no extension to put the number before.
    if (dot == std::string::npos || dot < start)
        return path;
    // The folder is dropped: "menu/popup_button_get.png" in language 5 becomes
    // "language/popup_button_get_5.png", so pictures of the same name in different folders share
    // one language version.
    std::string own = "language/" + path.substr(start, dot - start) + "_" + std::to_string(language) + path.substr(dot);
    return eng::Files::getInstance()->isFileExist(own) ? own : path;
}

std::string localisedPicture(const std::string& path)
{
    return localisedPicture(path, hNetworkMessage::SharedInstance()->languageCode.load());
}

eng::RefPtr<eng::Sprite> nationWithSprite(const char* base) { return eng::Sprite::create(nationSpriteFile(base)); }
