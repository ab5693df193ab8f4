#pragma once
// The daily bonus popup: shows the gift and adds the items when its button is tapped; its round
// button beside takes the gift and plays the deal of the day.
#include "engine/core/Scene.h"
#include "menus/DailyBonus.h"

namespace eng {
class MenuItem;
}

class TodayBonusLayer : public eng::Layer {
public:
    static constexpr int kDailyDealButton = 10; // apart from the gift kinds of the get button
    static eng::RefPtr<TodayBonusLayer> createWithBonusItem(_bonusItemKind kind);
    bool initWithBonusItem(_bonusItemKind kind);
    const char* typeName() const override { return "TodayBonusLayer"; }
    void buttonCallback(eng::MenuItem* sender);
};
