#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/FrameChange.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

ActionManager::Entry* ActionManager::find(const Node* target)
{
    for (auto& e : entries_)
        if (e.target == target)
            return &e;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const
{
    for (auto& e : entries_)
        if (e.target == target)
            return &e;
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target)
{
    if (!action || !target)
        return;
    Entry* e = find(target);
    if (!e) {
        entries_.push_back({target, {}});
        e = &entries_.back();
    }
    for (auto& a : e->actions)
        if (a.get() == action) {
            logWarn("action", "the same action object is already running on this node");
            return;
        }
    e->actions.emplace_back(action);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    for (auto& e : entries_) {
        for (std::size_t i = 0; i < e.actions.size(); ++i) {
            if (e.actions[i].get() == action) {
                RefPtr<Action> keep = e.actions[i];
                e.actions.erase(e.actions.begin() + static_cast<long>(i));
                keep->stop();
                compact();
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* e = find(target);
    if (!e)
        return;
    std::vector<RefPtr<Action>> gone;
    gone.swap(e->actions);
    compact();
    for (auto& a : gone)
        a->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Entry* e = find(target);
    if (!e)
        return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i]->getTag() == tag) {
            RefPtr<Action> keep = e->actions[i];
            e->actions.erase(e->actions.begin() + static_cast<long>(i));
            compact();
            keep->stop();
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Entry* e = find(target);
    if (!e)
        return nullptr;
    for (auto& a : e->actions)
        if (a->getTag() == tag)
            return a.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    const Entry* e = find(target);
    return e ? e->actions.size() : 0;
}

std::size_t ActionManager::targetCount() const
{
    std::size_t n = 0;
    for (auto& e : entries_)
        if (!e.actions.empty())
            ++n;
    return n;
}

void ActionManager::compact()
{
    // Entries are looked up by target on every use, so erasing is safe even mid-tick.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.actions.empty(); }),
                   entries_.end());
}

void ActionManager::tick(float dt)
{
    // Snapshot targets and their actions with references held, so that callbacks may
    // remove nodes, stop actions or start new ones (those step from the next frame).
    // The snapshot list is kept between frames so that a frame allocates nothing.
    std::vector<Work>& work = work_;
    work.clear();
    for (auto& e : entries_)
        if (e.target->isRunning())
            for (auto& a : e.actions)
                work.push_back({RefPtr<Node>(e.target), a});

    // A running action counts as a change even while it only waits (a delay before a move).
    if (!work.empty())
        FrameChange::mark();
    ++tickDepth_;
    for (auto& w : work) {
        const RefPtr<Action>& action = w.action;
        // Every way out of the manager stops the action, which clears its target, so an
        // action still aimed at its node is still there without a search through the
        // entries; only one stopped by hand while still listed needs the search.
        auto stillThere = [&] {
            if (action->getTarget() == w.target.get())
                return true;
            if (action->getTarget())
                return false; // re-run on another node meanwhile
            Entry* e = find(w.target.get());
            return e && std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end();
        };
        if (!w.target->isRunning() || !stillThere())
            continue;
        action->step(dt);
        if (action->isDone() && stillThere()) {
            if (Entry* e = find(w.target.get())) {
                auto it = std::find(e->actions.begin(), e->actions.end(), action);
                if (it != e->actions.end())
                    e->actions.erase(it);
            }
            action->stop();
        }
    }
    --tickDepth_;
    // Released only now: nodes and actions that only the snapshot held go here.
    work.clear();
    compact();
}

void ActionManager::clear()
{
    std::vector<Entry> gone;
    gone.swap(entries_);
    for (auto& e : gone)
        for (auto& a : e.actions)
            a->stop();
}

} // namespace eng
