#include "platform/web/PageFonts.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include "engine/core/FrameChange.h"
#include "engine/render/Font.h"
#include "platform/web/Browser.h"
#include "platform/web/WebPlatform.h"

namespace web {

bool PageFonts::here(const std::string& file)
{
    // A font the coverage table does not list is one of the page's own files or none at all.
    if (arrived_.count(file) || !coverage_.knows(file))
        return true;
    struct stat st;
    if (::stat(file.c_str(), &st) != 0)
        return false;
    arrived_.insert(file);
    return true;
}

void PageFonts::request(const std::string& file)
{
    if (requested_.insert(file).second)
        varnel_web_font_request(file.c_str());
}

} // namespace web

// The browser side wrote a requested font into the page's files: labels measure again.
extern "C" EMSCRIPTEN_KEEPALIVE void varnel_web_font_arrived()
{
    eng::FontManager::getInstance()->fontsArrived();
    eng::FrameChange::mark();
    if (web::WebPlatform* p = web::currentWebPlatform())
        p->wake();
}
