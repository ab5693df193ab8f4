#pragma once
// The scene-graph node: geometry, children in drawing order, opacity and colour
// cascade, tags and user data, and the node's own timers and actions.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameChange.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Action;
class DrawList;
class NodeRecordWriter;
class Scene;

using TimerCallback = std::function<void(float dt)>;

class Node : public Ref {
public:
    static RefPtr<Node> create();
    ~Node() override;
    virtual bool init();

    // Name written as "type" in node records; game classes override with their class name.
    virtual const char* typeName() const { return "Node"; }
    // Adds the type-specific keys ("file", "text", ...) of a node record.
    virtual void describe(NodeRecordWriter& out) const;

    // Geometry
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }
    void setVisible(bool v)
    {
        visible_ = v;
        FrameChange::mark();
    }
    bool isVisible() const { return visible_; }

    // Opacity and colour. Displayed values multiply the parent's displayed values
    // when the parent cascades (menus, menu items and layers do by default).
    virtual void setOpacity(std::uint8_t o);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B c);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool on)
    {
        cascadeOpacity_ = on;
        FrameChange::mark();
    }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on)
    {
        cascadeColor_ = on;
        FrameChange::mark();
    }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Drawing order: local z, then order of arrival. Setting z (even unchanged) gives a
    // new arrival number, so the node goes in front of its equal-z siblings.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; } // -1 when never set
    void setUserData(int v) { userData_ = v; }
    int getUserData() const { return userData_; } // 0 at creation

    // Children
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);    // the first child with the tag
    void removeChildrenByTag(int tag, bool cleanup = true); // every child with the tag
    Node* getChildByTag(int tag) const;
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    // Children in drawing order.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    Scene* getScene() const; // the scene at the root of this node's tree, if any

    // Transforms
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Rect getBoundingBox() const; // in the parent's space
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // Life in the running scene
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops the node's actions and timers (also done on removal with cleanup).
    virtual void cleanup();

    // Actions: run while the node is running; kept (paused) while it is not.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // Timers (keyed by name, one per key per node): tick only while running.
    void scheduleUpdate(); // calls update(dt) every frame
    void unscheduleUpdate();
    virtual void update(float dt);
    // interval 0 = every frame; repeat r = r + 1 calls (kRepeatForever for ever); delay
    // replaces the first interval when >= 0.
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(TimerCallback cb, const std::string& key, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = -1);
    void scheduleOnce(TimerCallback cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Appends this node and its subtree to the draw list (visible nodes only).
    virtual void visit(DrawList& out, const Affine& parentWorld, std::uint8_t parentOpacity, Color3B parentColor);
    // Draws this node's own content; world maps content space to the design area.
    virtual void draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color);

protected:
    Node();
    void sortChildrenIfNeeded() const;
    virtual void onOpacityOrColorChanged() {}

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    int z_ = 0;
    unsigned arrival_ = 0;
    int tag_ = -1;
    int userData_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_; // each retained
    mutable bool childrenDirty_ = false;
};

} // namespace eng
