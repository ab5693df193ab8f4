/*
 * Checks how a locale name turns into the game's language number and a country, and how a country
 * code is packed into one integer. A table of names goes straight through localeFromName(), while
 * the environment tests set LC_ALL and LANG and let localeFromEnvironment() pick between them.
 * These variables belong to the whole process, so each such test holds them in ScopedEnv objects
 * that restore them at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/Locale.h"
#include "host/StandInHost.h"
#include "support/TestNames.h"

namespace {

// One row of the table: the locale name put in, then the language number and the country expected
// from it. The name also labels the generated test.
struct LocaleCase {
    const char* name;
    int language;
    const char* country;
};

class LocaleNames : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNames, GiveTheGamesLanguageNumberAndCountry)
{
    const LocaleCase& c = GetParam();
    const LocaleChoice choice = localeFromName(c.name);
    EXPECT_EQ(choice.language, c.language) << c.name;
    EXPECT_EQ(choice.country, c.country) << c.name;
}

// The encoding and the "@" part do not count, nor does letter case: "de_AT.UTF-8@euro" gives 7 and
// AT, "KO_kr" gives 1 and KR. Chinese splits by region, TW and HK to 3, CN and SG to 9. A name
// without a two-letter region gets a country from its language, as "de" gives DE and "es_419"
// gives ES. The last argument makes a valid test name, since gtest does not accept dots or "@"
// there.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleNames,
    ::testing::Values(LocaleCase{"ko_KR.UTF-8", 1, "KR"}, LocaleCase{"en_US.UTF-8", 0, "US"},
                      LocaleCase{"en_GB", 0, "GB"}, LocaleCase{"ja_JP.eucJP", 2, "JP"},
                      LocaleCase{"zh_TW.UTF-8", 3, "TW"}, LocaleCase{"zh_HK", 3, "HK"},
                      LocaleCase{"zh_Hant_TW", 3, "TW"}, LocaleCase{"zh_CN.GB2312", 9, "CN"},
                      LocaleCase{"zh_SG", 9, "SG"}, LocaleCase{"zh", 9, "CN"}, LocaleCase{"es_MX", 4, "MX"},
                      LocaleCase{"es_419", 4, "ES"}, LocaleCase{"ru_RU.KOI8-R", 5, "RU"},
                      LocaleCase{"pt_BR.UTF-8", 6, "BR"}, LocaleCase{"de_AT.UTF-8@euro", 7, "AT"},
                      LocaleCase{"de", 7, "DE"}, LocaleCase{"fr_CA", 8, "CA"}, LocaleCase{"it_IT", 10, "IT"},
                      LocaleCase{"th_TH", 11, "TH"}, LocaleCase{"id_ID", 12, "ID"}, LocaleCase{"vi_VN", 13, "VN"},
                      LocaleCase{"hi_IN", 14, "IN"}, LocaleCase{"tr_TR.UTF-8", 15, "TR"}, LocaleCase{"KO_kr", 1, "KR"},
                      LocaleCase{"C", 0, "US"}, LocaleCase{"C.UTF-8", 0, "US"}, LocaleCase{"POSIX", 0, "US"},
                      LocaleCase{"", 0, "US"},
                      // A language the game lacks keeps its region: the country matters for consent.
                      LocaleCase{"nl_NL.UTF-8", 0, "NL"}, LocaleCase{"xx", 0, "US"}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return vtest::identifier(info.param.name); });

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied, because the pointer from getenv() may no longer hold after the
        // variable is changed below. The name is kept as a pointer only, so it has to outlive the
        // object, as a literal does.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An empty optional means that the variable was not set. A variable that was set to an
        // empty text is put back as empty and not removed.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LocaleEnvironment, LcAllWinsOverLang)
{
    ScopedEnv all("LC_ALL", "ja_JP.UTF-8"), lang("LANG", "ko_KR.UTF-8");
    const LocaleChoice choice = localeFromEnvironment();
    EXPECT_EQ(choice.language, 2);
    EXPECT_EQ(choice.country, "JP");
}

TEST(LocaleEnvironment, EmptyLcAllFallsBackToLang)
{
    // An LC_ALL that is set but empty counts as not set, so LANG decides.
    ScopedEnv all("LC_ALL", ""), lang("LANG", "ko_KR.UTF-8");
    const LocaleChoice choice = localeFromEnvironment();
    EXPECT_EQ(choice.language, 1);
    EXPECT_EQ(choice.country, "KR");
}

TEST(LocaleEnvironment, NothingSetIsEnglishInTheUs)
{
    ScopedEnv all("LC_ALL", nullptr), lang("LANG", nullptr);
    const LocaleChoice choice = localeFromEnvironment();
    EXPECT_EQ(choice.language, 0);
    EXPECT_EQ(choice.country, "US");
}

TEST(CountryCode, TwoLettersArePackedUpperCase)
{
    // The first letter is the high byte: "KR" gives 75 * 256 + 82 = 19282. Lower case is raised
    // first, so "de" and "DE" give the same number.
    EXPECT_EQ(packCountryCode("KR"), 'K' * 256 + 'R');
    EXPECT_EQ(packCountryCode("de"), 'D' * 256 + 'E');
    EXPECT_EQ(packCountryCode("US"), 'U' * 256 + 'S');
}

TEST(CountryCode, AnythingElseIsZero)
{
    // The result 0 means no country. It covers a wrong length, a digit among the letters, and the
    // word "null" in place of a code.
    for (const char* bad : {"", "K", "KOR", "4R", "null"})
        EXPECT_EQ(packCountryCode(bad), 0) << bad;
}

} // namespace
