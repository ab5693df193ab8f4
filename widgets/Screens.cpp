/*
 * Keeps a name and a factory per screen in one table and turns a screen value into a scene.
 * Setters and lookups reach the table through entryOf(), which checks the range, so the table must
 * be filled before the first make(). make() runs the screen's factory, or a fallback's when there
 * is none, and passes the result through opened(), which speaks the name. replaceWith() then hands
 * the scene to the director.
 */
#include "widgets/Screens.h"

#include <array>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "progress/SpokenWords.h"

namespace screens {
namespace {

struct Entry {
    const char* name = nullptr;
    Factory factory = nullptr;
};

std::array<Entry, kScreenCount>& table()
{
    // Built on the first call, so entries can be set at any point of start-up; until then both
    // pointers of an entry are null.
    static std::array<Entry, kScreenCount> entries{};
    return entries;
}

// The entry of a screen; null for a value outside the list.
Entry* entryOf(Screen screen)
{
    // A negative value turns into a huge unsigned one, so the single comparison rejects it as well
    // as Screen::Count.
    const auto i = static_cast<std::size_t>(screen);
    return i < kScreenCount ? &table()[i] : nullptr;
}

Factory factoryOf(Screen screen)
{
    const Entry* entry = entryOf(screen);
    return entry ? entry->factory : nullptr;
}

// The screen's name said as it opens; a screen without a spoken name says nothing.
void sayOpened(Screen screen, int argument)
{
    SpokenScreen spokenScreen;
    switch (screen) {
    case Screen::Agreement:
    case Screen::Gdpr:
        spokenScreen = SpokenScreen::Agreement;
        break;
    case Screen::Intro:
        spokenScreen = SpokenScreen::Intro;
        break;
    case Screen::MainMenu:
        spokenScreen = SpokenScreen::MainMenu;
        break;
    case Screen::StageSelect:
        spokenScreen = SpokenScreen::StageSelect;
        break;
    case Screen::ClassicGame:
        spokenScreen = SpokenScreen::ClassicGame;
        break;
    case Screen::StageGame:
        spokenScreen = SpokenScreen::StageGame;
        break;
    case Screen::MoreGames:
        spokenScreen = SpokenScreen::MoreGames;
        break;
    // Returning here also keeps spokenScreen from being read unset; a new case must assign it.
    default:
        return;
    }
    spoken::say(spoken::screenName(spokenScreen, argument, spoken::currentLanguage()));
}

eng::RefPtr<eng::Scene> opened(Screen screen, int argument, eng::RefPtr<eng::Scene> scene)
{
    if (scene)
        sayOpened(screen, argument);
    return scene;
}

} // namespace

void setScreen(Screen screen, const char* name, Factory factory)
{
    if (Entry* entry = entryOf(screen))
        *entry = {name, factory};
}

void setFactory(Screen screen, Factory factory)
{
    if (Entry* entry = entryOf(screen))
        entry->factory = factory;
}

bool hasScreen(Screen screen) { return factoryOf(screen) != nullptr; }

const char* nameOf(Screen screen)
{
    const Entry* entry = entryOf(screen);
    return entry && entry->name ? entry->name : "unknown screen";
}

eng::RefPtr<eng::Scene> make(Screen screen, int argument)
{
    if (Factory factory = factoryOf(screen))
        return opened(screen, argument, factory(argument));
    // Reached only without a factory. A factory that returns null gets no fallback: make() then
    // returns null, and replaceWith() leaves the running scene in place.
    const Screen fallback = hasScreen(Screen::MainMenu) ? Screen::MainMenu : Screen::ClassicGame;
    if (screen == fallback || !hasScreen(fallback)) {
        eng::logError("screens", "no %s screen in this build, and nothing to open instead", nameOf(screen));
        return nullptr;
    }
    eng::logInfo("screens", "no %s screen in this build; opening the %s instead", nameOf(screen), nameOf(fallback));
    // The argument was meant for the missing screen, so the fallback gets 0.
    return opened(fallback, 0, factoryOf(fallback)(0));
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
