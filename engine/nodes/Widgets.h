#pragma once
// Progress bar and its action, particle system and scroll view.
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Events.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace eng {

class Sprite;

// A horizontal bar that shows its picture filled from the left up to `percent`.
class ProgressTimer : public Node {
public:
    static RefPtr<ProgressTimer> create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    const char* typeName() const override { return "ProgressTimer"; }
    void describe(NodeRecordWriter& out) const override;
    void draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color) override;
    void setPercentage(float p); // clamped to 0..100
    float getPercentage() const { return percent_; }
    Sprite* getSprite() const { return sprite_.get(); }

protected:
    RefPtr<Sprite> sprite_;
    float percent_ = 0;
};

// Drives a ProgressTimer's percentage from one value to another.
class ProgressFromTo : public FiniteTimeAction {
public:
    static RefPtr<ProgressFromTo> create(float duration, float fromPercent, float toPercent);
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    float from_ = 0, to_ = 100;
};

// Particles from a description file (the engine's own plist format, see engine/README.md).
class ParticleSystem : public Node {
public:
    static RefPtr<ParticleSystem> create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);
    const char* typeName() const override { return "ParticleSystem"; }
    void update(float dt) override;
    void onEnter() override;
    void draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color) override;
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    // Still emitting (the duration has not run out, or it is endless).
    bool isActive() const;
    // Emission over and every particle gone.
    bool isFinished() const { return !emitting_ && particles_.empty(); }
    void stopSystem() { emitting_ = false; }
    void resetSystem();
    std::size_t particleCount() const { return particles_.size(); }

protected:
    struct Particle {
        Vec2 pos, vel;
        float life, age, size0, size1, rot, spin;
        Color4F c0, c1;
    };
    struct Config {
        std::string texture;
        int maxParticles = 50;
        float duration = 0.5f, emissionRate = 100;
        float life = 1, lifeVar = 0, speed = 100, speedVar = 0, angle = 90, angleVar = 360;
        float gravityX = 0, gravityY = 0, startSize = 16, startSizeVar = 0, endSize = 4, endSizeVar = 0;
        float spin = 0, spinVar = 0, posVarX = 0, posVarY = 0;
        Color4F startColor, startColorVar, endColor, endColorVar;
        bool additive = true;
    } config_;
    std::string file_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    float elapsed_ = 0, emitCarry_ = 0;
    bool autoRemove_ = false;
    bool emitting_ = true;
    float rotStart_ = 0, rotStartVar_ = 0;

private:
    void emitOne();
};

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
