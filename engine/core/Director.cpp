#include "engine/core/Director.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/FrameChange.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawGeometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace eng {

InputEvent InputEvent::ofTouch(TouchPhase phase, Vec2 where)
{
    InputEvent e;
    e.kind = Kind::Touch;
    e.phase = phase;
    e.location = where;
    return e;
}

InputEvent InputEvent::ofKey(KeyCode key, bool pressed)
{
    InputEvent e;
    e.kind = Kind::Key;
    e.key = key;
    e.pressed = pressed;
    return e;
}

InputEvent InputEvent::ofWheel(Vec2 where, float steps)
{
    InputEvent e;
    e.kind = Kind::Wheel;
    e.location = where;
    e.wheelSteps = steps;
    return e;
}

Director* Director::getInstance()
{
    // Never destroyed: nodes held by other statics may still reach it during exit.
    static Director* instance = [] {
        auto* director = new Director();
        TextureCache::setEngineThreadPost(
            [director](std::function<void()> work) { director->getScheduler()->postToEngineThread(std::move(work)); });
        return director;
    }();
    return instance;
}

void Director::reset()
{
    Director* d = getInstance();
    RefPtr<Scene> running = std::move(d->running_);
    RefPtr<Scene> pending = std::move(d->pending_);
    d->running_ = nullptr;
    d->pending_ = nullptr;
    if (running) {
        if (running->isRunning())
            running->onExit();
        running->cleanup();
    }
    d->dispatcher_.resetTouch();
    d->dispatcher_.removeAllListeners();
    d->scheduler_.clear();
    d->actions_.clear();
    d->input_.clear();
    d->totalTime_ = 0;
    d->frames_ = 0;
    d->animating_ = true;
    d->endRequested_ = false;
    d->hasView_ = false;
    d->viewName_.clear();
    d->viewTitle_.clear();
    d->onViewTitleChanged = nullptr;
    d->frame_ = d->defaultView_;
    d->design_ = d->defaultView_;
    d->policy_ = DesignPolicy::None;
    d->contentScale_ = 1;
    d->displayStats_ = false;
    d->interval_ = 1.0 / 60;
    d->onSceneStarted = nullptr;
    running = nullptr; // released last, after the director no longer refers to it
    pending = nullptr;
    FrameChange::mark();
}

void Director::setDefaultViewSize(Size size)
{
    if (size.width <= 0 || size.height <= 0) {
        logWarn("director", "default view size %gx%g ignored", size.width, size.height);
        return;
    }
    defaultView_ = size;
    if (!hasView_) {
        frame_ = size;
        design_ = size;
    }
}

void Director::createView(const std::string& name, Size frame)
{
    hasView_ = true;
    viewName_ = name;
    setFrameSize(frame);
}

void Director::setViewTitle(const std::string& title)
{
    if (title == viewTitle())
        return;
    viewTitle_ = title;
    if (onViewTitleChanged)
        onViewTitleChanged(viewTitle());
}

void Director::setFrameSize(Size frame)
{
    if (frame.width <= 0 || frame.height <= 0) {
        logWarn("director", "frame size %gx%g ignored", frame.width, frame.height);
        return;
    }
    frame_ = frame;
    FrameChange::mark();
}

void Director::setDesignSize(float w, float h, DesignPolicy policy)
{
    if (w <= 0 || h <= 0) {
        logWarn("director", "design size %gx%g ignored", w, h);
        return;
    }
    design_ = Size(w, h);
    policy_ = policy;
    FrameChange::mark();
}

Vec2 Director::frameToDesign(Vec2 pixel) const
{
    if (policy_ == DesignPolicy::None && frame_ == design_)
        return {pixel.x, frame_.height - pixel.y};
    // Through the very mapping the renderers draw with: a frame of the design's proportions
    // stretched, any other letterboxed (a touch on a bar lands outside the design area).
    const FrameMapping mapping =
        FrameMapping::fitted(design_, int(std::lround(frame_.width)), int(std::lround(frame_.height)));
    return mapping.toDesign(pixel);
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        logWarn("director", "runWithScene: null scene ignored");
        return;
    }
    if (running_)
        logDebug("director", "runWithScene while a scene runs: replacing it");
    pending_ = scene;
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        logWarn("director", "replaceScene: null scene ignored");
        return;
    }
    pending_ = scene;
}

void Director::applyPendingScene()
{
    if (!pending_)
        return;
    RefPtr<Scene> next = std::move(pending_);
    pending_ = nullptr;
    RefPtr<Scene> old = running_;
    if (old == next)
        return;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_ = next;
    FrameChange::mark();
    if (!next->isRunning())
        next->onEnter();
    if (onSceneStarted)
        onSceneStarted(next);
    // `old` goes here; nodes that were only held by the scene are destroyed now.
}

void Director::stepFrame(float dt)
{
    // (a) input queued before this frame; input queued by handlers waits a frame.
    // (An empty deque still allocates, so a frame without input makes none.)
    if (!input_.empty()) {
        FrameChange::mark(); // what input changes shows at once, whatever it is
        std::deque<InputEvent> now;
        now.swap(input_);
        for (const InputEvent& e : now) {
            switch (e.kind) {
            case InputEvent::Kind::Touch:
                dispatcher_.dispatchTouch(e.phase, e.location);
                break;
            case InputEvent::Kind::Key:
                dispatcher_.dispatchKey(e.key, e.pressed);
                break;
            case InputEvent::Kind::Wheel:
                dispatcher_.dispatchWheel(e.location, e.wheelSteps);
                break;
            }
        }
    }
    // (b) functions posted from other threads
    scheduler_.runPosted();
    if (!animating_)
        return;
    // (c) timers, then actions
    scheduler_.tick(dt);
    actions_.tick(dt);
    // (d) scene change
    applyPendingScene();
    totalTime_ += dt;
    ++frames_;
    clockAdvance(dt);
}

void Director::buildDrawList(DrawList& out)
{
    out.clear();
    if (running_)
        running_->visit(out, Affine::identity(), 255, Color3B::WHITE);
}

} // namespace eng
