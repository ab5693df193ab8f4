#include "platform/headless/HeadlessPlatform.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/platform/AppIdentity.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/services/Http.h"
#include "platform/curl/CurlTransport.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/sdl/render/ImageDecoder.h"
#include "platform/sdl/render/Screenshot.h"
#include "platform/text/FontconfigLocator.h"
#include "platform/text/TtfTextEngine.h"

namespace headless {

using eng::Director;

HeadlessPlatform::HeadlessPlatform(std::optional<eng::Size> frame) : frame_(frame) {}

HeadlessPlatform::~HeadlessPlatform() { endApplication(); }

bool HeadlessPlatform::openSurface(const eng::AppIdentity& app)
{
    // Nothing to open: the frame is a size, drawn only for screenshots.
    Director::getInstance()->setFrameSize(frame_ ? *frame_ : app.designSize);
    return true;
}

std::unique_ptr<eng::AudioDevice> HeadlessPlatform::makeAudioDevice()
{
    return std::make_unique<headless::RecordingAudio>();
}

std::unique_ptr<eng::HttpTransport> HeadlessPlatform::makeHttpTransport()
{
    return std::make_unique<curl::CurlTransport>();
}

std::unique_ptr<eng::PictureDecoder> HeadlessPlatform::makePictureDecoder()
{
    return std::make_unique<sdl::ImageDecoder>();
}

std::unique_ptr<eng::TextEngine> HeadlessPlatform::makeTextEngine(const eng::AppIdentity& app)
{
    return std::make_unique<text::TtfTextEngine>(app.fontFamilies, std::make_unique<text::FontconfigLocator>());
}

bool HeadlessPlatform::start() { return launchApplication(); }

bool HeadlessPlatform::step()
{
    if (!isRunning())
        return false;
    auto* director = Director::getInstance();
    const double interval = director->getAnimationInterval();
    director->stepFrame(float(interval));
    afterFrame();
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
    for (long i = 0; i < n && isRunning(); ++i) {
        ++run;
        if (!step())
            break;
    }
    return run;
}

void HeadlessPlatform::enterBackground() { applicationToBackground(); }

void HeadlessPlatform::enterForeground()
{
    if (application())
        application()->applicationWillEnterForeground();
}

void HeadlessPlatform::resizeFrame(int width, int height)
{
    if (application())
        application()->applicationScreenSizeChanged(width, height);
}

void HeadlessPlatform::drawFrame(const eng::DrawList&, eng::Size) {}

bool HeadlessPlatform::screenshot(const std::string& pngPath)
{
    return sdl::writeSceneScreenshot(frameSize(), pngPath);
}

void installServices(const eng::AppIdentity& app)
{
    eng::applyIdentity(app);
    HeadlessPlatform platform;
    eng::HttpClient::getInstance()->setTransport(platform.makeHttpTransport());
    eng::TextureCache::getInstance()->setPictureDecoder(platform.makePictureDecoder());
    eng::FontManager::getInstance()->setTextEngine(platform.makeTextEngine(app));
}

} // namespace headless
