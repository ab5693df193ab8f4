#pragma once
// The director runs scenes frame by frame. Order inside one frame:
// (a) queued input is dispatched, (b) posted functions run, (c) timers, then actions,
// (d) a requested scene change takes effect, (e) drawing.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/ActionManager.h"
#include "engine/core/Events.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace eng {

class Scene;
class DrawList;

enum class DesignPolicy { None, Stretch /* stretch x and y independently */ };

struct InputEvent {
    enum class Kind { Touch, Key, Wheel } kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    Vec2 location; // design units (touches, and the pointer of a wheel turn)
    KeyCode key = KeyCode::Other;
    bool pressed = false;
    float wheelSteps = 0; // see WheelListener

    static InputEvent ofTouch(TouchPhase phase, Vec2 where);
    static InputEvent ofKey(KeyCode key, bool pressed);
    static InputEvent ofWheel(Vec2 where, float steps);
};

class Director {
public:
    static Director* getInstance();
    // Tears down the running scene and all state (tests use it between cases).
    static void reset();

    // The view: frame size in pixels and the design area stretched over it, or letterboxed
    // when the frame's proportions differ from the design's.
    // Frame and design size of a director without a view, and again after reset(): the
    // application's design size as the platform gives it at start.
    void setDefaultViewSize(Size size);
    Size getDefaultViewSize() const { return defaultView_; }
    bool hasView() const { return hasView_; }
    void createView(const std::string& name, Size frame);
    const std::string& viewName() const { return viewName_; }
    // The window's title while the game runs (the view's name until set); a desktop window
    // follows it through onViewTitleChanged.
    void setViewTitle(const std::string& title);
    const std::string& viewTitle() const { return viewTitle_.empty() ? viewName_ : viewTitle_; }
    std::function<void(const std::string&)> onViewTitleChanged;
    void setFrameSize(Size frame);
    Size getFrameSize() const { return frame_; }
    void setDesignSize(float w, float h, DesignPolicy policy);
    DesignPolicy getDesignPolicy() const { return policy_; }
    Size getDesignSize() const { return design_; }
    Size getWinSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Frame pixel -> design unit (y down in pixels, y up in design units): stretched over a
    // frame of the design's own proportions, letterboxed in any other (engine/render/DrawGeometry).
    Vec2 frameToDesign(Vec2 pixel) const;
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    void setDisplayStats(bool on) { displayStats_ = on; }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    // The scene that takes over at step (d) of the next frame, if any.
    Scene* getPendingScene() const { return pending_.get(); }
    // Ends the application after the current frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    Scheduler* getScheduler() { return &scheduler_; }
    InputDispatcher* getInputDispatcher() { return &dispatcher_; }
    ActionManager* getActionManager() { return &actions_; }

    // Platform side
    void queueInput(const InputEvent& e) { input_.push_back(e); }
    std::size_t queuedInputCount() const { return input_.size(); }
    // One frame of (a)..(d). While the animation is stopped only (a) and (b) run: no
    // timers, actions, scene change, time or frame count advance.
    void stepFrame(float dt);
    // (e): the running scene's draw list.
    void buildDrawList(DrawList& out);
    double totalTime() const { return totalTime_; }
    unsigned long frameCount() const { return frames_; }
    // Called when a scene starts running (the driver writes a `scene` event).
    std::function<void(Scene*)> onSceneStarted;

private:
    Director() = default;
    void applyPendingScene();

    // Until the application's design size is given: a plain landscape view.
    static constexpr Size kFallbackViewSize{640, 480};

    bool hasView_ = false;
    std::string viewName_;
    std::string viewTitle_;
    Size defaultView_ = kFallbackViewSize;
    Size frame_ = kFallbackViewSize;
    Size design_ = kFallbackViewSize;
    DesignPolicy policy_ = DesignPolicy::None;
    float contentScale_ = 1;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60;
    bool animating_ = true;
    bool endRequested_ = false;
    RefPtr<Scene> running_, pending_;
    Scheduler scheduler_;
    InputDispatcher dispatcher_;
    ActionManager actions_;
    std::deque<InputEvent> input_;
    double totalTime_ = 0;
    unsigned long frames_ = 0;
};

} // namespace eng
