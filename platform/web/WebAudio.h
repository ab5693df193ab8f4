#pragma once
// Effects through Web Audio: each file decoded once by the browser, then played from its
// buffer. Browsers start sound only after the person's first tap or key; effects before it are
// not heard. A silent device (a script's run on virtual time, as headless) plays nothing.
#include "engine/services/Audio.h"

namespace web {

class WebAudio : public eng::AudioDevice {
public:
    explicit WebAudio(bool audible);
    ~WebAudio() override;
    void playEffect(const std::string& fullPath) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void shutdown() override;

private:
    bool audible_;
    bool shutDown_ = false;
};

} // namespace web
