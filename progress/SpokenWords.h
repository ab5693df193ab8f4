#pragma once
// The words a screen reader says (eng::Announcer), in the sixteen languages of the word tables
// (language order as progress/NationWords.cpp). Numbers stay digits: each reader speaks them in
// its own language, which keeps the phrases free of declension.
#include <string>

enum class SpokenScreen {
    Agreement,
    Intro,
    MainMenu,
    StageSelect,
    ClassicGame,
    StageGame, // with the stage number
    MoreGames,
};

enum class SpokenPopup { Paused, Options, DailyBonus, StageCard /* with the stage number */ };

namespace spoken {

// "ten of hearts": suit 0..3 (spades, hearts, diamonds, clubs), number 0 (ace) .. 12 (king);
// a card out of range gives "".
std::string cardName(int suit, int number, int language);
// A move of the card (the top one of a run) to column 0..7, a reserve cell or its home cell.
std::string toColumn(int suit, int number, int column, int language);
std::string toFreeCell(int suit, int number, int language);
std::string toHome(int suit, int number, int language);
// A won game and its time ("M:SS", "H:MM:SS" from an hour).
std::string won(int seconds, int language);
std::string screenName(SpokenScreen screen, int stage, int language);
std::string popupName(SpokenPopup popup, int stage, int language);
// A text of the word tables as one spoken line: line breaks become spaces, runs of spaces one.
std::string oneLine(const char* text);
// The language the game shows now.
int currentLanguage();
// The language's BCP 47 tag ("en", "zh-Hant"); outside 0..15 English's.
std::string languageTag(int language);
// Says the text (in the current language) through the engine's announcer.
void say(const std::string& text);

} // namespace spoken
