/*
 * Works out a language number and a country from a POSIX locale name. localeFromEnvironment()
 * picks the name, localeFromName() cuts it into language, script and region, and
 * gameLanguageNumber() finds the number. Chinese is decided apart from the table, by script or
 * region. Parts that match nothing keep the defaults of LocaleChoice.
 */
#include "host/Locale.h"

#include <cctype>
#include <cstdlib>

namespace {

std::string lowered(std::string s)
{
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string raised(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool isTwoLetters(const std::string& s)
{
    return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) &&
           std::isalpha(static_cast<unsigned char>(s[1]));
}

struct LanguageEntry {
    const char* code;
    int number;
    const char* homeCountry; // used when the locale names no region
};

// "id" and "in" are two codes for one language and share 12. Numbers 3 and 9 are absent here
// because "zh" is resolved before the table is searched.
constexpr LanguageEntry kLanguages[] = {
    {"en", 0, "US"},  {"ko", 1, "KR"},  {"ja", 2, "JP"},  {"es", 4, "ES"},  {"ru", 5, "RU"},
    {"pt", 6, "PT"},  {"de", 7, "DE"},  {"fr", 8, "FR"},  {"it", 10, "IT"}, {"th", 11, "TH"},
    {"id", 12, "ID"}, {"in", 12, "ID"}, {"vi", 13, "VN"}, {"hi", 14, "IN"}, {"tr", 15, "TR"},
};

constexpr int kTraditionalChinese = 3;
constexpr int kSimplifiedChinese = 9;

bool isTraditionalChineseRegion(const std::string& region)
{
    return region == "TW" || region == "HK" || region == "MO" || region == "HANT";
}

} // namespace

int gameLanguageNumber(const std::string& language, const std::string& region)
{
    const std::string lang = lowered(language);
    if (lang == "zh")
        return isTraditionalChineseRegion(raised(region)) ? kTraditionalChinese : kSimplifiedChinese;
    for (const auto& entry : kLanguages)
        if (lang == entry.code)
            return entry.number;
    return -1;
}

LocaleChoice localeFromName(const std::string& name)
{
    // language[_REGION][.codeset][@modifier]
    std::string base = name.substr(0, name.find_first_of(".@"));
    std::string language = base.substr(0, base.find_first_of("_-"));
    // Equal sizes mean there was no separator; otherwise the + 1 skips it. "pt_BR.UTF-8" gives
    // "pt" and "BR".
    std::string region = language.size() < base.size() ? base.substr(language.size() + 1) : std::string();
    // zh_Hant_TW style names: the script comes before the region.
    std::string script;
    // "zh_Hant_TW" leaves "Hant_TW" here, split into script "Hant" and region "TW". A lone
    // four-letter part, as in "zh_Hant", is taken as a script with no region.
    if (auto sep = region.find_first_of("_-"); sep != std::string::npos) {
        script = region.substr(0, sep);
        region = region.substr(sep + 1);
    } else if (region.size() == 4) {
        script = region;
        region.clear();
    }

    LocaleChoice choice;
    // A script outranks the region for the language, while the region still sets the country:
    // "zh_Hant_CN" gives 3 and "CN".
    const int number = gameLanguageNumber(language, script.empty() ? region : script);
    if (number >= 0)
        choice.language = number;
    // A two-letter region counts even if the language is unknown: "nl_NL" gives language 0 and
    // country "NL".
    if (isTwoLetters(region)) {
        choice.country = raised(region);
        return choice;
    }
    const std::string lang = lowered(language);
    if (number == kTraditionalChinese)
        choice.country = "TW";
    else if (number == kSimplifiedChinese)
        choice.country = "CN";
    else
        for (const auto& entry : kLanguages)
            if (lang == entry.code)
                choice.country = entry.homeCountry;
    return choice;
}

LocaleChoice localeFromEnvironment()
{
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return localeFromName(value);
    }
    return localeFromName("C");
}
