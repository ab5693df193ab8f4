#pragma once
#include "engine/core/Action.h"

namespace eng {

// Drives a ProgressTimer's percentage from one value to another.
class ProgressFromTo : public FiniteTimeAction {
public:
    static RefPtr<ProgressFromTo> create(float duration, float fromPercent, float toPercent);
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    float from_ = 0, to_ = 100;
};

} // namespace eng
