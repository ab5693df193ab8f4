#pragma once
// Runs the actions of all nodes, once a frame after the timers. A node's actions step
// only while the node is running; they are kept (paused) while it is not.
#include <cstddef>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace eng {

class Node;

class ActionManager {
public:
    // The action must already have been started on the target.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    std::size_t targetCount() const;

    void tick(float dt);
    void clear();

private:
    struct Entry {
        Node* target; // not retained: the node removes its entry when it goes away
        std::vector<RefPtr<Action>> actions;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void compact();

    std::vector<Entry> entries_; // in order of each target's first action, for determinism
    unsigned tickDepth_ = 0;
    struct Work {
        RefPtr<Node> target;
        RefPtr<Action> action;
    };
    std::vector<Work> work_; // the tick's snapshot; kept for its capacity
};

} // namespace eng
