#include "platform/headless/HeadlessPlatform.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/services/Audio.h"
#include "platform/headless/RecordingAudio.h"

namespace headless {

using eng::Director;

HeadlessPlatform::HeadlessPlatform(eng::Size frame) : frame_(frame) {}

HeadlessPlatform::~HeadlessPlatform() { endApplication(); }

void HeadlessPlatform::install()
{
    Director::getInstance()->setFrameSize(frame_);
    eng::Audio::getInstance()->setDevice(std::make_unique<eng::RecordingAudio>());
}

bool HeadlessPlatform::start(eng::Application* app)
{
    app_.reset(app);
    if (!app_)
        return false;
    app_->initSurfaceAttributes();
    if (!app_->applicationDidFinishLaunching()) {
        eng::logError("headless", "the application failed to start");
        endApplication();
        return false;
    }
    return true;
}

bool HeadlessPlatform::step()
{
    if (!app_)
        return false;
    auto* director = Director::getInstance();
    double interval = director->getAnimationInterval();
    director->stepFrame(float(interval));
    virtualTime_ += interval;
    if (director->isEndRequested()) {
        endApplication();
        return false;
    }
    return true;
}

int HeadlessPlatform::stepFrames(long n)
{
    int run = 0;
    for (long i = 0; i < n; ++i) {
        if (!app_)
            break;
        ++run;
        if (!step())
            break;
    }
    return run;
}

long HeadlessPlatform::framesFor(double seconds)
{
    double interval = Director::getInstance()->getAnimationInterval();
    if (!(interval > 0) || !(seconds > 0))
        return 0;
    return std::lround(seconds / interval);
}

void HeadlessPlatform::touch(eng::TouchPhase phase, eng::Vec2 where)
{
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Touch;
    e.phase = phase;
    e.location = where;
    Director::getInstance()->queueInput(e);
}

void HeadlessPlatform::key(eng::KeyCode code, bool pressed)
{
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Key;
    e.key = code;
    e.pressed = pressed;
    Director::getInstance()->queueInput(e);
}

void HeadlessPlatform::background()
{
    if (app_)
        app_->applicationDidEnterBackground();
}

void HeadlessPlatform::foreground()
{
    if (app_)
        app_->applicationWillEnterForeground();
}

void HeadlessPlatform::resize(int width, int height)
{
    if (app_)
        app_->applicationScreenSizeChanged(width, height);
}

eng::Size HeadlessPlatform::frameSize() const { return Director::getInstance()->getFrameSize(); }

bool HeadlessPlatform::screenshot(const std::string& pngPath) const
{
    return eng::writeScreenshot(pngPath.c_str(), frameSize());
}

void HeadlessPlatform::endApplication()
{
    if (!app_)
        return;
    if (onEnded)
        onEnded();
    // The destructor runs the game's shutdown steps; reset() first so that nothing of the
    // application is still reachable through the pointer while it runs.
    std::unique_ptr<eng::Application> app = std::move(app_);
    app.reset();
}

} // namespace headless
