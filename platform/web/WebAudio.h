#pragma once
// Effects through Web Audio: each file decoded once by the browser, then played from its
// buffer. Browsers start sound only after the person's first tap or key; until then effects
// play silently.
#include "engine/services/Audio.h"

namespace web {

class WebAudio : public eng::AudioDevice {
public:
    ~WebAudio() override;
    void playEffect(const std::string& fullPath) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void shutdown() override;

private:
    bool shutDown_ = false;
};

} // namespace web
