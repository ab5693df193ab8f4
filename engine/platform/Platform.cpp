#include "engine/platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FrameChange.h"
#include "engine/core/Log.h"
#include "engine/platform/AppIdentity.h"
#include "engine/render/Font.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextEngine.h"
#include "engine/render/Texture.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/services/Http.h"

namespace eng {

namespace {

constexpr double kLongestStep = 0.1; // a stall (window drag, hidden tab, debugger) is not replayed at once

double secondsNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

PlatformServices::PlatformServices() = default;
PlatformServices::PlatformServices(PlatformServices&&) noexcept = default;
PlatformServices& PlatformServices::operator=(PlatformServices&&) noexcept = default;
PlatformServices::~PlatformServices() = default;

Platform::Platform(FrameTime time) : time_(time) {}

// A backend's own members are already destroyed when this runs, so it only catches an application
// the backend has not ended itself.
Platform::~Platform() { endApplication(); }

bool Platform::open(const AppIdentity& app, Application* application)
{
    std::unique_ptr<Application> owned(application);
    if (!owned) {
        logError("platform", "no application to run");
        return false;
    }
    // Before the surface is made: a window applies them when it is created.
    owned->initSurfaceAttributes();
    applyIdentity(app);
    if (!openSurface(app))
        return false;
    PlatformServices services = makeServices(app);
    Audio::getInstance()->setDevice(std::move(services.audio));
    HttpClient::getInstance()->setTransport(std::move(services.http));
    TextureCache::getInstance()->setPictureDecoder(std::move(services.pictures));
    FontManager::getInstance()->setTextEngine(std::move(services.text));
    app_ = std::move(owned);
    return true;
}

bool Platform::start()
{
    if (!app_)
        return false;
    if (!app_->applicationDidFinishLaunching()) {
        endApplication();
        return false;
    }
    started();
    started_ = secondsNow();
    lastFrame_ = started_;
    return true;
}

double Platform::clock() const
{
    if (time_ == FrameTime::Virtual)
        return virtualTime_;
    return started_ > 0 ? secondsNow() - started_ : 0;
}

bool Platform::waitForFrameTime()
{
    if (background_)
        return waitFor(lastFrame_ + longestRest() - secondsNow(), true);
    double until = frameDue_;
    // The mark of the frame just drawn is taken by then: a frame that changed something (a
    // running action marks every frame) is followed at the frame rate; only after one that
    // changed nothing, with no input or scene waiting, does the loop rest.
    auto* director = Director::getInstance();
    const bool idle = !lastFrameChanged_ && !FrameChange::isMarked() && director->queuedInputCount() == 0 &&
                      !director->getPendingScene();
    if (idle) {
        // The loop rests until input, the next timer or the next flush of the writes, but at
        // most the backend's longest rest (in the background it wakes that often too).
        double rest = longestRest();
        for (const double due :
             {director->getScheduler()->secondsUntilNextPacedTimer(), Files::getInstance()->secondsUntilFlushDue()})
            if (due >= 0)
                rest = std::min(rest, due);
        until = std::max(frameDue_, lastFrame_ + rest);
    }
    return waitFor(until - secondsNow(), idle);
}

bool Platform::step()
{
    if (!isRunning())
        return false;
    auto* director = Director::getInstance();
    const bool virtualTime = time_ == FrameTime::Virtual;
    if (stepped_ && !virtualTime && !waitForFrameTime())
        return true; // the backend rests this turn instead of waiting
    stepped_ = true;
    const double frameStart = virtualTime ? 0 : secondsNow();
    if (!pollInput()) {
        endApplication();
        return false;
    }
    double dt = director->getAnimationInterval();
    if (!virtualTime) {
        dt = std::min(frameStart - lastFrame_, kLongestStep);
        lastFrame_ = frameStart;
    }
    director->stepFrame(float(dt));
    Files::getInstance()->flushIfDue();
    if (virtualTime)
        virtualTime_ += dt;
    // A frame that nothing changed is neither drawn nor presented: the screen keeps showing it.
    lastFrameChanged_ = showsFrames() && !background_ && FrameChange::take();
    if (lastFrameChanged_)
        showFrame();
    if (director->isEndRequested()) {
        endApplication();
        return false;
    }
    frameDue_ = frameStart + director->getAnimationInterval();
    return true;
}

void Platform::showFrame()
{
    if (!isRunning())
        return;
    auto* director = Director::getInstance();
    director->buildDrawList(list_);
    drawFrame(list_, director->getDesignSize());
}

void Platform::endApplication()
{
    if (!app_)
        return;
    if (ended_)
        ended_();
    // The destructor runs the application's shutdown steps; the pointer is cleared first so
    // that nothing reaches the application through it while they run.
    std::unique_ptr<Application> app = std::move(app_);
    app.reset();
    // Flushed after the deletion so that writes made by the shutdown steps are included.
    Files::getInstance()->flushWrites();
}

void Platform::enterBackground()
{
    if (!app_ || (background_ && time_ == FrameTime::Real))
        return;
    background_ = true;
    app_->applicationDidEnterBackground();
    Files::getInstance()->flushWrites();
}

void Platform::enterForeground()
{
    if (!app_ || (!background_ && time_ == FrameTime::Real))
        return;
    background_ = false;
    app_->applicationWillEnterForeground();
    FrameChange::mark(); // the screen shows the frame again
    lastFrame_ = secondsNow();
}

void Platform::systemVisibility(bool hidden)
{
    if (hidden)
        enterBackground();
    else
        enterForeground();
}

void Platform::frameResized(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    if (app_)
        app_->applicationScreenSizeChanged(width, height);
    // The view follows its frame even if the application ignored the change.
    auto* director = Director::getInstance();
    const Size f{float(width), float(height)};
    if (!(director->getFrameSize() == f))
        director->setFrameSize(f);
}

long Platform::framesFor(double seconds)
{
    const double interval = Director::getInstance()->getAnimationInterval();
    // Written as negated comparisons so that NaN also gives 0, as do zero and negative values.
    if (!(interval > 0) || !(seconds > 0))
        return 0;
    // For example, 0.5 seconds at an interval of 0.02 gives 25 frames.
    return std::lround(seconds / interval);
}

void Platform::deliverTouch(TouchPhase phase, Vec2 where)
{
    Director::getInstance()->queueInput(InputEvent::ofTouch(phase, where));
}

void Platform::deliverKey(KeyCode key, bool pressed)
{
    Director::getInstance()->queueInput(InputEvent::ofKey(key, pressed));
}

void Platform::deliverWheel(Vec2 where, float steps)
{
    Director::getInstance()->queueInput(InputEvent::ofWheel(where, steps));
}

Size Platform::frameSize() const { return Director::getInstance()->getFrameSize(); }

} // namespace eng
