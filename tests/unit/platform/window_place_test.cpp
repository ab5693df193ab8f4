// Where the desktop window opens: the first size from the display, the stored place of the last
// run when a display still shows it.
#include <gtest/gtest.h>

#include "platform/sdl/WindowPlace.h"

using sdl::ScreenBox;

namespace {
const eng::Size kDesign(480, 800);
// A 1920 x 1080 display with a 40-pixel panel at the top, and a second one to its right.
const std::vector<ScreenBox> kDisplays = {{0, 40, 1920, 1040}, {1920, 0, 1280, 1024}};
} // namespace

TEST(WindowPlace, TheFirstWindowTakesNineTenthsOfTheUsableHeightAtTheDesignsProportions)
{
    const ScreenBox got = sdl::firstWindowPlace(kDesign, kDisplays[0]);
    EXPECT_EQ(got.h, 936);
    EXPECT_EQ(got.w, 562); // 936 * 0.6, rounded
    EXPECT_EQ(got.x, (1920 - 562) / 2);
    EXPECT_EQ(got.y, 40 + (1040 - 936) / 2);
    // A display narrower than the design's proportions: the width decides.
    const ScreenBox narrow = sdl::firstWindowPlace(kDesign, ScreenBox{0, 0, 400, 1000});
    EXPECT_EQ(narrow.w, 360);
    EXPECT_EQ(narrow.h, 600);
    EXPECT_GE(narrow.x, 0);
}

TEST(WindowPlace, AStoredPlaceRoundTripsWhenADisplayShowsIt)
{
    const ScreenBox place{2000, 100, 700, 900}; // on the second display
    const std::string text = sdl::windowPlaceText(place);
    EXPECT_EQ(text, "2000 100 700 900");
    const auto got = sdl::storedWindowPlace(text, kDisplays);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, place);
}

struct StoredCase {
    const char* name;
    const char* text;
};

class WindowPlaceIgnored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(WindowPlaceIgnored, IsNoPlaceToOpen)
{
    EXPECT_FALSE(sdl::storedWindowPlace(GetParam().text, kDisplays).has_value()) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, WindowPlaceIgnored,
                         ::testing::Values(StoredCase{"OnADisplayUnpluggedSince", "3400 100 500 800"},
                                           StoredCase{"AboveEveryDisplay", "100 -900 500 800"},
                                           StoredCase{"OnlyASlimEdgeShows", "1900 -30 500 800"},
                                           StoredCase{"Empty", ""}, StoredCase{"NotNumbers", "left top wide high"},
                                           StoredCase{"TooFewNumbers", "10 10 500"},
                                           StoredCase{"TrailingWords", "10 10 500 800 maximised"},
                                           StoredCase{"TooSmall", "10 10 20 20"},
                                           StoredCase{"AbsurdlyLarge", "10 10 500 90000"}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });
