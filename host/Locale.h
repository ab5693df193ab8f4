#pragma once
// The game's language number and the country from the process locale (LC_ALL, then LANG).
#include <string>

struct LocaleChoice {
    int language = 0;           // the game's language table: 0 en, 1 ko, 2 ja, 3 zh (traditional), ...
    std::string country = "US"; // two upper-case letters
};

// Parses a POSIX locale name such as "ko_KR.UTF-8", "pt_BR", "zh_TW@euro", "de".
// Unknown languages, "C" and "POSIX" give language 0 and country "US".
LocaleChoice localeFromName(const std::string& name);

// LC_ALL when set and not empty, else LANG, else "C".
LocaleChoice localeFromEnvironment();

// The game's number for a language code ("ko" -> 1) with its region ("zh", "TW" -> 3);
// -1 when the game has no such language.
int gameLanguageNumber(const std::string& language, const std::string& region);
