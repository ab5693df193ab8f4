#pragma once
// Touch and keyboard listeners and the dispatcher. One touch at a time.
// Order: fixed priorities < 0 ascending, then scene-graph listeners front to back in
// drawing order, then fixed priorities > 0 ascending. A listener that claims a touch on
// begin gets its moves and end; a swallowing one that claims it stops the others.
// Only nodes of the running scene that are visible with all ancestors receive events.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Node;

class Touch : public Ref {
public:
    bool init() { return true; }
    Vec2 getLocation() const { return location_; } // design units, origin bottom-left
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    int getId() const { return 0; }
    // Set by the dispatcher.
    void setLocation(Vec2 p, bool begin);

private:
    Vec2 location_, previous_, start_;
};

class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

// Back is the back key (Escape, Backspace, a phone's back button); Undo the edit shortcut
// (Ctrl+Z); H and P the letter keys; the arrows, Tab, BackTab (Shift+Tab), Space and the
// digits (main row and keypad) are themselves; every other key is Other.
enum class KeyCode {
    Back,
    Enter,
    Undo,
    H,
    P,
    Other,
    Left,
    Right,
    Up,
    Down,
    Tab,
    BackTab,
    Space,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9
};

// The digit of a digit key, -1 for any other key.
constexpr int digitOfKey(KeyCode key)
{
    return key >= KeyCode::Digit0 && key <= KeyCode::Digit9 ? static_cast<int>(key) - static_cast<int>(KeyCode::Digit0)
                                                            : -1;
}
constexpr KeyCode keyOfDigit(int digit) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + digit); }

class InputListener : public Ref {
public:
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return priority_; }
    bool isRegistered() const { return registered_; }
    // Counts registrations, so a handle can tell its own from a later one.
    unsigned registrationCount() const { return registrations_; }

    // Set by the dispatcher.
    void attach(Node* node, int priority)
    {
        node_ = node;
        priority_ = priority;
        registered_ = true;
        ++registrations_;
    }
    void detach()
    {
        registered_ = false;
        node_ = nullptr;
    }

private:
    bool enabled_ = true;
    bool registered_ = false;
    unsigned registrations_ = 0;
    Node* node_ = nullptr; // scene-graph listeners; not retained
    int priority_ = 0;     // 0 for scene-graph listeners
};

class TouchListener : public InputListener {
public:
    static RefPtr<TouchListener> create();
    bool init() { return true; }
    void setSwallowsTouches(bool on) { swallow_ = on; }
    bool swallowsTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegin;
    std::function<void(Touch*, Event*)> onTouchMove;
    std::function<void(Touch*, Event*)> onTouchEnd;
    std::function<void(Touch*, Event*)> onTouchCancel;

private:
    bool swallow_ = false;
};

class KeyListener : public InputListener {
public:
    static RefPtr<KeyListener> create();
    bool init() { return true; }
    std::function<void(KeyCode, Event*)> onKeyPress;
    std::function<void(KeyCode, Event*)> onKeyRelease;
};

// The mouse wheel over a point (design units). `steps` counts wheel notches, fractions for
// smooth wheels and touch pads: positive turned away from the user (towards what lies above),
// negative towards the user. A listener that returns true has taken the turn and stops it.
class WheelListener : public InputListener {
public:
    static RefPtr<WheelListener> create();
    bool init() { return true; }
    std::function<bool(Vec2 location, float steps, Event*)> onWheel;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class InputDispatcher;

// Keeps one registration of a listener: when the handle goes away, is reset or is assigned
// over, the listener is removed from its dispatcher, so owners need no removal code of
// their own. Moving hands the registration on. Removing the listener another way first
// (removeListener, the node's destruction, Director::reset) leaves the handle with nothing
// to do, even if the listener has been registered again since. A handle must not outlive
// its dispatcher (the director's lives as long as the program).
class ListenerHandle {
public:
    ListenerHandle() = default;
    ~ListenerHandle() { reset(); }
    ListenerHandle(ListenerHandle&& other) noexcept;
    ListenerHandle& operator=(ListenerHandle&& other) noexcept;
    ListenerHandle(const ListenerHandle&) = delete;
    ListenerHandle& operator=(const ListenerHandle&) = delete;

    // Removes the listener now, if this registration still stands.
    void reset();
    // The registration still stands.
    bool isActive() const;
    InputListener* listener() const { return listener_.get(); }

private:
    friend class InputDispatcher;
    ListenerHandle(InputDispatcher* dispatcher, InputListener* listener);

    InputDispatcher* dispatcher_ = nullptr;
    RefPtr<InputListener> listener_;
    unsigned registration_ = 0;
};

class InputDispatcher {
public:
    // Scene-graph priority: ordered by the node's place in the drawing order. The listener
    // stays until removed or its node is destroyed. False when it could not be registered.
    bool addNodeListener(InputListener* listener, Node* node);
    // Fixed priority, not 0. The listener stays until removed.
    bool addFixedListener(InputListener* listener, int priority);
    // The same, for as long as the returned handle keeps the registration (an empty
    // handle when the listener could not be registered).
    [[nodiscard]] ListenerHandle addScopedNodeListener(InputListener* listener, Node* node);
    [[nodiscard]] ListenerHandle addScopedFixedListener(InputListener* listener, int priority);
    void removeListener(InputListener* listener);
    void removeNodeListeners(Node* node); // scene-graph listeners of that node
    void removeAllListeners();

    // Called by the director at the start of a frame for queued input.
    void dispatchTouch(TouchPhase phase, Vec2 location);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchWheel(Vec2 location, float steps);
    // Nodes going away: the claimed touch is dropped if its listener belongs to the node.
    void nodeWillBeDestroyed(Node* node);
    std::size_t listenerCount() const;

    // Forgets the touch in progress without telling anyone (Director::reset).
    void resetTouch();
    bool isTouchActive() const { return touchActive_; }

private:
    bool addListener(InputListener* listener, Node* node, int priority);
    // Listeners that may receive events now, in dispatch order.
    std::vector<RefPtr<InputListener>> orderedListeners() const;
    void finishTouch(TouchPhase phase);

    std::vector<RefPtr<InputListener>> listeners_; // in order of registration
    std::vector<RefPtr<InputListener>> claimers_;  // listeners that claimed the current touch
    RefPtr<Touch> touch_;
    bool touchActive_ = false;
    unsigned dispatchDepth_ = 0;
};

} // namespace eng
