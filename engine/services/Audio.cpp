/*
 * Forwards sound calls to one installed device and does nothing while there is none. playEffect
 * resolves the asset name to a full path for the device, then reports the original name to the
 * observer.
 */
#include "engine/services/Audio.h"

#include "engine/core/Log.h"
#include "engine/services/Files.h"

namespace eng {

Audio* Audio::getInstance()
{
    static Audio instance;
    return &instance;
}

void Audio::setDevice(std::unique_ptr<AudioDevice> device)
{
    // The old device is shut down before the assignment below destroys it.
    if (device_)
        device_->shutdown();
    device_ = std::move(device);
}

bool Audio::playEffect(const std::string& file)
{
    if (!device_)
        return false;
    std::string path = Files::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        // Only the log line is limited to once a name; the file is looked up again on each call.
        if (missingLogged_.insert(file).second)
            logWarn("audio", "effect %s not found", file.c_str());
        return false;
    }
    device_->playEffect(path);
    if (observer_)
        observer_(file);
    return true;
}

void Audio::pauseBackgroundMusic()
{
    if (device_)
        device_->pauseMusic();
}

void Audio::resumeBackgroundMusic()
{
    if (device_)
        device_->resumeMusic();
}

void Audio::end()
{
    if (device_)
        device_->shutdown();
    device_.reset();
}

void Audio::setPlayedObserver(std::function<void(const std::string&)> fn) { observer_ = std::move(fn); }

} // namespace eng
