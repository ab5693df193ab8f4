#pragma once
// The exit question of the main menu: yes ends the application, no closes the popup, and a
// third button leads to more games.
#include "engine/core/Scene.h"

namespace eng {
class MenuItem;
}

class GameExitLayer : public eng::Layer {
public:
    enum ButtonId {
        Button_No = 0,
        Button_Yes = 10,
        Button_MoreGames = 11,
    };

    static eng::RefPtr<GameExitLayer> create();
    bool init() override;
    ~GameExitLayer() override;
    const char* typeName() const override { return "GameExitLayer"; }

    void ButtonCallback(eng::MenuItem* sender);
};
