// The daily bonus rules: the day code of a date (the year takes no part) and the gift a stock
// of items earns.
#include <gtest/gtest.h>

#include <ctime>

#include "menus/DailyBonus.h"
#include "support/TestNames.h"

namespace {

std::tm date(int year, int month, int day)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    return t;
}

TEST(DailyBonusDayCode, CountsMonthsFromZeroDaysFromOneAndIgnoresTheYear)
{
    EXPECT_EQ(dailyBonusDayCode(date(2024, 1, 1)), 105);
    EXPECT_EQ(dailyBonusDayCode(date(2024, 3, 5)), 309);
    EXPECT_EQ(dailyBonusDayCode(date(2025, 3, 5)), 309);
    EXPECT_EQ(dailyBonusDayCode(date(2024, 12, 31)), 1235);
    // The last day of a month and the first of the next stay apart.
    EXPECT_LT(dailyBonusDayCode(date(2024, 1, 31)), dailyBonusDayCode(date(2024, 2, 1)));
}

struct BonusCase {
    int lineUp, move;
    bool due;
    _bonusItemKind kind;
};

const BonusCase kBonusCases[] = {
    {3, 3, false, BonusItem_Both},   {1, 3, true, BonusItem_LineUp}, {3, 2, true, BonusItem_Move},
    {0, 0, true, BonusItem_Both},    {2, 2, true, BonusItem_Both},   {5, 3, false, BonusItem_Both},
    {-1, 4, true, BonusItem_LineUp},
};

class DailyBonusKind : public ::testing::TestWithParam<BonusCase> {};

TEST_P(DailyBonusKind, GivesOneOfEachItemThatIsShort)
{
    const BonusCase& c = GetParam();
    _bonusItemKind kind = static_cast<_bonusItemKind>(-1);
    ASSERT_EQ(dailyBonusKindFor(c.lineUp, c.move, &kind), c.due);
    if (c.due) {
        EXPECT_EQ(kind, c.kind);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DailyBonusKind, ::testing::ValuesIn(kBonusCases),
                         [](const ::testing::TestParamInfo<BonusCase>& info) {
                             return "lineup_" + vtest::number(info.param.lineUp) + "_move_" +
                                    vtest::number(info.param.move);
                         });

} // namespace
