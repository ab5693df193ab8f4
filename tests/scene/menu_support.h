#pragma once
// Shared pieces of the menu tests: the main menu opened on a fixed date, its buttons and
// popups found by id and tag, host calls written as short words, and stand-in screens for the
// screens a menu opens.
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "fixture/SceneFixture.h"
#include "menus/MainMenuScene.h"
#include "progress/hGameControl.h"
#include "widgets/Screens.h"

namespace menutest {

// A stand-in screen: its layer's type names the screen that was asked for.
class ProbeLayer : public eng::Layer {
public:
    explicit ProbeLayer(const char* name) : name_(name) {}
    const char* typeName() const override { return name_; }

private:
    const char* name_;
};

template <const char* Name>
eng::RefPtr<eng::Scene> probeScene(int)
{
    auto scene = eng::Scene::create();
    auto layer = eng::RefPtr<ProbeLayer>::adopt(new ProbeLayer(Name));
    layer->init();
    scene->addChild(layer.get());
    return scene;
}

inline constexpr char kStageSelectProbe[] = "StageSelectProbe";
inline constexpr char kMoreGamesProbe[] = "MoreGamesProbe";
inline constexpr char kMainMenuProbe[] = "MainMenuProbe";

class MenuTest : public vtest::SceneTest {
protected:
    void SetUp() override
    {
        vtest::SceneTest::SetUp();
        // A fixed date: 5 March (day code 309).
        std::time_t start = 0;
        eng::clockParse("2024-03-05T10:00:00", &start);
        eng::clockFix(start);
        screens::setFactory(Screen::StageSelect, probeScene<kStageSelectProbe>);
        screens::setFactory(Screen::MoreGames, probeScene<kMoreGamesProbe>);
    }
    void TearDown() override
    {
        eng::clockUnfix();
        screens::setFactory(Screen::StageSelect, nullptr);
        screens::setFactory(Screen::MoreGames, nullptr);
        vtest::SceneTest::TearDown();
    }

    MainMenuScene* openMenu()
    {
        open(MainMenuScene::scene().get());
        return menu();
    }
    MainMenuScene* menu() const { return dynamic_cast<MainMenuScene*>(screen()); }

    // The picture button with this id below root (the running scene when null) that is shown.
    eng::MenuItem* button(int id, const eng::Node* root = nullptr) const
    {
        for (auto* item : findAll<eng::MenuItem>(root))
            if (item->getUserData() == id && dynamic_cast<eng::Sprite*>(item->getNormalImage()) && isShown(item))
                return item;
        return nullptr;
    }

    // A button of the main menu itself (each sits alone in a menu on the menu layer).
    eng::MenuItem* menuButton(int id) const
    {
        if (!menu())
            return nullptr;
        for (eng::Node* child : menu()->getChildren())
            if (dynamic_cast<eng::Menu*>(child))
                for (eng::Node* item : child->getChildren())
                    if (item->getUserData() == id)
                        return dynamic_cast<eng::MenuItem*>(item);
        return nullptr;
    }

    // "jni CODE VALUE", "screen NAME", "event CATEGORY ACTION LABEL", "games CODE VALUE".
    std::vector<std::string> hostWords() const
    {
        std::vector<std::string> out;
        for (const vtest::HostCall& c : hostCalls()) {
            if (c.method == "doJniMessage")
                out.push_back("jni " + std::to_string(c.intArg(0)) + " " + std::to_string(c.intArg(1)));
            else if (c.method == "doJniMessageInt")
                out.push_back("games " + std::to_string(c.intArg(0)) + " " + std::to_string(c.intArg(1)));
            else if (c.method == "doAnalytics_ScreenName")
                out.push_back("screen " + c.stringArg(0));
            else if (c.method == "doAnalytics_Event")
                out.push_back("event " + c.stringArg(0) + " " + c.stringArg(1) + " " + c.stringArg(2));
        }
        return out;
    }

    const char* screenType() const { return screen() ? screen()->typeName() : "none"; }
};

} // namespace menutest
