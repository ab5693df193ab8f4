#pragma once
// The modal overlay over a running game: it darkens the board, takes every touch and key that
// misses its buttons, and offers continue, retry, new game (which counts a loss), sound on or
// off, and the main menu (classic) or the stage select (stage). The game scene adds it at z 501
// with tag Tag_PauseLayer, having stopped the clock, and is reached only through GameUI.
#include "widgets/LeavingOverlay.h"

namespace eng {
class MenuItem;
class Node;
} // namespace eng

class GameUI;

enum _pauseMode { PauseMode_Classic = 0, PauseMode_Stage = 1 };

class PauseLayer : public widgets::LeavingOverlay {
public:
    // Button identifiers, held in each item's user-data slot.
    enum ButtonId {
        Button_Retry = 1,
        Button_SoundOn = 2,  // sound is on; pressing turns it off
        Button_SoundOff = 3, // sound is off; pressing turns it on
        Button_StageSelect = 4,
        Button_NewGame = 5,
        Button_Menu = 6,
        Button_Continue = 7,
    };

    static eng::RefPtr<PauseLayer> createWithPauseMode(_pauseMode mode);
    ~PauseLayer() override;
    const char* typeName() const override { return "PauseLayer"; }

    bool initWithpauseMode(_pauseMode mode);
    void ButtonCallback(eng::Ref* sender);
    void delayEventAction(eng::Node* node, int what) override;

    _pauseMode getPauseMode() const { return pauseMode; }
    eng::MenuItem* soundButton() const { return soundItem; }
    eng::MenuItem* continueButton() const { return continueItem; }

protected:
    PauseLayer() = default;
    GameUI* gameScene() const;
    void setSoundButton(bool on);

    _pauseMode pauseMode = PauseMode_Classic;
    eng::MenuItem* soundItem = nullptr;
    eng::MenuItem* continueItem = nullptr;
};
