#pragma once
// The deal-number pad, opened from the options popup: the digits 0-9, delete, OK and close, and
// the keys 0-9, the back key (deletes a digit; with none left it closes the pad) and Enter (OK).
// OK starts a classic game of that deal, dealt as it is; 0 and numbers above the largest deal
// number are refused with a short warning.
#include <string>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "game/board/BoardDeal.h"

namespace eng {
class Label;
class MenuItem;
} // namespace eng

class DealPadLayer : public eng::Layer {
public:
    enum ButtonId {
        Button_Digit0 = 0, // Button_Digit0 + n: digit n
        Button_Delete = 10,
        Button_Ok = 11,
        Button_Close = 12,
    };
    static constexpr float kPanelWidth = 360, kPanelHeight = 460;
    static constexpr std::size_t kMostDigits = 10; // "4294967295"
    static constexpr float kWarningSeconds = 1.5f;

    static eng::RefPtr<DealPadLayer> create();
    bool init() override;
    const char* typeName() const override { return "DealPadLayer"; }

    // What a key or a tap does.
    void pressDigit(int digit);
    void pressDelete();
    // Starts the classic game of the number entered; false (and the warning) when it is none.
    bool pressOk();
    void close();

    const std::string& entry() const { return entry_; }
    bool isWarningShown() const;

private:
    void ButtonCallback(eng::MenuItem* sender);
    void showEntry();
    void warn();
    void onKey(eng::KeyCode key, eng::Event* event);

    std::string entry_;
    eng::Label* entryLabel_ = nullptr;
    eng::Label* warningLabel_ = nullptr;
};
