/*
 * Moves a progress bar's percentage in a straight line between two values while the action runs.
 */
#include "engine/nodes/ProgressFromTo.h"

#include "engine/core/Log.h"
#include "engine/nodes/ProgressTimer.h"

namespace eng {

RefPtr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercent, float toPercent)
{
    auto a = RefPtr<ProgressFromTo>::adopt(new ProgressFromTo());
    a->setDuration(duration);
    a->from_ = fromPercent;
    a->to_ = toPercent;
    return a;
}

void ProgressFromTo::update(float t)
{
    auto* bar = dynamic_cast<ProgressTimer*>(target_);
    if (!bar) {
        if (target_ && t >= 1) // once, at the end
            logWarn("action", "ProgressFromTo runs on a node that is not a ProgressTimer");
        return;
    }
    // The end value is set directly so that rounding cannot leave the bar just short of it; from
    // 20 to 80, t = 0.5 gives 50.
    bar->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

ActionPtr ProgressFromTo::clone() const { return ProgressFromTo::create(duration_, from_, to_); }

} // namespace eng
