// Node: geometry, children and drawing order, cascade, life in the running scene.
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/FrameChange.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

namespace eng {
namespace {
unsigned nextArrival_ = 0;
unsigned nextArrival() { return ++nextArrival_; }
constexpr float kPi = 3.14159265358979323846f;
} // namespace

Node::Node() = default;

RefPtr<Node> Node::create() { return adoptInit(new (std::nothrow) Node(), &Node::init); }

Node::~Node()
{
    // Nothing may keep pointing at a node that is gone: actions, timers, listeners.
    Director* d = Director::getInstance();
    d->getActionManager()->removeAllActionsFromTarget(this);
    d->getScheduler()->unscheduleAll(this);
    // The claimed touch first: removing the listeners detaches them from this node.
    d->getInputDispatcher()->nodeWillBeDestroyed(this);
    d->getInputDispatcher()->removeNodeListeners(this);
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* c : children) {
        c->parent_ = nullptr;
        c->release();
    }
}

bool Node::init() { return true; }

void Node::describe(NodeRecordWriter&) const {}

// Every setter of what draws marks the frame changed (FrameChange.h).
void Node::setPosition(Vec2 p)
{
    position_ = p;
    FrameChange::mark();
}
void Node::setAnchorPoint(Vec2 a)
{
    anchor_ = a;
    FrameChange::mark();
}
void Node::setContentSize(Size s)
{
    contentSize_ = s;
    FrameChange::mark();
}
void Node::setScale(float sx, float sy)
{
    scaleX_ = sx;
    scaleY_ = sy;
    FrameChange::mark();
}
void Node::setRotation(float degreesClockwise)
{
    rotation_ = degreesClockwise;
    FrameChange::mark();
}

// Opacity and colour ---------------------------------------------------------

void Node::setOpacity(std::uint8_t o)
{
    opacity_ = o;
    FrameChange::mark();
    onOpacityOrColorChanged();
}

void Node::setColor(Color3B c)
{
    color_ = c;
    FrameChange::mark();
    onOpacityOrColorChanged();
}

std::uint8_t Node::getDisplayedOpacity() const
{
    if (parent_ && parent_->cascadeOpacity_)
        return static_cast<std::uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
    return opacity_;
}

namespace {
Color3B multiply(Color3B a, Color3B b)
{
    return {static_cast<std::uint8_t>(a.r * b.r / 255), static_cast<std::uint8_t>(a.g * b.g / 255),
            static_cast<std::uint8_t>(a.b * b.b / 255)};
}
} // namespace

Color3B Node::getDisplayedColor() const
{
    if (parent_ && parent_->cascadeColor_)
        return multiply(color_, parent_->getDisplayedColor());
    return color_;
}

// Children -------------------------------------------------------------------

void Node::setLocalZOrder(int z)
{
    z_ = z;
    FrameChange::mark();
    arrival_ = nextArrival();
    if (parent_)
        parent_->childrenDirty_ = true;
}

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(Node* child, int z)
{
    if (!child || child == this) {
        logWarn("node", "addChild: %s child ignored", child ? "self as" : "null");
        return;
    }
    if (child->parent_) {
        logWarn("node", "addChild: the child already has a parent");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = nextArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    FrameChange::mark();
    if (running_ && !child->running_)
        child->onEnter();
}

void Node::addChild(Node* child, int z, int tag)
{
    if (child)
        child->tag_ = tag;
    addChild(child, z);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child)
        return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    // Out of the list first: code run by onExit may remove it again or change siblings.
    children_.erase(it);
    FrameChange::mark();
    if (child->running_)
        child->onExit();
    if (cleanup)
        child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* c = getChildByTag(tag))
        removeChild(c, cleanup);
}

void Node::removeChildrenByTag(int tag, bool cleanup)
{
    // Those tagged now, held: code run by onExit may remove, add or retag children.
    std::vector<RefPtr<Node>> tagged;
    for (Node* c : children_)
        if (c->tag_ == tag)
            tagged.emplace_back(c);
    for (const RefPtr<Node>& c : tagged)
        if (c->parent_ == this && c->tag_ == tag)
            removeChild(c, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* c : children_)
        if (c->tag_ == tag)
            return c;
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren()
{
    std::vector<RefPtr<Node>> all(children_.begin(), children_.end());
    for (auto& c : all)
        removeChild(c, true);
}

const std::vector<Node*>& Node::getChildren() const
{
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const
{
    if (!childrenDirty_)
        return;
    // Arrival numbers are unique, so the order is total and a plain sort (which, unlike a
    // stable one, needs no buffer) gives the same result.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->z_ != b->z_)
            return a->z_ < b->z_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

Scene* Node::getScene() const
{
    const Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// Transforms -----------------------------------------------------------------

Affine Node::nodeToParentTransform() const
{
    // translate(position) * rotate(clockwise) * scale * translate(-anchor in points)
    float rad = -rotation_ * kPi / 180.0f;
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    Affine m;
    m.a = cs * scaleX_;
    m.b = sn * scaleX_;
    m.c = -sn * scaleY_;
    m.d = cs * scaleY_;
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    return m;
}

Affine Node::nodeToWorldTransform() const
{
    Affine m = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        m = p->nodeToParentTransform() * m;
    return m;
}

Rect Node::getBoundingBox() const
{
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverted().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// Life in the running scene ---------------------------------------------------

void Node::onEnter()
{
    running_ = true;
    std::vector<RefPtr<Node>> all(children_.begin(), children_.end());
    for (auto& c : all)
        if (c->parent_ == this && !c->running_)
            c->onEnter();
}

void Node::onExit()
{
    running_ = false;
    std::vector<RefPtr<Node>> all(children_.begin(), children_.end());
    for (auto& c : all)
        if (c->parent_ == this && c->running_)
            c->onExit();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> all(children_.begin(), children_.end());
    for (auto& c : all)
        c->cleanup();
}

// Drawing --------------------------------------------------------------------

void Node::visit(DrawList& out, const Affine& parentWorld, std::uint8_t parentOpacity, Color3B parentColor)
{
    if (!visible_)
        return;
    Affine world = parentWorld * nodeToParentTransform();
    // The caller passes its displayed values when it cascades, else opaque white.
    auto opacity = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    Color3B color = multiply(color_, parentColor);
    std::uint8_t passOpacity = cascadeOpacity_ ? opacity : 255;
    Color3B passColor = cascadeColor_ ? color : Color3B::WHITE;

    sortChildrenIfNeeded();
    // Held references: drawing code may add or remove children (they show next frame).
    // One stack shared by the whole visit, each level above the one below it, so a
    // frame allocates nothing once it has grown; entries are reached by index because
    // deeper levels may make it grow.
    static std::vector<RefPtr<Node>> held;
    const std::size_t base = held.size();
    held.insert(held.end(), children_.begin(), children_.end());
    const std::size_t end = held.size();
    std::size_t i = base;
    for (; i < end && held[i]->z_ < 0; ++i)
        if (Node* c = held[i].get(); c->parent_ == this)
            c->visit(out, world, passOpacity, passColor);
    draw(out, world, opacity, color);
    for (; i < end; ++i)
        if (Node* c = held[i].get(); c->parent_ == this)
            c->visit(out, world, passOpacity, passColor);
    held.resize(base);
}

void Node::draw(DrawList&, const Affine&, std::uint8_t, Color3B) {}

} // namespace eng
