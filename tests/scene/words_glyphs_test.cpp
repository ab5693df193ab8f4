// Every word the warnings and popups show, in every language, is drawn with a font that has
// all of its characters: no missing-glyph boxes in any of the sixteen languages.
#include <gtest/gtest.h>

#include <string>

#include "app/bridge/hNetworkMessage.h"
#include "engine/render/Font.h"
#include "progress/StatisticsWords.h"
#include "progress/hGameControl.h"
#include "support/Glyphs.h"
#include "tests/fixture/SceneFixture.h"

namespace {

// Checks that the font chosen for each word can draw all its characters, for language codes 0 to
// 15. Both tests fetch a word's text, ask FontManager which file it uses for that text when
// Helvetica is requested, and pass both to fontHasEveryCharacter. The first test sets the language
// on the shared bridge, the second passes it as an argument.
class WordGlyphs : public vtest::SceneTest {};

using vtest::fontHasEveryCharacter;

} // namespace

TEST_F(WordGlyphs, EveryWordInEveryLanguageHasAFontWithAllItsCharacters)
{
    hGameControl* control = hGameControl::shareInstance();
    hNetworkMessage* bridge = hNetworkMessage::SharedInstance();
    for (int language = 0; language < 16; ++language) {
        // getNationWord takes no language, so the code must be set before any word is fetched.
        bridge->languageCode = language;
        // Word_LastWord is itself checked, hence <=; StatsWord::Count below is a bound, hence <.
        for (int word = Word_Exit; word <= Word_LastWord; ++word) {
            const char* text = control->getNationWord(static_cast<_nationWord>(word));
            // Must stop on null, since building a std::string from null is undefined.
            ASSERT_NE(text, nullptr) << "language " << language << " word " << word;
            ASSERT_GT(std::string(text).size(), 0u);
            const std::string file = eng::FontManager::getInstance()->fontFileFor(text, "Helvetica");
            EXPECT_TRUE(fontHasEveryCharacter(file, text))
                << "language " << language << " word " << word << " (" << text << ") drawn with " << file;
        }
    }
    // The bridge is shared, so later tests would otherwise start in language 15.
    bridge->languageCode = 0;
}

TEST_F(WordGlyphs, EveryStatisticsWordInEveryLanguageHasAFontWithAllItsCharacters)
{
    for (int language = 0; language < 16; ++language)
        for (int word = 0; word < static_cast<int>(StatsWord::Count); ++word) {
            const char* text = statsWord(static_cast<StatsWord>(word), language);
            ASSERT_GT(std::string(text).size(), 0u) << "language " << language << " word " << word;
            const std::string file = eng::FontManager::getInstance()->fontFileFor(text, "Helvetica");
            EXPECT_TRUE(fontHasEveryCharacter(file, text))
                << "language " << language << " word " << word << " (" << text << ") drawn with " << file;
        }
}
