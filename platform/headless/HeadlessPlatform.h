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

    void resizeFrame(int width, int height) override;                         // the frame only
    void drawFrame(const eng::DrawList& list, eng::Size designSize) override; // nothing to show
    bool screenshot(const std::string& pngPath) override;

    // Up to n frames; stops early when the application ends. Returns the frames run.
    int stepFrames(long n);

protected:
    bool openSurface(const eng::AppIdentity& app) override;
    eng::PlatformServices makeServices(const eng::AppIdentity& app) override; // native, the recording audio
    bool waitFor(double, bool) override { return true; }                      // virtual time never waits
    bool pollInput() override { return true; }                                // input is injected
    bool showsFrames() const override { return false; }                       // no screen

private:
    std::optional<eng::Size> frame_;
};

// For programs that use the engine without running an application (tests, benchmarks): the
// identity, and the HTTP transport, picture decoder and text engine a headless platform installs.
void installServices(const eng::AppIdentity& app);

} // namespace headless
