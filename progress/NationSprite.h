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

// Pictures the game loads by a fixed name ("menu/popup_button_get.png") may have language
// versions "language/popup_button_get_%d.png" beside the families above. The file to load for
// a language: its own version where the pack has one, the fixed name itself otherwise; English
// (and any number outside the word tables) always loads the fixed name.
std::string localisedPicture(const std::string& path, int language);
// The same for the language the device reports now.
std::string localisedPicture(const std::string& path);
