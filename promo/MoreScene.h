#pragma once
// The more-games page: twelve of the maker's other apps as icons over a background, the
// installed ones dimmed with the got-it mark. An icon asks the host to open that app, "more"
// hands over to the host's own page, start and close go on to the main menu. Every picture
// comes from the catalogue's cache.
#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "promo/MoreManager.h"

namespace eng {
class MenuItem;
}

class MoreScene : public eng::Layer {
public:
    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<MoreScene> create();

    MoreScene();
    bool init() override;
    const char* typeName() const override { return "MoreScene"; }
    void onEnter() override;
    void onExit() override;

    void menuItemsCallback(eng::MenuItem* sender); // an icon: its slot is the sender's user data
    void menuStartCallback(eng::MenuItem* sender); // start and close
    void menuMoreCallback(eng::MenuItem* sender);

    // The apps shown, one a slot; each icon button's user data is its slot.
    _IconInfo iconSlots[kMoreIconSlots];

    // The tint of a pressed button.
    static constexpr eng::Color3B kPressedTint{125, 147, 185};
    // The opacity of an installed app's icon.
    static constexpr std::uint8_t kInstalledOpacity = 170;

private:
    // Background, icon grid and buttons, from the ready catalogue.
    void build();
    void onKeyRelease(eng::KeyCode key, eng::Event* event);

    eng::RefPtr<eng::KeyListener> keyListener;
    eng::ListenerHandle keyRegistration; // while on stage
    static constexpr const char* kWaitKey = "MoreScene::waitForCatalogue";
};
