/*
 * Runs the engine without a window by filling in the platform's hooks with sizes, native services
 * and an audio recorder. Frames advance when stepFrames() is called, and nothing is presented.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/core/Director.h"
#include "engine/platform/AppIdentity.h"
#include "engine/services/Audio.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/native/NativeServices.h"
#include "platform/sdl/render/Screenshot.h"

namespace headless {

using eng::Director;

HeadlessPlatform::HeadlessPlatform(std::optional<eng::Size> frame)
    : eng::Platform(eng::FrameTime::Virtual), frame_(frame)
{}

// Done here and not left to the base class, whose destructor could no longer reach this class's
// overrides.
HeadlessPlatform::~HeadlessPlatform() { endApplication(); }

bool HeadlessPlatform::openSurface(const eng::AppIdentity& app)
{
    // Nothing to open: the frame is a size, drawn only for screenshots.
    Director::getInstance()->setFrameSize(frame_ ? *frame_ : app.designSize);
    return true;
}

eng::PlatformServices HeadlessPlatform::makeServices(const eng::AppIdentity& app)
{
    eng::PlatformServices s = native::nativeServices(app);
    // The native set leaves audio empty for the backend to fill.
    s.audio = std::make_unique<headless::RecordingAudio>();
    return s;
}

int HeadlessPlatform::stepFrames(long n)
{
    int run = 0;
    for (long i = 0; i < n && isRunning(); ++i) {
        // Counted before the step, so the frame that ends the application is included: if the
        // third of 10 steps returns false, the result is 3.
        ++run;
        if (!step())
            break;
    }
    return run;
}

void HeadlessPlatform::resizeFrame(int width, int height) { frameResized(width, height); }

void HeadlessPlatform::drawFrame(const eng::DrawList&, eng::Size) {}

bool HeadlessPlatform::screenshot(const std::string& pngPath)
{
    return sdl::writeSceneScreenshot(frameSize(), pngPath);
}

void installServices(const eng::AppIdentity& app) { native::installNativeServices(app); }

} // namespace headless
