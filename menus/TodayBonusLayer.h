#pragma once
// The daily bonus popup: shows the gift and adds the items when its one button is tapped.
#include "engine/core/Scene.h"
#include "menus/DailyBonus.h"

namespace eng {
class MenuItem;
}

class TodayBonusLayer : public eng::Layer {
public:
    static eng::RefPtr<TodayBonusLayer> createWithBonusItem(_bonusItemKind kind);
    bool initWithBonusItem(_bonusItemKind kind);
    const char* typeName() const override { return "TodayBonusLayer"; }
    void buttonCallback(eng::MenuItem* sender);
};
