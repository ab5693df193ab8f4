#pragma once
// One stage card of the stage select: a small layer whose position is the card's centre and
// whose content size is the card picture's. Locked (no number), new (marked, black number) or
// cleared (grey number and its best stars).
#include "engine/core/Scene.h"

namespace eng {
class MenuItem;
}

class StageCardLayer : public eng::Layer {
public:
    static eng::RefPtr<StageCardLayer> createWithStageInfo(int stage);
    bool initWihtStarNumber(int stage);
    const char* typeName() const override { return "StageCardLayer"; }
    // Adds that many stars below the number (none for fewer than 1, at most 3).
    void setDrowStar(int stars);

    int getStageNumber() const { return stageNumber; }
    // The card picture; its identifier is the stage number, 0 when the stage is locked.
    eng::MenuItem* getCardItem() const { return cardItem; }
    void showPressed(bool pressed);

protected:
    StageCardLayer() = default;

    int stageNumber = 0;
    eng::MenuItem* cardItem = nullptr;
};
