// The decks beside the classic one: every picture the lookup names is there at the classic
// picture's size (the layout measures the classic deck), and each deck still tells its cards
// apart by the top strip that shows in a column.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AssetFiles.h"
#include "progress/DisplayChoice.h"

using namespace assets_test;

TEST(DeckPictures, EveryDecksPictureIsThereAtTheClassicSize)
{
    for (int d = 0; d < display::kDecks; ++d) {
        const auto deck = static_cast<display::Deck>(d);
        for (int s = -1; s < 4; ++s)
            for (int n = 0; n < (s < 0 ? 1 : 13); ++n) {
                const std::string file = display::cardPicture(deck, s, n);
                SCOPED_TRACE(file);
                Surface picture = loadRGBA(file);
                Surface classic = loadRGBA(display::cardPicture(display::Deck::Classic, s, n));
                ASSERT_TRUE(picture && classic);
                EXPECT_EQ(picture->w, classic->w);
                EXPECT_EQ(picture->h, classic->h);
            }
    }
}

TEST(DeckPictures, EachDecksTopStripsTellTheCardsApartAndDifferFromTheClassicDeck)
{
    for (display::Deck deck : {display::Deck::FourColour, display::Deck::LargeIndex}) {
        SCOPED_TRACE(display::deckFolder(deck));
        std::set<std::string> strips;
        int unlikeClassic = 0;
        for (int s = 0; s < 4; ++s)
            for (int n = 0; n < 13; ++n) {
                Surface picture = loadRGBA(display::cardPicture(deck, s, n));
                Surface classic = loadRGBA(display::cardPicture(display::Deck::Classic, s, n));
                ASSERT_TRUE(picture && classic);
                std::string strip;
                bool differs = false;
                for (int y = 2; y < 21; ++y)
                    for (int x = 2; x < 54; ++x) {
                        const Rgba p = pixel(picture.get(), x, y);
                        strip.push_back(char(p.r / 32 * 16 + p.g / 32));
                        strip.push_back(char(p.b / 32));
                        differs = differs || !(p == pixel(classic.get(), x, y));
                    }
                strips.insert(strip);
                unlikeClassic += differs;
            }
        EXPECT_EQ(strips.size(), 52u);
        // The four-colour deck keeps the spades; the large index changes every card.
        EXPECT_GE(unlikeClassic, 39);
    }
}
