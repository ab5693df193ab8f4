// Node: its actions (kept by the director's action manager) and timers (its scheduler).
#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {
namespace {
ActionManager* actions() { return Director::getInstance()->getActionManager(); }
Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
const char* const kUpdateKey = "__update";
} // namespace

Action* Node::runAction(Action* action)
{
    if (!action) {
        logWarn("action", "runAction: null action ignored");
        return nullptr;
    }
    action->startWithTarget(this);
    actions()->addAction(action, this);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action)
{
    // An action whose target is another node is left alone, so a node can stop only its own.
    if (action && action->getTarget() == this)
        actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }

int Node::getNumberOfRunningActions() const
{
    return static_cast<int>(actions()->numberOfRunningActionsInTarget(this));
}

void Node::scheduleUpdate()
{
    // Interval 0 makes the timer due on every tick while the node is running, and the negative
    // delay means no separate first wait. The fixed key makes a second call restart the one timer,
    // so update() still runs at most once a frame.
    scheduler()->schedule(
        this, kUpdateKey, [this](float dt) { update(dt); }, 0, kRepeatForever, -1);
}

void Node::unscheduleUpdate() { scheduler()->unschedule(this, kUpdateKey); }

void Node::update(float) {}

void Node::schedule(TimerCallback cb, const std::string& key, float interval, unsigned repeat, float delay)
{
    // repeat counts the calls after the first: interval 0.5, repeat 2 and delay 1 give calls at
    // about 1, 1.5 and 2 seconds.
    scheduler()->schedule(this, key, std::move(cb), interval, repeat, delay);
}

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key)
{
    // Repeat 0 gives a single call, after which the tick drops the timer.
    scheduler()->schedule(this, key, std::move(cb), 0, 0, delay < 0 ? 0 : delay);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(this, key); }

// This also ends the timer made by scheduleUpdate().
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(const_cast<Node*>(this), key); }

} // namespace eng
