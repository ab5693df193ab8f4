/*
 * Supplies the game's time from the system clock or, once fixed, from a start time plus the
 * seconds added since. Both calendar forms derive from clockNow(), so they follow whichever source
 * is in effect. Parsing leaves that state alone; its result takes effect only when passed to
 * clockFix().
 */
#include "engine/core/Clock.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

bool fixed_ = false;
std::time_t start_ = 0;
double advanced_ = 0;

bool digitsAt(const char* s, int from, int count)
{
    for (int i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

int number(const char* s, int from, int count)
{
    int v = 0;
    for (int i = from; i < from + count; ++i)
        v = v * 10 + (s[i] - '0');
    return v;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

std::time_t clockNow()
{
    if (!fixed_)
        return std::time(nullptr);
    // The small addition keeps steps whose sum falls just short of a second, such as 0.9999999,
    // from reading one second late.
    return start_ + static_cast<std::time_t>(std::floor(advanced_ + 1e-6));
}

std::tm clockLocalTime()
{
    std::time_t now = clockNow();
    std::tm out{};
    localtime_r(&now, &out);
    return out;
}

std::tm clockUtcTime()
{
    std::time_t now = clockNow();
    std::tm out{};
    gmtime_r(&now, &out);
    return out;
}

void clockFix(std::time_t start)
{
    fixed_ = true;
    start_ = start;
    advanced_ = 0;
}

bool clockIsFixed() { return fixed_; }

void clockAdvance(double seconds)
{
    // Zero, negative and NaN steps fail this comparison, so a step can't turn fixed time back.
    if (fixed_ && seconds > 0)
        advanced_ += seconds;
}

void clockUnfix()
{
    fixed_ = false;
    start_ = 0;
    advanced_ = 0;
}

bool clockParse(const char* text, std::time_t* out)
{
    // Exactly YYYY-MM-DDTHH:MM:SS, nothing before or after.
    if (!text || std::strlen(text) != 19)
        return false;
    // number() subtracts '0' without checking, so each field must pass digitsAt() first.
    if (!digitsAt(text, 0, 4) || text[4] != '-' || !digitsAt(text, 5, 2) || text[7] != '-' || !digitsAt(text, 8, 2) ||
        text[10] != 'T' || !digitsAt(text, 11, 2) || text[13] != ':' || !digitsAt(text, 14, 2) || text[16] != ':' ||
        !digitsAt(text, 17, 2))
        return false;
    int year = number(text, 0, 4), month = number(text, 5, 2), day = number(text, 8, 2);
    int hour = number(text, 11, 2), minute = number(text, 14, 2), second = number(text, 17, 2);
    // The month range is tested before daysInMonth(), which indexes its table with month - 1.
    // 2023-02-29 fails here, as that February has 28 days.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value makes mktime() work out whether daylight saving applies at that time.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return false;
    if (out)
        *out = t;
    return true;
}

} // namespace eng
