/*
 * Forwards effects and music control to the page's audio functions, and only while the device is
 * audible and not yet shut down.
 */
#include "platform/web/WebAudio.h"

#include "platform/web/Browser.h"

namespace web {

WebAudio::WebAudio(bool audible) : audible_(audible)
{
    if (audible_)
        varnel_web_audio_listen();
}

WebAudio::~WebAudio() { shutdown(); }

void WebAudio::playEffect(const std::string& fullPath)
{
    if (audible_ && !shutDown_)
        varnel_web_audio_play(fullPath.c_str());
}

void WebAudio::pauseMusic()
{
    if (audible_ && !shutDown_)
        varnel_web_audio_pause();
}

void WebAudio::resumeMusic()
{
    if (audible_ && !shutDown_)
        varnel_web_audio_resume();
}

void WebAudio::shutdown()
{
    if (shutDown_)
        return;
    // Set before the page is told and never cleared, so the destructor's call after an explicit
    // shutdown() returns early.
    shutDown_ = true;
    if (audible_)
        varnel_web_audio_shutdown();
}

} // namespace web
