/*
 * Spreads one identity record over the engine's singletons: files, HTTP, log level, director and
 * fonts.
 */
#include "engine/platform/AppIdentity.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/services/Files.h"
#include "engine/services/Http.h"

namespace eng {

void applyIdentity(const AppIdentity& app)
{
    Files::getInstance()->setDataFolderName(app.dataFolder);
    HttpClient::getInstance()->setUserAgent(app.userAgent);
    if (!app.logVariable.empty()) {
        const char* level = std::getenv(app.logVariable.c_str());
        // An unset variable gives null, so that is tested before the compare; other values leave
        // the level alone.
        if (level && std::strcmp(level, "debug") == 0)
            setLogLevel(LogLevel::Debug);
    }
    // A zero side keeps the director's own default.
    if (app.designSize.width > 0 && app.designSize.height > 0)
        Director::getInstance()->setDefaultViewSize(app.designSize);
    FontManager::getInstance()->setDefaultFont(app.defaultFont);
}

} // namespace eng
