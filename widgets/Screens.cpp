#include "widgets/Screens.h"

#include <array>

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace screens {
namespace {

struct Entry {
    const char* name = nullptr;
    Factory factory = nullptr;
};

std::array<Entry, kScreenCount>& table()
{
    static std::array<Entry, kScreenCount> entries{};
    return entries;
}

// The entry of a screen; null for a value outside the list.
Entry* entryOf(Screen screen)
{
    const auto i = static_cast<std::size_t>(screen);
    return i < kScreenCount ? &table()[i] : nullptr;
}

Factory factoryOf(Screen screen)
{
    const Entry* entry = entryOf(screen);
    return entry ? entry->factory : nullptr;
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
        return factory(argument);
    const Screen fallback = hasScreen(Screen::MainMenu) ? Screen::MainMenu : Screen::ClassicGame;
    if (screen == fallback || !hasScreen(fallback)) {
        eng::logError("screens", "no %s screen in this build, and nothing to open instead", nameOf(screen));
        return nullptr;
    }
    eng::logInfo("screens", "no %s screen in this build; opening the %s instead", nameOf(screen), nameOf(fallback));
    return factoryOf(fallback)(0);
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
