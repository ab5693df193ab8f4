#pragma once
// The one table of the screens this build has, filled at start (and by test fixtures).

// Sets the factory of every screen the build has.
void registerScreens();
