// Every word the warnings and popups show, in every language, is drawn with a font that has
// all of its characters: no missing-glyph boxes in any of the sixteen languages.
#include <SDL2/SDL_ttf.h>

#include <gtest/gtest.h>

#include <string>

#include "app/bridge/hNetworkMessage.h"
#include "engine/render/Font.h"
#include "progress/hGameControl.h"
#include "tests/fixture/SceneFixture.h"

namespace {

class WordGlyphs : public vtest::SceneTest {};

bool fontHasEveryCharacter(const std::string& file, const std::string& text)
{
    if (!TTF_WasInit() && TTF_Init() != 0)
        return false;
    TTF_Font* font = TTF_OpenFont(file.c_str(), 20);
    if (!font)
        return false;
    bool all = true;
    for (char32_t c : eng::decodeUtf8(text))
        if (c != '\n' && c != ' ' && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
            all = false;
    TTF_CloseFont(font);
    return all;
}

} // namespace

TEST_F(WordGlyphs, EveryWordInEveryLanguageHasAFontWithAllItsCharacters)
{
    hGameControl* control = hGameControl::shareInstance();
    hNetworkMessage* bridge = hNetworkMessage::SharedInstance();
    for (int language = 0; language < 16; ++language) {
        bridge->languageCode = language;
        for (int word = Word_Exit; word <= Word_NotSpaceCell; ++word) {
            const char* text = control->getNationWord(static_cast<_nationWord>(word));
            ASSERT_NE(text, nullptr) << "language " << language << " word " << word;
            ASSERT_GT(std::string(text).size(), 0u);
            const std::string file = eng::FontManager::getInstance()->fontFileFor(text, "Helvetica");
            EXPECT_TRUE(fontHasEveryCharacter(file, text))
                << "language " << language << " word " << word << " (" << text << ") drawn with " << file;
        }
    }
    bridge->languageCode = 0;
}
