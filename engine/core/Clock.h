#pragma once
// Wall-clock time for the game. Real by default; the command line can fix the start
// time, after which it advances with the frames (virtual time).
#include <ctime>

namespace eng {

// Seconds since the epoch.
std::time_t clockNow();
// Local calendar time of clockNow().
std::tm clockLocalTime();
// UTC calendar time of clockNow() (the same date for every player at one moment).
std::tm clockUtcTime();
// Fix the clock: from now on clockNow() == start + the time advanced with clockAdvance().
void clockFix(std::time_t start);
bool clockIsFixed();
// Back to real time (tests).
void clockUnfix();
void clockAdvance(double seconds); // called by the director each frame; no effect when not fixed
// Parses "YYYY-MM-DDTHH:MM:SS" as local time; false on bad input.
bool clockParse(const char* text, std::time_t* out);

} // namespace eng
