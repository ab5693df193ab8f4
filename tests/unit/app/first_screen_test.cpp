// The first screen of a whole start-up, by the host's language, the stored agreement flag, the
// agreement marker file and the consent manager's answer.
#include <gtest/gtest.h>

#include <string>

#include "app/FirstScreen.h"
#include "app/ScreenTable.h"
#include "support/TestNames.h"

namespace {

struct FirstScreenCase {
    const char* name;
    int language;
    bool agreed;
    bool marker;
    bool gdpr;
    Screen expected;
    bool setsFlag;
    bool markerMatters;
};

const FirstScreenCase kCases[] = {
    // Korean without an agreement on record: the marker decides.
    {"korean_no_flag_no_marker", 1, false, false, false, Screen::Agreement, false, true},
    {"korean_no_flag_no_marker_gdpr", 1, false, false, true, Screen::Agreement, false, true},
    {"korean_no_flag_marker", 1, false, true, false, Screen::Intro, true, true},
    {"korean_no_flag_marker_gdpr", 1, false, true, true, Screen::Gdpr, true, true},
    // Korean with the flag: the marker is not looked at, whatever it would say.
    {"korean_flag_no_marker", 1, true, false, false, Screen::Intro, false, false},
    {"korean_flag_marker_gdpr", 1, true, true, true, Screen::Gdpr, false, false},
    // Other languages never ask for the agreement.
    {"english_no_flag_no_marker", 0, false, false, false, Screen::Intro, false, false},
    {"english_no_flag_no_marker_gdpr", 0, false, false, true, Screen::Gdpr, false, false},
    {"japanese_no_flag_marker", 2, false, true, false, Screen::Intro, false, false},
    {"japanese_flag_gdpr", 2, true, false, true, Screen::Gdpr, false, false},
    {"unknown_language_no_flag", 99, false, false, false, Screen::Intro, false, false},
};

class FirstScreenTable : public ::testing::TestWithParam<FirstScreenCase> {
protected:
    // The screens' names come from the application's table.
    static void SetUpTestSuite() { registerScreens(); }
};

TEST_P(FirstScreenTable, ChoosesTheScreenAndWhetherToStoreTheAgreement)
{
    const FirstScreenCase& c = GetParam();
    EXPECT_EQ(agreementMarkerMatters(c.language, c.agreed), c.markerMatters);
    const FirstScreenChoice choice = chooseFirstScreen(c.language, c.agreed, c.marker, c.gdpr);
    EXPECT_EQ(screens::nameOf(choice.screen), std::string(screens::nameOf(c.expected)));
    EXPECT_EQ(choice.setAgreedFlag, c.setsFlag);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstScreenTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FirstScreenCase>& info) {
                             return vtest::identifier(info.param.name);
                         });

} // namespace
