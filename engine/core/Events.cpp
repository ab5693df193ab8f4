/*
 * Keeps the registered input listeners and delivers touches, keys and wheel turns to them. Each
 * dispatch first takes an ordered snapshot: negative fixed priorities, then scene-graph listeners
 * from front to back, then positive priorities. For a touch, the listeners that accept its
 * beginning become claimers, and later moves and the end go to those alone. Handlers may add,
 * remove or hide things while an event is under way, so state is checked again before each call. A
 * ListenerHandle ties one registration to its owner and removes it on reset.
 */
#include "engine/core/Events.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace eng {

void Touch::setLocation(Vec2 p, bool begin)
{
    if (begin) {
        // All three points are set, so a new touch starts without any movement left over from an
        // earlier one.
        start_ = previous_ = location_ = p;
        return;
    }
    previous_ = location_;
    location_ = p;
}

RefPtr<TouchListener> TouchListener::create() { return makeRef<TouchListener>(); }

RefPtr<KeyListener> KeyListener::create() { return makeRef<KeyListener>(); }

RefPtr<WheelListener> WheelListener::create() { return makeRef<WheelListener>(); }

// The listener must already be added, because the count stored here identifies that one
// registration.
ListenerHandle::ListenerHandle(InputDispatcher* dispatcher, InputListener* listener)
    : dispatcher_(dispatcher), listener_(listener), registration_(listener->registrationCount())
{}

ListenerHandle::ListenerHandle(ListenerHandle&& other) noexcept
    : dispatcher_(other.dispatcher_), listener_(std::move(other.listener_)), registration_(other.registration_)
{
    other.dispatcher_ = nullptr;
}

ListenerHandle& ListenerHandle::operator=(ListenerHandle&& other) noexcept
{
    if (this != &other) {
        // Ends the registration this handle held so far before it takes over the other one.
        reset();
        dispatcher_ = other.dispatcher_;
        listener_ = std::move(other.listener_);
        registration_ = other.registration_;
        other.dispatcher_ = nullptr;
    }
    return *this;
}

bool ListenerHandle::isActive() const
{
    // Comparing the counts tells this registration from a later one of the same listener, so an
    // outdated handle does not remove a registration it did not make.
    return listener_ && listener_->isRegistered() && listener_->registrationCount() == registration_;
}

void ListenerHandle::reset()
{
    if (isActive())
        dispatcher_->removeListener(listener_);
    dispatcher_ = nullptr;
    listener_ = nullptr;
}

bool InputDispatcher::addListener(InputListener* listener, Node* node, int priority)
{
    if (!listener)
        return false;
    if (listener->isRegistered()) {
        logWarn("events", "listener is already registered");
        return false;
    }
    listener->attach(node, priority);
    listeners_.emplace_back(listener);
    return true;
}

bool InputDispatcher::addNodeListener(InputListener* listener, Node* node)
{
    if (!node) {
        logWarn("events", "scene-graph listener without a node ignored");
        return false;
    }
    return addListener(listener, node, 0);
}

bool InputDispatcher::addFixedListener(InputListener* listener, int priority)
{
    if (priority == 0) {
        logWarn("events", "fixed priority 0 is reserved for scene-graph listeners; using 1");
        priority = 1;
    }
    return addListener(listener, nullptr, priority);
}

ListenerHandle InputDispatcher::addScopedNodeListener(InputListener* listener, Node* node)
{
    return addNodeListener(listener, node) ? ListenerHandle(this, listener) : ListenerHandle();
}

ListenerHandle InputDispatcher::addScopedFixedListener(InputListener* listener, int priority)
{
    return addFixedListener(listener, priority) ? ListenerHandle(this, listener) : ListenerHandle();
}

void InputDispatcher::removeListener(InputListener* listener)
{
    if (!listener)
        return;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].get() == listener) {
            // Holds the listener while both lists let go of it, so it still exists for detach.
            RefPtr<InputListener> keep = listeners_[i];
            listeners_.erase(listeners_.begin() + static_cast<long>(i));
            // A removed claimer would be skipped anyway; dropping it lets it go now.
            claimers_.erase(std::remove(claimers_.begin(), claimers_.end(), keep), claimers_.end());
            keep->detach();
            return;
        }
    }
}

void InputDispatcher::removeNodeListeners(Node* node)
{
    if (!node)
        return;
    // Collects the listeners first, so none is destroyed while listeners_ is being walked.
    // Claimers among them can stay in claimers_, since finishTouch skips listeners that are no
    // longer registered.
    std::vector<RefPtr<InputListener>> gone;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        if ((*it)->getFixedPriority() == 0 && (*it)->getNode() == node) {
            gone.push_back(*it);
            it = listeners_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& l : gone)
        l->detach();
}

void InputDispatcher::removeAllListeners()
{
    std::vector<RefPtr<InputListener>> gone;
    // The list is emptied before any listener is detached or released.
    gone.swap(listeners_);
    for (auto& l : gone)
        l->detach();
    claimers_.clear();
}

void InputDispatcher::nodeWillBeDestroyed(Node* node)
{
    // Only the pointer values are compared; the node itself is not accessed.
    claimers_.erase(std::remove_if(claimers_.begin(), claimers_.end(),
                                   [node](const RefPtr<InputListener>& l) { return l->getNode() == node; }),
                    claimers_.end());
}

std::size_t InputDispatcher::listenerCount() const { return listeners_.size(); }

void InputDispatcher::resetTouch()
{
    // Claimers get no cancel call here. Clearing touch_ also ends a running begin loop in
    // dispatchTouch, which compares it with its own copy.
    claimers_.clear();
    touch_ = nullptr;
    touchActive_ = false;
}

namespace {

// Numbers the visible nodes of the running scene in drawing order; hidden subtrees get none.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next)
{
    if (!node->isVisible())
        return;
    const auto& children = node->getChildren();
    // Children with a negative z-order are drawn before their parent, the others after it, which
    // relies on the children being sorted. With children at -1, 0 and 5 the numbers are 0 for the
    // first, 1 for the node, then 2 and 3.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i)
        numberInDrawOrder(children[i], order, next);
}

// A scene-graph listener's node is still on show in the running scene: earlier listeners
// of the same event may have hidden or removed it since the order was taken.
bool nodeStillShown(const InputListener& l)
{
    if (l.getFixedPriority() != 0)
        return true;
    const Node* n = l.getNode();
    const Scene* running = Director::getInstance()->getRunningScene();
    if (!n || !running)
        return false;
    // Climbs to the topmost node: a hidden ancestor hides the listener's node too, and a top other
    // than the running scene means the node was taken out.
    for (; n->getParent(); n = n->getParent())
        if (!n->isVisible())
            return false;
    return n == running && n->isVisible();
}

} // namespace

// The result holds its own references, so handlers can add or remove listeners during a dispatch
// without disturbing the loop over it. A listener added meanwhile waits for the next event.
std::vector<RefPtr<InputListener>> InputDispatcher::orderedListeners() const
{
    std::unordered_map<const Node*, int> order;
    int next = 0;
    // Without a running scene the map stays empty and all scene-graph listeners are left out
    // below.
    if (Scene* scene = Director::getInstance()->getRunningScene())
        numberInDrawOrder(scene, order, next);

    struct Item {
        RefPtr<InputListener> listener;
        int band; // 0: fixed < 0, 1: scene graph, 2: fixed > 0
        long key; // priority, or minus the drawing number (front first)
        std::size_t seq;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        const auto& l = listeners_[i];
        if (!l->isEnabled())
            continue;
        int p = l->getFixedPriority();
        if (p == 0) {
            auto it = order.find(l->getNode());
            if (it == order.end())
                continue; // not in the running scene, or hidden
            // Negating the number puts the node drawn last first: number 7 gives -7 and sorts
            // before number 2 with -2.
            items.push_back({l, 1, -static_cast<long>(it->second), i});
        } else {
            items.push_back({l, p < 0 ? 0 : 2, p, i});
        }
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.band != b.band)
            return a.band < b.band;
        if (a.key != b.key)
            return a.key < b.key;
        // std::sort does not keep the order of equal items, so the position in listeners_ decides
        // and earlier registrations come first.
        return a.seq < b.seq;
    });
    std::vector<RefPtr<InputListener>> out;
    out.reserve(items.size());
    for (auto& it : items)
        out.push_back(std::move(it.listener));
    return out;
}

void InputDispatcher::finishTouch(TouchPhase phase)
{
    // Claimers keep the touch to its end as long as they stay registered, enabled and in
    // the running scene, even if hidden meanwhile, so that a gesture can always finish.
    std::vector<RefPtr<InputListener>> now = claimers_;
    // The local copies keep the touch and its claimers alive if a handler resets the dispatcher or
    // begins a new touch.
    RefPtr<Touch> touch = touch_;
    // The touch is closed before the handlers run, so a touch begun inside one of them does not
    // cancel this one again, and its claimers are not wiped afterwards.
    if (phase != TouchPhase::Moved) {
        claimers_.clear();
        touchActive_ = false;
    }
    Scene* scene = Director::getInstance()->getRunningScene();
    Event event;
    for (auto& l : now) {
        if (!l->isRegistered() || !l->isEnabled())
            continue;
        if (l->getFixedPriority() == 0 && (!scene || !l->getNode() || l->getNode()->getScene() != scene))
            continue;
        // The plain cast holds because dispatchTouch adds a listener to claimers_ only after its
        // dynamic_cast to TouchListener succeeded.
        auto* t = static_cast<TouchListener*>(l.get());
        if (phase == TouchPhase::Moved && t->onTouchMove)
            t->onTouchMove(touch, &event);
        else if (phase == TouchPhase::Ended && t->onTouchEnd)
            t->onTouchEnd(touch, &event);
        else if (phase == TouchPhase::Cancelled && t->onTouchCancel)
            t->onTouchCancel(touch, &event);
        if (event.isStopped())
            break;
    }
}

void InputDispatcher::dispatchTouch(TouchPhase phase, Vec2 location)
{
    ++dispatchDepth_;
    if (phase == TouchPhase::Began) {
        if (touchActive_) // a new touch without an end: the old one is cancelled
            finishTouch(TouchPhase::Cancelled);
        touch_ = makeRef<Touch>();
        touch_->setLocation(location, true);
        touchActive_ = true;
        claimers_.clear();
        // Compared with touch_ below to notice that a handler reset the touch or began another
        // one.
        RefPtr<Touch> touch = touch_;
        Event event;
        for (auto& l : orderedListeners()) {
            auto* t = dynamic_cast<TouchListener*>(l.get());
            if (!t || !t->onTouchBegin)
                continue;
            if (!l->isRegistered() || !l->isEnabled() || !nodeStillShown(*l))
                continue; // removed, disabled or hidden by an earlier listener
            bool claimed = t->onTouchBegin(touch, &event);
            // A listener that removed itself in its handler, or whose touch was replaced
            // meanwhile, does not become a claimer.
            if (claimed && l->isRegistered() && touch_ == touch)
                claimers_.push_back(l);
            // A claim without swallowing lets the loop go on, so one touch can have several
            // claimers.
            if ((claimed && t->swallowsTouches()) || event.isStopped() || touch_ != touch)
                break;
        }
    } else if (touchActive_) {
        // Reached only while a touch is active; a move or end without a beginning is dropped.
        touch_->setLocation(location, false);
        finishTouch(phase);
    }
    --dispatchDepth_;
}

void InputDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    ++dispatchDepth_;
    Event event;
    for (auto& l : orderedListeners()) {
        auto* k = dynamic_cast<KeyListener*>(l.get());
        // The snapshot may be outdated by now, because an earlier handler can have removed,
        // disabled or hidden this listener.
        if (!k || !l->isRegistered() || !l->isEnabled() || !nodeStillShown(*l))
            continue;
        if (pressed && k->onKeyPress)
            k->onKeyPress(key, &event);
        else if (!pressed && k->onKeyRelease)
            k->onKeyRelease(key, &event);
        if (event.isStopped())
            break;
    }
    --dispatchDepth_;
}

void InputDispatcher::dispatchWheel(Vec2 location, float steps)
{
    ++dispatchDepth_;
    Event event;
    for (auto& l : orderedListeners()) {
        auto* w = dynamic_cast<WheelListener*>(l.get());
        if (!w || !w->onWheel || !l->isRegistered() || !l->isEnabled() || !nodeStillShown(*l))
            continue;
        // A handler that returns true has used the wheel turn, and listeners further back do not
        // see it.
        if (w->onWheel(location, steps, &event) || event.isStopped())
            break;
    }
    --dispatchDepth_;
}

} // namespace eng
