#pragma once
// The words of the games-service screens and of the host's answers, in the sixteen languages
// of the game (language order as the other word tables). A language outside 0..15 gives English.
#include <string>

enum class GamesWord {
    AchievementsTitle,
    RankingTitle,
    NotReached,
    ClassicWinsBoard,
    StarsBoard,
    BestTime,
    Newest,
    Copied,
    CatalogueUnreachable,
    NoScoreYet,
    OpenedInBrowser,
    Count,
};

const char* gamesWord(GamesWord word, int language);

// The name of achievement 0..8 (the numbers of host message 108); "" outside.
// Achievements 0..2 name their win count, so the text is made, not looked up.
std::string achievementName(int number, int language);
