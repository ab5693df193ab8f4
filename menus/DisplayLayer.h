#pragma once
// The display popup, opened from the options popup: the deck the cards are drawn from (three
// previews, a tap chooses) and the speed of the game's motion (normal, fast, instant). A choice
// is stored at once; the next screen that shows cards uses it.
#include "engine/core/Scene.h"
#include "progress/DisplayChoice.h"

namespace eng {
class MenuItem;
class Sprite;
} // namespace eng

class DisplayLayer : public eng::Layer {
public:
    enum ButtonId {
        Button_Close = 0,
        Button_Deck0 = 10,   // + deck
        Button_Motion0 = 20, // + motion
    };
    static constexpr float kPanelWidth = 420, kPanelHeight = 340;

    static eng::RefPtr<DisplayLayer> create();
    bool init() override;
    const char* typeName() const override { return "DisplayLayer"; }

    void ButtonCallback(eng::MenuItem* sender);

    eng::MenuItem* deckItems[display::kDecks] = {};
    eng::MenuItem* motionItems[display::kMotions] = {};

private:
    void showDeck(display::Deck d);
    void showMotion(display::Motion m);
    eng::Sprite* deckFrame_ = nullptr;
};
