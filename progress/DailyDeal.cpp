#include "progress/DailyDeal.h"

#include <cstdint>

#include "engine/core/Clock.h"

namespace daily {

int dateCode(const std::tm& date) { return (date.tm_year + 1900) * 10000 + (date.tm_mon + 1) * 100 + date.tm_mday; }

int todayCode() { return dateCode(eng::clockUtcTime()); }

board::DealNumber dealNumber(int code)
{
    // The finaliser of MurmurHash3 over the code with a constant of its own: neighbouring dates
    // give unrelated numbers.
    std::uint32_t h = static_cast<std::uint32_t>(code) ^ 0x5a17d3e9u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h == board::kNoDealNumber ? 1u : h;
}

long dayIndex(int code)
{
    const int y = code / 10000, m = code / 100 % 100, d = code % 100;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (code <= 0 || y < 1970 || m < 1 || m > 12 || d < 1 || d > days[m - 1] + (m == 2 && leap ? 1 : 0))
        return -1;
    // Days from civil (the proleptic Gregorian calendar), March-based years.
    const int yy = m <= 2 ? y - 1 : y;
    const long era = yy / 400;
    const long yoe = yy - era * 400;
    const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace daily
