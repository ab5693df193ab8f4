#pragma once
// The headless audio device: plays nothing, remembers every effect it was asked to play.
#include <string>
#include <vector>

#include "engine/services/Audio.h"

namespace headless {

class RecordingAudio : public eng::AudioDevice {
public:
    void playEffect(const std::string& fullPath) override { played_.push_back(fullPath); }
    void pauseMusic() override { musicPaused_ = true; }
    void resumeMusic() override { musicPaused_ = false; }
    void shutdown() override { shutDown_ = true; }

    const std::vector<std::string>& played() const { return played_; }
    void clear() { played_.clear(); }
    bool musicPaused() const { return musicPaused_; }
    bool isShutDown() const { return shutDown_; }

private:
    std::vector<std::string> played_;
    bool musicPaused_ = false;
    bool shutDown_ = false;
};

} // namespace headless
