#pragma once
// The headless audio device: plays nothing, remembers the effects it was asked to play. A long
// run plays thousands of games, so it keeps only the most recent effects and a count of all;
// the event stream's `sound` events are written elsewhere and stay complete.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/services/Audio.h"

namespace headless {

class RecordingAudio : public eng::AudioDevice {
public:
    // Effects remembered: more than any one move or deal plays.
    static constexpr std::size_t kRecentEffects = 256;

    void playEffect(const std::string& fullPath) override;
    void pauseMusic() override { musicPaused_ = true; }
    void resumeMusic() override { musicPaused_ = false; }
    void shutdown() override { shutDown_ = true; }

    // The last kRecentEffects effects played (full paths), oldest first.
    std::vector<std::string> played() const { return {recent_.begin(), recent_.end()}; }
    // Every effect played since the start or the last clear().
    std::size_t playedCount() const { return count_; }
    void clear()
    {
        recent_.clear();
        count_ = 0;
    }
    bool musicPaused() const { return musicPaused_; }
    bool isShutDown() const { return shutDown_; }

private:
    std::deque<std::string> recent_;
    std::size_t count_ = 0;
    bool musicPaused_ = false;
    bool shutDown_ = false;
};

} // namespace headless
