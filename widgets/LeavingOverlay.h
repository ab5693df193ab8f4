#pragma once
// An overlay over a game whose buttons may leave it after a short delay: the leaving press
// marks the overlay busy (later presses are ignored), tells the host, and after kLeaveDelay
// hands what was pressed to delayEventAction. The pause and result overlays are such.
#include "engine/core/Scene.h"

namespace eng {
class Node;
} // namespace eng

namespace widgets {

class LeavingOverlay : public eng::Layer {
public:
    // Seconds between a leaving press and its action.
    static constexpr float kLeaveDelay = 0.5f;

    bool getIsBusy() const { return isBusy; }
    // What a leaving press does once its delay has passed; `what` is the button's identifier.
    virtual void delayEventAction(eng::Node* node, int what) = 0;

protected:
    // Busy, the host's interstitial slot, and delayEventAction(what) after kLeaveDelay.
    void leaveAfterDelay(int what);

    bool isBusy = false;
};

} // namespace widgets
