#pragma once
#include "engine/core/Events.h"
#include "engine/core/Node.h"

namespace eng {

// A vertical scroll view: a view rectangle clipping an inner container that the touch drags,
// with bounce back at the ends. Its touch listener (scene-graph priority, not swallowing)
// claims touches that begin inside the view and no one in front swallowed: menus inside the
// container are in front of it, so their items keep their taps. A drag starts after the
// touch has moved more than a few units. The mouse wheel over the view scrolls it by
// kWheelStep a notch, within the limits (no bounce), and goes no further. Scrolled content
// goes into getInnerContainer(). Menu items in it take touches only inside the view
// rectangle (outside they are clipped).
class ScrollView : public Node {
public:
    static RefPtr<ScrollView> create(Size viewSize);
    bool initWithViewSize(Size viewSize);
    const char* typeName() const override { return "ScrollView"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void setViewSize(Size s) { setContentSize(s); }
    Size getViewSize() const { return getContentSize(); }
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    // Position of the inner container's origin in the view: y = view height - container
    // height shows the container's top (the start), y = 0 its bottom. Not clamped.
    void setContentOffset(Vec2 o);
    Vec2 getContentOffset() const;
    void scrollToTop();
    void draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color) override;
    // Draws the children clipped to the view rectangle.
    void visit(DrawList& out, const Affine& parentWorld, std::uint8_t parentOpacity, Color3B parentColor) override;
    bool isDragging() const { return dragging_; }
    // The range of the container's y: [view height - container height, 0].
    float minOffsetY() const;
    float maxOffsetY() const { return 0; }
    // Units the content moves for one wheel notch.
    static constexpr float kWheelStep = 48;

protected:
    Node* inner_ = nullptr;
    bool touching_ = false;
    float moved_ = 0;
    bool bounce_ = true;
    bool dragging_ = false;
    float velocity_ = 0;
    RefPtr<TouchListener> listener_;
    RefPtr<WheelListener> wheelListener_;
    ListenerHandle registration_, wheelRegistration_; // while on stage

private:
    bool containsWorldPoint(Vec2 world) const;
    bool onWheel(Vec2 location, float steps);
};

} // namespace eng
