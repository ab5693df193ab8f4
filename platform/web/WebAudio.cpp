#include "platform/web/WebAudio.h"

#include "platform/web/Browser.h"

namespace web {

WebAudio::~WebAudio() { shutdown(); }

void WebAudio::playEffect(const std::string& fullPath)
{
    if (!shutDown_)
        varnel_web_audio_play(fullPath.c_str());
}

void WebAudio::pauseMusic()
{
    if (!shutDown_)
        varnel_web_audio_pause();
}

void WebAudio::resumeMusic()
{
    if (!shutDown_)
        varnel_web_audio_resume();
}

void WebAudio::shutdown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    varnel_web_audio_shutdown();
}

} // namespace web
