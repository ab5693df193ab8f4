#pragma once
// The one table of the screens this build has: each screen with its name, the start target
// that opens it directly and what makes it. The screen list of widgets/Screens.h, the start
// targets of the command line and its usage text all read it.
#include <cstddef>
#include <string>

#include "widgets/Screens.h"

struct ScreenRow {
    Screen screen;
    const char* name;        // in log lines
    const char* startTarget; // for --start; null: none
    bool targetTakesNumber;  // the target is a prefix followed by a whole number ("stage:N")
    screens::Factory factory;
};

// The rows, one a screen, in the order of the Screen list.
const ScreenRow* screenRows();
std::size_t screenRowCount();
// The row of a screen; null for a value outside the list.
const ScreenRow* screenRowOf(Screen screen);

// The screen a start target without a number names exactly, or null.
const ScreenRow* screenOfStartTarget(const std::string& target);

// The start targets of every screen, in table order: "agree, gdpr, ..., stage:N, more".
std::string startTargetList();

// Hands name and factory of every screen to the screen changer.
void registerScreens();
