// The game's font names through the desktop text engine: the families its identity prefers.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/nodes/Label.h"
#include "engine/render/Font.h"

// The program's services (tests/environment/GameServices.cpp): the game's identity.
namespace {

using eng::FontManager;
using eng::Label;
using eng::RefPtr;

TEST(GameFontFamilies, GameFontNamesMapToInstalledFonts)
{
    for (const char* name : {"Helvetica", "Courier", "Arial", "font/American Typewriter"}) {
        const auto chain = FontManager::getInstance()->chainFor(name);
        ASSERT_GE(chain.size(), 3u) << name;
        for (const auto& file : chain)
            EXPECT_TRUE(std::filesystem::exists(file)) << name << " -> " << file;
        RefPtr<Label> l = Label::createWithSystemFont("Score 123", name, 24);
        EXPECT_GT(l->getContentSize().width, 0) << name;
    }
    // A monospace request does not end up with the same face as a sans-serif one.
    EXPECT_NE(FontManager::getInstance()->chainFor("Courier")[0], FontManager::getInstance()->chainFor("Helvetica")[0]);
}

TEST(GameFontFamilies, GameFontNamesPreferTheInstalledDejaVuFamilies)
{
    // Other font packages on the machine (e.g. URW clones named after these families) must not
    // change the game's look.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Helvetica", "DejaVuSans.ttf"},
        {"Arial", "DejaVuSans.ttf"},
        {"Courier", "DejaVuSansMono.ttf"},
        {"font/American Typewriter", "DejaVuSerif.ttf"},
    };
    for (const auto& c : cases) {
        const std::string first = FontManager::getInstance()->chainFor(c.name)[0];
        EXPECT_EQ(std::filesystem::path(first).filename().string(), c.file) << c.name << " -> " << first;
    }
}

} // namespace
