/*
 * Keeps one factory function per screen in a table indexed by the enum, and builds scenes through
 * it. setFactory() has to fill the table before make() or replaceWith() can open anything, and
 * make() turns to another screen when an entry is null. replaceWith() passes the new scene to the
 * director, or leaves the running one in place when there is none.
 */
#include "widgets/Screens.h"

#include <array>

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace screens {
namespace {

// Relies on MoreGames being the last enumerator: its value 7 gives 8 slots, and a screen added
// after it would index past the table.
constexpr std::size_t kScreenCount = static_cast<std::size_t>(Screen::MoreGames) + 1;

std::array<Factory, kScreenCount>& table()
{
    static std::array<Factory, kScreenCount> factories{};
    return factories;
}

std::size_t indexOf(Screen screen) { return static_cast<std::size_t>(screen); }

} // namespace

void setFactory(Screen screen, Factory factory) { table()[indexOf(screen)] = factory; }

bool hasScreen(Screen screen) { return table()[indexOf(screen)] != nullptr; }

const char* nameOf(Screen screen)
{
    switch (screen) {
    case Screen::Agreement:
        return "agreement";
    case Screen::Gdpr:
        return "GDPR consent";
    case Screen::Intro:
        return "intro";
    case Screen::MainMenu:
        return "main menu";
    case Screen::StageSelect:
        return "stage select";
    case Screen::ClassicGame:
        return "classic game";
    case Screen::StageGame:
        return "stage game";
    case Screen::MoreGames:
        return "more games";
    }
    return "unknown screen";
}

eng::RefPtr<eng::Scene> make(Screen screen, int argument)
{
    if (Factory factory = table()[indexOf(screen)])
        return factory(argument);
    // make(Screen::StageGame, 7) without a stage factory opens the main menu with argument 0, as 7
    // is a stage number and means nothing there. A factory that itself returns null gets no
    // fallback.
    const Screen fallback = hasScreen(Screen::MainMenu) ? Screen::MainMenu : Screen::ClassicGame;
    if (screen == fallback || !hasScreen(fallback)) {
        eng::logError("screens", "no %s screen in this build, and nothing to open instead", nameOf(screen));
        return nullptr;
    }
    eng::logInfo("screens", "no %s screen in this build; opening the %s instead", nameOf(screen), nameOf(fallback));
    return table()[indexOf(fallback)](0);
}

bool replaceWith(Screen screen, int argument)
{
    auto scene = make(screen, argument);
    if (!scene)
        return false;
    eng::Director::getInstance()->replaceScene(scene.get());
    return true;
}

void endApplication() { eng::Director::getInstance()->end(); }

eng::RefPtr<eng::Scene> sceneHolding(eng::Node* layer)
{
    auto scene = eng::Scene::create();
    if (scene && layer)
        scene->addChild(layer);
    return scene;
}

} // namespace screens
