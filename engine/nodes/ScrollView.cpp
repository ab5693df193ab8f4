/*
 * Scrolls an inner container up and down inside a clipped view. Touch drags, the wheel and the
 * spring back in update all work on one value, the container's y, and share the limits from
 * minOffsetY and maxOffsetY. A drag may carry y past a limit; once the touch is over, update
 * brings it back. The listeners are built once at init but registered only between onEnter and
 * onExit.
 */
#include "engine/nodes/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/render/DrawList.h"

namespace eng {

namespace {

constexpr float kDragThreshold = 6; // units a touch moves before it drags
constexpr float kOverscrollResistance = 0.5f;
constexpr float kBounceRate = 12; // per second; exponential approach to the limit

// A hidden ancestor hides the view while the view's own flag stays true, so the whole chain is
// checked.
bool visibleWithAncestors(const Node* n)
{
    for (; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

} // namespace

RefPtr<ScrollView> ScrollView::create(Size viewSize)
{
    return adoptInit(new (std::nothrow) ScrollView(), &ScrollView::initWithViewSize, viewSize);
}

bool ScrollView::initWithViewSize(Size viewSize)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0, 0));
    setContentSize(viewSize);
    RefPtr<Node> inner = Node::create();
    if (!inner)
        return false;
    inner->setAnchorPoint(Vec2(0, 0));
    inner->setContentSize(viewSize);
    // The child list keeps the container alive after this function; inner_ is a plain pointer, so
    // the container must stay a child of the view.
    addChild(inner);
    inner_ = inner;

    RefPtr<TouchListener> l = TouchListener::create();
    l->setSwallowsTouches(false);
    l->onTouchBegin = [this](Touch* touch, Event*) {
        if (!containsWorldPoint(touch->getLocation()))
            return false;
        touching_ = true;
        dragging_ = false;
        moved_ = 0;
        velocity_ = 0;
        return true;
    };
    l->onTouchMove = [this](Touch* touch, Event*) {
        // Both points are converted to the view's own space, so the content keeps up with the
        // finger in a scaled view too.
        const float dy =
            convertToNodeSpace(touch->getLocation()).y - convertToNodeSpace(touch->getPreviousLocation()).y;
        // Sums the path, not the distance from the start: 4 units up and 3 down make 7, which
        // passes the threshold of 6. Sideways movement does not count.
        moved_ += std::fabs(dy);
        if (!dragging_ && moved_ > kDragThreshold)
            dragging_ = true;
        if (!dragging_)
            return;
        float y = inner_->getPositionY();
        // Past a limit a step of 10 moves the content by 5 with bounce on; with bounce off it
        // stops at the limit.
        const bool beyond = y + dy < minOffsetY() || y + dy > maxOffsetY();
        if (beyond && !bounce_)
            y = std::clamp(y + dy, minOffsetY(), maxOffsetY());
        else
            y += beyond ? dy * kOverscrollResistance : dy;
        inner_->setPositionY(y);
    };
    auto release = [this](Touch*, Event*) {
        touching_ = false;
        dragging_ = false;
    };
    l->onTouchEnd = release;
    l->onTouchCancel = release;
    listener_ = l;

    RefPtr<WheelListener> wheel = WheelListener::create();
    wheel->onWheel = [this](Vec2 location, float steps, Event*) { return onWheel(location, steps); };
    wheelListener_ = wheel;
    scrollToTop();
    return true;
}

bool ScrollView::containsWorldPoint(Vec2 world) const
{
    if (!visibleWithAncestors(this))
        return false;
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(convertToNodeSpace(world));
}

bool ScrollView::onWheel(Vec2 location, float steps)
{
    if (!containsWorldPoint(location))
        return false;
    // Turning away from the user shows what lies above: the container moves down.
    const float y = inner_->getPositionY() - steps * kWheelStep;
    // In a view 200 high with a container 320 high the lower limit is -120, so one step from -100
    // stops there instead of going to -148.
    inner_->setPositionY(std::clamp(y, minOffsetY(), maxOffsetY()));
    return true;
}

// A view 200 high with a container 500 high gives -300, which lines up their tops. Capping at 0
// keeps the lower limit from rising above the upper one, which std::clamp requires.
float ScrollView::minOffsetY() const { return std::min(0.f, contentSize_.height - inner_->getContentSize().height); }

// Uses the view size of the moment and jumps to the top, so set the view size before this call and
// any wanted offset after it.
void ScrollView::setInnerContainerSize(Size s)
{
    // Never smaller than the view, so the limits are well defined.
    s.width = std::max(s.width, contentSize_.width);
    s.height = std::max(s.height, contentSize_.height);
    inner_->setContentSize(s);
    scrollToTop();
}

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setContentOffset(Vec2 o) { inner_->setPosition(o); }

Vec2 ScrollView::getContentOffset() const { return inner_->getPosition(); }

void ScrollView::scrollToTop() { inner_->setPosition(0, minOffsetY()); }

void ScrollView::onEnter()
{
    Node::onEnter();
    auto* dispatcher = Director::getInstance()->getInputDispatcher();
    // The check keeps a listener that is still registered from being added twice.
    if (listener_ && !listener_->isRegistered())
        registration_ = dispatcher->addScopedNodeListener(listener_, this);
    if (wheelListener_ && !wheelListener_->isRegistered())
        wheelRegistration_ = dispatcher->addScopedNodeListener(wheelListener_, this);
    scheduleUpdate();
}

void ScrollView::onExit()
{
    registration_.reset();
    wheelRegistration_.reset();
    // Cleared by hand in case the view leaves the stage in mid-touch; a touching_ left true would
    // keep update from springing back later.
    touching_ = false;
    dragging_ = false;
    Node::onExit();
}

void ScrollView::update(float dt)
{
    if (touching_ || !bounce_)
        return;
    const float y = inner_->getPositionY();
    const float target = std::clamp(y, minOffsetY(), maxOffsetY());
    if (y == target)
        return;
    // Closes a share of the gap each frame: at a dt of 1/60 that is a fifth, so 50 units past the
    // limit become 40, then 32. The cap at 1 keeps a long frame from overshooting.
    float next = y + (target - y) * std::min(1.f, dt * kBounceRate);
    // The approach alone would only creep closer, so the last half unit is jumped and later
    // updates return early.
    if (std::fabs(target - next) < 0.5f)
        next = target;
    inner_->setPositionY(next);
}

void ScrollView::draw(DrawList&, const Affine&, std::uint8_t, Color3B)
{
    // The view itself has no look; its container's children draw.
}

void ScrollView::visit(DrawList& out, const Affine& parentWorld, std::uint8_t parentOpacity, Color3B parentColor)
{
    if (!visible_)
        return;
    const Affine world = parentWorld * nodeToParentTransform();
    // The transform is worked out here just for the clip; Node::visit gets the parent's values
    // unchanged. The pop must follow the children, or the clip would also cut what is drawn after
    // this view.
    out.pushClip(world.applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height)));
    Node::visit(out, parentWorld, parentOpacity, parentColor);
    out.popClip();
}

} // namespace eng
