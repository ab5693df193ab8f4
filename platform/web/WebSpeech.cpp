#include "platform/web/WebSpeech.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/services/Announcer.h"

namespace {

// A new element a line: a polite region speaks what is added, so a line said twice in a row
// ("That can not be moved.") is spoken twice. A page without the region gets one.
EM_JS(void, varnel_web_say, (const char* text, const char* language), {
    let region = document.getElementById('say');
    if (!region) {
        region = document.createElement('div');
        region.id = 'say';
        region.setAttribute('aria-live', 'polite');
        region.className = 'spoken';
        document.body.appendChild(region);
    }
    const line = document.createElement('div');
    line.textContent = UTF8ToString(text);
    const lang = UTF8ToString(language);
    if (lang)
        line.lang = lang;
    region.appendChild(line);
    while (region.childNodes.length > 8)
        region.removeChild(region.firstChild);
});

} // namespace

namespace web {

void speakIntoLiveRegion()
{
    eng::Announcer::getInstance()->setSink(
        [](const std::string& text, const std::string& language) { varnel_web_say(text.c_str(), language.c_str()); });
}

void stopSpeaking() { eng::Announcer::getInstance()->setSink(nullptr); }

} // namespace web
