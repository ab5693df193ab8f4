/*
 * Checks how the player's choice of card deck and animation speed is stored, read back and
 * applied. A choice goes through the settings store, and the tests reload that store to stand for
 * a new start of the program. With nothing usable stored, the defaults apply, except that the
 * system's wish for reduced motion changes the starting speed. The speed then scales the animation
 * times, and the deck decides the folder a card picture comes from. The store and the system's
 * wish are shared by the whole process, so the fixture puts both back around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ProgressFixture.h"
#include "engine/platform/SystemWishes.h"
#include "engine/services/Settings.h"
#include "engine/services/Value.h"
#include "progress/DisplayChoice.h"
#include "progress/DisplayWords.h"

class DisplayChoiceTest : public ProgressTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the reload reads the store as the base has left it.
        // TearDown() goes the other way round and reloads before the base is taken down.
        ProgressTest::SetUp();
        eng::Settings::getInstance()->reload();
        eng::setSystemAsksReducedMotion(false);
    }
    void TearDown() override
    {
        eng::setSystemAsksReducedMotion(false);
        eng::Settings::getInstance()->reload();
        ProgressTest::TearDown();
    }
    // A new start: the store read again from its file.
    static void restart() { eng::Settings::getInstance()->reload(); }
};

TEST_F(DisplayChoiceTest, NothingStoredIsTheClassicDeckAtNormalSpeed)
{
    EXPECT_EQ(display::deck(), display::Deck::Classic);
    EXPECT_EQ(display::motion(), display::Motion::Normal);
}

TEST_F(DisplayChoiceTest, ChoicesAreStoredAndReadBackAtTheNextStart)
{
    // Goes through every pair, so a choice that overwrote the other one would show.
    for (int d = 0; d < display::kDecks; ++d)
        for (int m = 0; m < display::kMotions; ++m) {
            display::setDeck(static_cast<display::Deck>(d));
            display::setMotion(static_cast<display::Motion>(m));
            // Without the reload, the values could be answered from memory and prove nothing about
            // the file.
            restart();
            EXPECT_EQ(static_cast<int>(display::deck()), d);
            EXPECT_EQ(static_cast<int>(display::motion()), m);
        }
    eng::ValueMap file;
    ASSERT_TRUE(eng::plist::readFile(path("settings.plist"), &file)) << "the choice is in the settings store's file";
    // The loops end on the last deck, so that is the one left in the file.
    EXPECT_EQ(file.at(display::kDeckKey).asInt(), display::kDecks - 1);
}

TEST_F(DisplayChoiceTest, DamagedStoredValuesReadAsTheDefaultWithOneWarningEach)
{
    // 3 is just past the last choice. The texts 12, 1.5 and " 1" all hold a valid 1, so reading
    // only part of the text or skipping the space would wrongly accept them.
    for (const char* text : {"3", "-1", "x", "12", "1.5", " 1"}) {
        SCOPED_TRACE(text);
        auto* settings = eng::Settings::getInstance();
        settings->setStringForKey(display::kDeckKey, text);
        settings->setStringForKey(display::kMotionKey, text);
        // Made after the two writes, so it counts only what the two reads below report: one
        // warning each.
        WarnCounter warnings;
        EXPECT_EQ(display::deck(), display::Deck::Classic);
        EXPECT_EQ(display::motion(), display::Motion::Normal);
        EXPECT_EQ(warnings.warnings, 2);
    }
}

TEST_F(DisplayChoiceTest, TheSystemsReducedMotionWishStartsOnFastUntilThePlayerChooses)
{
    eng::setSystemAsksReducedMotion(true);
    EXPECT_EQ(display::motion(), display::Motion::Fast);
    // Normal is also the default, so this shows that a stored Normal is told apart from nothing
    // stored.
    display::setMotion(display::Motion::Normal);
    EXPECT_EQ(display::motion(), display::Motion::Normal) << "a stored choice wins over the wish";
    display::setMotion(display::Motion::Instant);
    EXPECT_EQ(display::motion(), display::Motion::Instant);
}

TEST_F(DisplayChoiceTest, AnimationTimesFollowTheSpeed)
{
    struct Case {
        display::Motion motion;
        float expected;
    };
    for (const Case c : {Case{display::Motion::Normal, 0.2f}, Case{display::Motion::Fast, 0.1f},
                         Case{display::Motion::Instant, 0.0f}}) {
        display::setMotion(c.motion);
        EXPECT_FLOAT_EQ(display::seconds(0.2f), c.expected) << static_cast<int>(c.motion);
    }
    display::setMotion(display::Motion::Instant);
    // Instant would make the wait zero; the floor of two frames, 2/60 of a second, holds instead.
    EXPECT_FLOAT_EQ(display::checkSeconds(0.5f), 2.0f / 60.0f) << "a check still waits two frames";
    display::setMotion(display::Motion::Fast);
    EXPECT_FLOAT_EQ(display::checkSeconds(0.5f), 0.25f);
    // Half of 0.01 is below the floor of about 0.033, but the floor itself would be longer than
    // the normal time, so the normal time is the limit.
    EXPECT_FLOAT_EQ(display::checkSeconds(0.01f), 0.01f) << "never longer than at normal speed";
}

TEST(DisplayDeck, TheLookupPicksTheChosenDecksFolderWithTheClassicNames)
{
    struct Case {
        display::Deck deck;
        int suit, number;
        const char* file;
    };
    // Suits and numbers count from 0 and the file names from 1: suit 2, number 9 is card_3_10.
    // Suit -1 gives card_0_0 in the deck's own folder, and a deck value outside the enum falls
    // back to the classic folder.
    for (const Case c : {Case{display::Deck::Classic, 0, 0, "card/card_1_1.png"},
                         Case{display::Deck::Classic, -1, 0, "card/card_0_0.png"},
                         Case{display::Deck::FourColour, 2, 9, "card4/card_3_10.png"},
                         Case{display::Deck::FourColour, -1, 0, "card4/card_0_0.png"},
                         Case{display::Deck::LargeIndex, 3, 12, "cardlarge/card_4_13.png"},
                         Case{static_cast<display::Deck>(7), 1, 1, "card/card_2_2.png"}})
        EXPECT_EQ(display::cardPicture(c.deck, c.suit, c.number), c.file);
}

TEST(DisplayWords, EveryWordIsThereInEveryLanguage)
{
    using display::Word;
    for (Word w : {Word::Title, Word::Cards, Word::Motion, Word::Normal, Word::Fast, Word::Instant}) {
        int translated = 0;
        for (int language = 0; language < 16; ++language) {
            const char* text = display::wordFor(w, language);
            // Has to stop the test here, since strlen() below cannot take a null.
            ASSERT_NE(text, nullptr);
            EXPECT_GT(std::strlen(text), 1u) << static_cast<int>(w) << "/" << language;
            // Language 0 is the English text the others are compared with. A few languages may
            // share the English word, so ten different ones out of sixteen are enough.
            translated += std::strcmp(text, display::wordFor(w, 0)) != 0;
        }
        EXPECT_GE(translated, 10) << "word " << static_cast<int>(w) << " is mostly English";
    }
    EXPECT_STREQ(display::wordFor(Word::Fast, 99), "Fast") << "an unknown language is English";
}
