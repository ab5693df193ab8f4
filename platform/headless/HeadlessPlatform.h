#pragma once
// The headless platform: no window, a virtual clock and injected input; pictures and fonts
// are still loaded for their sizes, and screenshots are drawn off screen. The test backend,
// and the plainest implementation of the platform template (engine/platform/Platform.h).
//
// Time: every frame advances exactly the animation interval. While the application has
// stopped the animation (in the background) frames still pass and the platform's virtual
// time advances, but the director runs nothing except input.
#include <optional>

#include "engine/platform/Platform.h"

namespace headless {

class HeadlessPlatform : public eng::Platform {
public:
    // The frame size; none = the identity's design size.
    explicit HeadlessPlatform(std::optional<eng::Size> frame = std::nullopt);
    ~HeadlessPlatform() override; // ends a still running application

    bool openSurface(const eng::AppIdentity& app) override;
    std::unique_ptr<eng::AudioDevice> makeAudioDevice() override;                          // the recording device
    std::unique_ptr<eng::HttpTransport> makeHttpTransport() override;                      // libcurl
    std::unique_ptr<eng::PictureDecoder> makePictureDecoder() override;                    // SDL_image
    std::unique_ptr<eng::TextEngine> makeTextEngine(const eng::AppIdentity& app) override; // SDL_ttf
    bool start() override;
    bool step() override; // dt = the animation interval; nothing is drawn (no screen)
    double clock() const override { return virtualTime_; }
    void enterBackground() override;
    void enterForeground() override;
    void resizeFrame(int width, int height) override;                         // the application's call only
    void drawFrame(const eng::DrawList& list, eng::Size designSize) override; // nothing to show
    bool screenshot(const std::string& pngPath) override;

    // Up to n frames; stops early when the application ends. Returns the frames run.
    int stepFrames(long n);

private:
    std::optional<eng::Size> frame_;
    double virtualTime_ = 0;
};

// For programs that use the engine without running an application (tests, benchmarks): the
// identity, and the HTTP transport, picture decoder and text engine a headless platform installs.
void installServices(const eng::AppIdentity& app);

} // namespace headless
