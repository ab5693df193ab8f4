#pragma once
// Pictures that carry text come in a family "%s_%d.png" per language number of the word
// tables (0 English .. 15 Turkish). A language takes its own picture wherever the asset pack
// has one, the English one otherwise, so a family may lack languages without breaking a screen.
#include <string>

#include "engine/core/Ref.h"
#include "engine/nodes/Sprite.h"

eng::RefPtr<eng::Sprite> nationWithSprite(const char* base);
// The file that nationWithSprite loads for a language.
std::string nationSpriteFile(const char* base, int language);
// The same for the language the device reports now.
std::string nationSpriteFile(const char* base);
