#pragma once
// The deal of the day: one classic deal a calendar date, the same for every player. The date is
// taken in UTC and goes through a fixed mix to a deal number; the mix never changes, or the
// days already played would name other boards.
#include <ctime>

#include "game/board/BoardDeal.h"

namespace daily {

// 20270102 for 2 January 2027: year * 10000 + month * 100 + day.
int dateCode(const std::tm& date);
// Today's date code in UTC, from the engine's clock.
int todayCode();
// The deal of a date code: a 32-bit mix of the code, never 0.
board::DealNumber dealNumber(int dateCode);
// The day index of a date code (days since 1970-01-01), so that days in a row differ by 1;
// -1 for a code that is no calendar date.
long dayIndex(int dateCode);

} // namespace daily
