#pragma once
// The main menu's side bar: slides in from the right edge with the games-service buttons and a
// sign-in or sign-out button that follows the host's sign-in state frame by frame.
#include "engine/core/Scene.h"

namespace eng {
class Menu;
class MenuItem;
} // namespace eng

class GoogleSidebarLayer : public eng::Layer {
public:
    enum ButtonId {
        Button_Achievements = 1,
        Button_Leaderboards = 2,
        Button_SignIn = 3,
        Button_SignOut = 4,
        Button_Curtain = 5,
    };
    // Child tags of the sign button's menu on the panel.
    enum SignTag {
        Tag_SignIn = 0,
        Tag_SignOut = 1,
    };
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr const char* kSignCheckKey = "signChecker";

    static eng::RefPtr<GoogleSidebarLayer> create();
    bool init() override;
    const char* typeName() const override { return "GoogleSidebarLayer"; }

    void sidebar_SlideIn();
    void sidebar_SlideOut();
    void signChecker(float dt);
    void ButtonCallback(eng::MenuItem* sender);
    bool isOpen() const;

    eng::Layer* sidePanel = nullptr;
    eng::Menu* curtainMenu = nullptr;
    eng::MenuItem* achieveItem = nullptr;
    eng::MenuItem* leaderItem = nullptr;

private:
    void addSignButton(bool signedIn, float y);
    void enableServiceButtons(bool on);
};
