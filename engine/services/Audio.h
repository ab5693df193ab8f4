#pragma once
// Sound effects and background music through the device a backend installs.
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace eng {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Plays an effect file (full path) once: no loop, pitch 1.0, pan 0.0, gain 1.0.
    virtual void playEffect(const std::string& fullPath) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void shutdown() = 0;
};

class Audio {
public:
    static Audio* getInstance();
    void setDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice* device() const { return device_.get(); }
    // An asset name; a missing file plays nothing. Returns whether it was played.
    bool playEffect(const std::string& file);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void end();
    // Called with the asset name of each effect actually played (the driver's `sound` events).
    void setPlayedObserver(std::function<void(const std::string&)> fn);

private:
    std::unique_ptr<AudioDevice> device_;
    std::function<void(const std::string&)> observer_;
    std::set<std::string> missingLogged_; // each missing effect is logged once
};

} // namespace eng
