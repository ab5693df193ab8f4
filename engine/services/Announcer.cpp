/*
 * Passes each non-empty line to the observer, then to the sink or, without one, the debug log.
 */
#include "engine/services/Announcer.h"

#include "engine/core/Log.h"

namespace eng {

Announcer* Announcer::getInstance()
{
    static Announcer instance;
    return &instance;
}

void Announcer::say(const std::string& text, const std::string& language)
{
    if (text.empty())
        return;
    // Stored before the callbacks, so last() already returns this line inside them.
    last_ = text;
    if (observer_)
        observer_(text);
    if (sink_)
        sink_(text, language);
    else
        logDebug("say", "%s", text.c_str());
}

void Announcer::setSink(Sink fn) { sink_ = std::move(fn); }

void Announcer::setObserver(Listener fn) { observer_ = std::move(fn); }

} // namespace eng
