/*
 * Records requested effects, dropping the oldest once full while the count keeps growing.
 */
#include "platform/headless/RecordingAudio.h"

namespace headless {

void RecordingAudio::playEffect(const std::string& fullPath)
{
    if (recent_.size() == kRecentEffects)
        recent_.pop_front();
    recent_.push_back(fullPath);
    ++count_;
}

} // namespace headless
