#pragma once
// The hub of the app: classic game, stage select, the games-service screens, more games,
// sharing and a social link, the options popup, the side bar, the daily bonus once a day and,
// on the back key, the exit popup.
#include "engine/core/Events.h"
#include "engine/core/Scene.h"

namespace eng {
class MenuItem;
}
class GoogleSidebarLayer;

class MainMenuScene : public eng::Layer {
public:
    enum ButtonId {
        Button_Achievements = 3,
        Button_Leaderboards = 4,
        Button_Classic = 5,
        Button_Stage = 6,
        Button_SideBar = 7,
        Button_MoreSmall = 8,
        Button_MoreLarge = 9,
        Button_Share = 12,
        Button_Facebook = 13,
        Button_Options = 15,
        Button_Back = 16,
        Button_YouTube = 27,
    };
    // Child tags on the menu layer.
    enum ChildTag {
        Tag_SideBarOpener = 7,
        Tag_OptionLayer = 15,
        Tag_ExitLayer = 18,
        Tag_PopupGDPR = 28,
    };
    // Draw orders of what the menu adds over itself.
    static constexpr int kSideBarZ = 3, kPopupZ = 4, kDailyBonusZ = 5;

    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<MainMenuScene> create();
    bool init() override;
    ~MainMenuScene() override;
    const char* typeName() const override { return "MainMenuScene"; }

    void MainMenu_UISet();
    void MenuCallback(eng::MenuItem* sender);
    // The consent popup over the menu (draw order 4, tag 28); the options popup asks for it.
    void viewPopupGDPR();

    GoogleSidebarLayer* sideBar = nullptr;
    eng::ListenerHandle keyListener;

private:
    void onKeyRelease(eng::KeyCode key);
    void backKeyRules();
    void dailyBonusCheck();
    eng::MenuItem* addButton(const char* file, int id, eng::Vec2 position, int z);
};
