#pragma once
// Every change of screen goes through here. The application fills the table once at start
// (app/ScreenTable.cpp), so a screen opens the next one without including it, and each
// change in the app reads as one call: screens::replaceWith(Screen::MainMenu).
#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// The screens; app/ScreenTable.cpp gives each its name, start target and factory.
enum class Screen {
    Agreement,    // the personal-information agreement
    Gdpr,         // the GDPR consent scene
    Intro,        // the logo screen
    MainMenu,     // the hub
    StageSelect,  // pages of stage cards
    ClassicGame,  // a classic game (a resumed one when one is saved)
    StageGame,    // a stage game; the argument is the stage number from 1
    MoreGames,    // the more-games catalogue
    Achievements, // the local games service's achievements (desktop and page hosts)
    Ranking,      // the local games service's best scores
    Count,        // not a screen: how many there are (new screens go above)
};

namespace screens {

constexpr std::size_t kScreenCount = static_cast<std::size_t>(Screen::Count);

using Factory = eng::RefPtr<eng::Scene> (*)(int argument);

// Sets the name (for log lines) and the factory of a screen, as the application's table has
// them. A value outside the list is ignored.
void setScreen(Screen screen, const char* name, Factory factory);
// Sets (or clears, with null) the factory of a screen.
void setFactory(Screen screen, Factory factory);
bool hasScreen(Screen screen);
// "unknown screen" for a screen that was never set.
const char* nameOf(Screen screen);

// A new scene of the screen. A screen this build does not have gives the main menu instead,
// with one log line (and, without a main menu either, a classic game); null only when no
// scene at all can be made.
eng::RefPtr<eng::Scene> make(Screen screen, int argument = 0);

// Replaces the running scene with make(screen, argument); false when nothing could be made.
bool replaceWith(Screen screen, int argument = 0);

// Ends the application after the current frame; its shutdown steps then run.
void endApplication();

// A new scene holding `layer`: what each screen's scene() returns (without the layer when it
// could not be made). Null only when no scene can be made.
eng::RefPtr<eng::Scene> sceneHolding(eng::Node* layer);

} // namespace screens
