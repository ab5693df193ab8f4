#pragma once
// The strip over the board of a game that can no longer be won: it says so in the warning
// strip's style and holds a button that takes the game back to a board that still could be
// won. It stays until the game scene removes it (the board changes, a new game starts).
#include <functional>

#include "engine/core/Scene.h"

namespace eng {
class MenuItem;
}

class LostStrip : public eng::Layer {
public:
    // Null when set-up fails; `onUndo` runs when the button is pressed.
    static eng::RefPtr<LostStrip> create(std::function<void()> onUndo);
    bool initWithCallback(std::function<void()> onUndo);
    const char* typeName() const override { return "LostStrip"; }

    eng::MenuItem* undoButton() const { return button_; }
    // The strip's area in the design frame: just above where the warning strip shows, so a
    // warning never hides it.
    static eng::Rect area();

private:
    eng::MenuItem* button_ = nullptr;
    std::function<void()> onUndo_;
};
