/*
 * Turns a base name and a language number into a picture's file name and creates a sprite from it;
 * without a language given, the shared hNetworkMessage supplies its current one.
 */
#include "progress/NationSprite.h"

#include <cstdio>

#include "app/bridge/hNetworkMessage.h"

std::string nationSpriteFile(const char* base, int language)
{
    // Only English, Korean and Japanese pictures exist.
    if (language < 0 || language > 2)
        language = 0;
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s_%d.png", base ? base : "", language);
    return buf;
}

std::string nationSpriteFile(const char* base)
{
    return nationSpriteFile(base, hNetworkMessage::SharedInstance()->languageCode.load());
}

eng::RefPtr<eng::Sprite> nationWithSprite(const char* base) { return eng::Sprite::create(nationSpriteFile(base)); }
