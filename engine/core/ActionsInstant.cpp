// Zero-length actions: they complete in the frame they start.
#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace eng {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn)
{
    auto a = RefPtr<CallFunc>::adopt(new CallFunc());
    a->fn_ = std::move(fn);
    return a;
}

void CallFunc::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    // Clearing the flag on each start lets the same action object fire again when it is restarted.
    called_ = false;
}

void CallFunc::update(float)
{
    if (called_)
        return;
    // Set before the call, so a callback that leads back into update does not run a second time.
    called_ = true;
    if (fn_)
        fn_();
}

// The clone gets its own copy of the function object, captures included, and none of this action's
// called_ state.
ActionPtr CallFunc::clone() const { return CallFunc::create(fn_); }

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn)
{
    auto a = RefPtr<CallFuncN>::adopt(new CallFuncN());
    a->fn_ = std::move(fn);
    return a;
}

void CallFuncN::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    called_ = false;
}

void CallFuncN::update(float)
{
    if (called_)
        return;
    called_ = true;
    if (fn_)
        fn_(target_);
}

ActionPtr CallFuncN::clone() const { return CallFuncN::create(fn_); }

RefPtr<RemoveSelf> RemoveSelf::create() { return RefPtr<RemoveSelf>::adopt(new RemoveSelf()); }

void RemoveSelf::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    done_ = false;
}

void RemoveSelf::update(float)
{
    if (done_ || !target_)
        return;
    // Set before the removal, so later or nested updates return early and the removal happens once
    // per start.
    done_ = true;
    target_->removeFromParentAndCleanup(true);
}

ActionPtr RemoveSelf::clone() const { return RemoveSelf::create(); }

} // namespace eng
