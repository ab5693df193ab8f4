#pragma once
// One stage card of the stage select: a small layer whose position is the card's centre and
// whose content size is the card picture's. Locked (no number), new (marked, black number),
// cleared (grey number and its best stars) or unavailable: a stage whose line no deal can carry
// out (the card greyed, its number dim, a cross in the corner; it never opens).
#include "engine/core/Scene.h"

namespace eng {
class MenuItem;
}

class StageCardLayer : public eng::Layer {
public:
    enum class State { Locked, New, Cleared, Unavailable };
    static constexpr eng::Color3B kUnavailableTint{110, 110, 110};
    static constexpr const char* kUnavailableMark = "menu/mainmenu_button_popupclose.png";

    static eng::RefPtr<StageCardLayer> createWithStageInfo(int stage);
    bool initWihtStarNumber(int stage);
    const char* typeName() const override { return "StageCardLayer"; }
    // Adds that many stars below the number (none for fewer than 1, at most 3).
    void setDrowStar(int stars);

    int getStageNumber() const { return stageNumber; }
    State getState() const { return state; }
    // The card picture; its identifier is the stage number, 0 when the stage cannot be opened.
    eng::MenuItem* getCardItem() const { return cardItem; }
    void showPressed(bool pressed);

protected:
    StageCardLayer() = default;
    // A small picture in the card's top right corner, at that scale.
    void addCornerMark(const char* file, float scale);

    int stageNumber = 0;
    State state = State::Locked;
    eng::MenuItem* cardItem = nullptr;
};
