/*
 * Holds the part of a run that backends share: open installs the services and takes the
 * application, launchApplication starts it, and endApplication takes it down. A non-null app_ is
 * what marks a running application, so ending twice is harmless. Input is only queued on the
 * director here, while lifecycle calls act at once.
 */
#include "engine/platform/Platform.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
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

// A backend's own members are already destroyed when this runs, so it only catches an application
// the backend has not ended itself.
Platform::~Platform() { endApplication(); }

bool Platform::open(const AppIdentity& app, Application* application)
{
    // Owned from the first line, so each early return below deletes the application.
    std::unique_ptr<Application> owned(application);
    if (!owned) {
        logError("platform", "no application to run");
        return false;
    }
    // Before the surface is made: a window applies them when it is created.
    owned->initSurfaceAttributes();
    applyIdentity(app);
    // Services are installed only once the surface is open; a failed open leaves the earlier ones
    // in place.
    if (!openSurface(app))
        return false;
    Audio::getInstance()->setDevice(makeAudioDevice());
    HttpClient::getInstance()->setTransport(makeHttpTransport());
    TextureCache::getInstance()->setPictureDecoder(makePictureDecoder());
    FontManager::getInstance()->setTextEngine(makeTextEngine(app));
    app_ = std::move(owned);
    return true;
}

bool Platform::launchApplication()
{
    if (!app_)
        return false;
    if (app_->applicationDidFinishLaunching())
        return true;
    endApplication();
    return false;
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

void Platform::applicationToBackground()
{
    if (app_)
        app_->applicationDidEnterBackground();
    Files::getInstance()->flushWrites();
}

void Platform::afterFrame() { Files::getInstance()->flushIfDue(); }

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
