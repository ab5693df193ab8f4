#pragma once
// Pictures that carry text come in a family "%s_%d.png" per language: 0 English,
// 1 Korean, 2 Japanese; other languages use the English one.
#include <string>

#include "engine/core/Ref.h"
#include "engine/nodes/Sprite.h"

eng::RefPtr<eng::Sprite> nationWithSprite(const char* base);
// The file that nationWithSprite loads for a language.
std::string nationSpriteFile(const char* base, int language);
// The same for the language the device reports now.
std::string nationSpriteFile(const char* base);
