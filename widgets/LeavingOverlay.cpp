/*
 * Marks the overlay busy at once, messages the host, then queues a delay followed by
 * delayEventAction.
 */
#include "widgets/LeavingOverlay.h"

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Action.h"

namespace widgets {

// Does not test isBusy itself: a second call would queue a second action, so callers check first.
void LeavingOverlay::leaveAfterDelay(int what)
{
    isBusy = true;
    hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kInterstitial, 0);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kLeaveDelay),
         eng::CallFuncN::create([this, what](eng::Node* node) { delayEventAction(node, what); })}));
}

} // namespace widgets
