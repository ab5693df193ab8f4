// The words said for a screen reader: the phrases as a person hears them in a few languages,
// every language's table complete, and the announcer's two listeners.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/services/Announcer.h"
#include "progress/SpokenWords.h"

namespace {

// Bound of the completeness loop and the expected number of distinct language tags. The
// out-of-range test takes 16 as its first unknown language, so a language added to the tables
// changes both places.
constexpr int kLanguages = 16;
constexpr int kHearts = 1, kSpades = 0, kClubs = 3, kDiamonds = 2;
// Card numbers count from zero with the ace as 0, so the ten is 9 and the king 12.
constexpr int kAce = 0, kTen = 9, kQueen = 11, kKing = 12;

} // namespace

TEST(SpokenWords, MovesReadAsAPersonSaysThem)
{
    struct Case {
        int language;
        std::string said, expected;
    };
    // Columns are passed from zero and said from one: column 2 is heard as 3, column 7 as 8. The
    // phrase is built with the language given in its own call; the row's first field only labels a
    // failure, so the two must be kept alike.
    const std::vector<Case> table = {
        {0, spoken::toColumn(kHearts, kTen, 2, 0), "ten of hearts to column 3"},
        {0, spoken::toHome(kSpades, kAce, 0), "ace of spades home"},
        {0, spoken::toFreeCell(kClubs, kKing, 0), "king of clubs to a free cell"},
        {0, spoken::toColumn(kDiamonds, kQueen, 7, 0), "queen of diamonds to column 8"},
        {1, spoken::toColumn(kHearts, kTen, 2, 1), "하트 10, 3열로"},
        {2, spoken::toHome(kSpades, kAce, 2), "スペードのエースをホームへ"},
        {3, spoken::toColumn(kHearts, kTen, 2, 3), "紅心10移到第 3 列"},
        {5, spoken::toColumn(kHearts, kTen, 2, 5), "десятка червей в столбец 3"},
        {7, spoken::toFreeCell(kClubs, kKing, 7), "Kreuz König in eine freie Zelle"},
        {8, spoken::toHome(kHearts, kTen, 8), "dix de cœur à la maison"},
        {14, spoken::cardName(kHearts, kQueen, 14), "पान की बेगम"}, // feminine
        {14, spoken::toColumn(kHearts, kTen, 2, 14), "पान का 10 कॉलम 3 में"},
        {15, spoken::toColumn(kHearts, kTen, 2, 15), "kupa onlu 3. sütuna"},
    };
    for (const Case& c : table)
        EXPECT_EQ(c.said, c.expected) << "language " << c.language;
}

TEST(SpokenWords, ResultsScreensAndPopups)
{
    // Under an hour the minutes stand unpadded, so 45 seconds read 0:45. 3725 is 3600 + 2 * 60 +
    // 5, which adds the hour and pads the minutes to 02. A negative time is said as zero.
    EXPECT_EQ(spoken::won(45, 0), "You won! Time 0:45");
    EXPECT_EQ(spoken::won(3725, 0), "You won! Time 1:02:05");
    EXPECT_EQ(spoken::won(-3, 0), "You won! Time 0:00");
    EXPECT_EQ(spoken::won(600, 7), "Gewonnen! Zeit 10:00");
    // The number is spoken for a stage only; the main menu and the paused popup are given 0 and
    // their text has no number in it.
    EXPECT_EQ(spoken::screenName(SpokenScreen::StageGame, 7, 0), "Stage 7");
    EXPECT_EQ(spoken::screenName(SpokenScreen::StageGame, 7, 3), "第 7 關");
    EXPECT_EQ(spoken::screenName(SpokenScreen::MainMenu, 0, 4), "Menú principal");
    EXPECT_EQ(spoken::popupName(SpokenPopup::StageCard, 12, 0), "Stage 12");
    EXPECT_EQ(spoken::popupName(SpokenPopup::Paused, 0, 0), "Paused");
    // A line break becomes one space, a break followed by a space still gives one, and a space at
    // the end goes. Null gives an empty text.
    EXPECT_EQ(spoken::oneLine("Would you like to\nquit the game?"), "Would you like to quit the game?");
    EXPECT_EQ(spoken::oneLine("¿Estás seguro de que\n quiere cerrar el juego?"),
              "¿Estás seguro de que quiere cerrar el juego?");
    EXPECT_EQ(spoken::oneLine("Not any more hints "), "Not any more hints");
    EXPECT_EQ(spoken::oneLine(nullptr), "");
}

TEST(SpokenWords, OutOfRangeSaysNothingAndAnUnknownLanguageIsEnglish)
{
    // Suits run 0 to 3 and card numbers 0 to 12, so 4 and 13 are the first values past the end.
    EXPECT_EQ(spoken::cardName(-1, 0, 0), "");
    EXPECT_EQ(spoken::cardName(4, 0, 0), "");
    EXPECT_EQ(spoken::cardName(0, 13, 0), "");
    // A column outside 0 to 7 silences the whole phrase, even though the card itself is valid.
    EXPECT_EQ(spoken::toColumn(kHearts, kTen, 8, 0), "");
    EXPECT_EQ(spoken::toColumn(kHearts, kTen, -1, 0), "");
    EXPECT_EQ(spoken::toHome(-1, -1, 0), "");
    EXPECT_EQ(spoken::toColumn(kHearts, kTen, 2, 16), "ten of hearts to column 3");
    EXPECT_EQ(spoken::toColumn(kHearts, kTen, 2, -1), "ten of hearts to column 3");
    EXPECT_EQ(spoken::languageTag(99), "en");
    EXPECT_EQ(spoken::languageTag(9), "zh-Hans");
}

// Every language names the 52 cards apart, and no phrase keeps a placeholder or is empty.
TEST(SpokenWords, EveryLanguageIsComplete)
{
    // Both lists are kept by hand: a screen or popup added to its enum is tested only once it is
    // added here.
    const std::vector<SpokenScreen> screens = {
        SpokenScreen::Agreement,   SpokenScreen::Intro,     SpokenScreen::MainMenu, SpokenScreen::StageSelect,
        SpokenScreen::ClassicGame, SpokenScreen::StageGame, SpokenScreen::MoreGames};
    const std::vector<SpokenPopup> popups = {SpokenPopup::Paused, SpokenPopup::Options, SpokenPopup::DailyBonus,
                                             SpokenPopup::StageCard};
    std::set<std::string> tags;
    for (int language = 0; language < kLanguages; ++language) {
        // Made anew for each language, while the tags above are gathered over all of them. Equal
        // names fall together in the set, so 52 entries prove the cards are told apart.
        std::set<std::string> cards;
        std::vector<std::string> phrases = {spoken::won(61, language)};
        for (int suit = 0; suit < 4; ++suit)
            for (int number = 0; number < 13; ++number) {
                cards.insert(spoken::cardName(suit, number, language));
                // Adding 2 to the suit gives columns 2 to 5, inside the board, so an empty phrase
                // here is a missing text and not a refused column.
                phrases.push_back(spoken::toColumn(suit, number, suit + 2, language));
                phrases.push_back(spoken::toFreeCell(suit, number, language));
                phrases.push_back(spoken::toHome(suit, number, language));
            }
        EXPECT_EQ(cards.size(), 52u) << "language " << language;
        // One empty name would still count as one of the 52 distinct entries, so it is looked for
        // by itself.
        EXPECT_EQ(cards.count(""), 0u) << "language " << language;
        for (SpokenScreen s : screens)
            phrases.push_back(spoken::screenName(s, 3, language));
        for (SpokenPopup p : popups)
            phrases.push_back(spoken::popupName(p, 3, language));
        for (const std::string& p : phrases) {
            EXPECT_FALSE(p.empty()) << "language " << language;
            EXPECT_EQ(p.find('{'), std::string::npos) << "language " << language << ": " << p;
        }
        // The ten is used because its own number has no 3 in it; the digit found can then only be
        // the column.
        EXPECT_NE(spoken::toColumn(kHearts, kTen, 2, language).find('3'), std::string::npos) << language;
        EXPECT_NE(spoken::won(61, language).find("1:01"), std::string::npos) << language;
        tags.insert(spoken::languageTag(language));
    }
    EXPECT_EQ(tags.size(), static_cast<std::size_t>(kLanguages));
}

TEST(Announcer, TheSinkAndTheObserverHearEachLineAndNothingEmpty)
{
    eng::Announcer* a = eng::Announcer::getInstance();
    std::vector<std::string> sunk, observed;
    // The announcer is shared and both listeners hold references to locals of this test, so they
    // have to be taken off before it ends.
    a->setSink([&](const std::string& text, const std::string& language) { sunk.push_back(language + ":" + text); });
    a->setObserver([&](const std::string& text) { observed.push_back(text); });
    a->say("ace of spades home", "en");
    a->say("");
    a->say("ace of spades home", "en"); // a line said twice is heard twice
    a->say("Pause");
    a->setSink(nullptr);
    a->setObserver(nullptr);
    a->say("after"); // nobody listens: a debug line only
    // The last line was said without a language, so the sink gets an empty one and its entry
    // starts with the colon.
    EXPECT_EQ(sunk, (std::vector<std::string>{"en:ace of spades home", "en:ace of spades home", ":Pause"}));
    EXPECT_EQ(observed, (std::vector<std::string>{"ace of spades home", "ace of spades home", "Pause"}));
    // The last line is remembered even when no listener is set.
    EXPECT_EQ(a->last(), "after");
}
