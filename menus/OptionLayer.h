#pragma once
// The options popup of the main menu: the side of the home cells, sound on or off, the host's
// information page and, where consent applies, the consent popup again; the deal-number pad, the
// display popup, the statistics screen and the deal of the day.
#include "engine/core/Scene.h"

namespace eng {
class MenuItem;
}

class OptionLayer : public eng::Layer {
public:
    enum ButtonId {
        Button_HomeLeft = 0,
        Button_HomeRight = 1,
        Button_Info = 2,
        Button_Close = 3,
        Button_SoundOn = 4,  // shown while sound is on; a tap switches it off
        Button_SoundOff = 5, // shown while sound is off; a tap switches it on
        Button_None = 6,
        Button_Gdpr = 7,
        Button_DealPad = 8,     // opens the deal-number pad
        Button_Display = 9,     // opens the display popup (deck and motion)
        Button_Statistics = 10, // opens the statistics screen over the popup
        Button_DailyDeal = 11,  // plays the deal of the day
    };
    static constexpr int kDealPadTag = 30;
    static constexpr int kDisplayTag = 31;
    // The panel's size; positions inside it are relative to its lower-left corner.
    static constexpr float kPanelWidth = 400, kPanelHeight = 360;

    static eng::RefPtr<OptionLayer> create();
    bool init() override;
    ~OptionLayer() override;
    const char* typeName() const override { return "OptionLayer"; }

    void ButtonCallback(eng::MenuItem* sender);
    // Asks the parent (the main menu) for the consent popup. No screen calls it.
    void setGDPR();
    void changeNotiConfig() {}

    eng::MenuItem* homeRightItem = nullptr;
    eng::MenuItem* homeLeftItem = nullptr;
    eng::MenuItem* soundItem = nullptr;
    eng::MenuItem* gdprItem = nullptr;
    eng::MenuItem* dealPadItem = nullptr;
    eng::MenuItem* displayItem = nullptr;
    eng::MenuItem* statisticsItem = nullptr;
    eng::MenuItem* dailyDealItem = nullptr;

private:
    void showHomeSide(int side);
    void showSound(bool on);
};
