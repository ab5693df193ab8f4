#pragma once
// Who the application is. The host hands it to the platform before start, so that neither
// the engine nor a backend holds knowledge of one game.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// A font name the application asks for and the installed family drawn for it when the
// machine has that family (so the look does not depend on whatever else is installed).
struct FontFamily {
    std::string name;
    std::string family;
};

struct AppIdentity {
    std::string title;       // window title
    std::string dataFolder;  // the writable directory's folder under the user's data directory
    std::string userAgent;   // sent with HTTP requests
    std::string logVariable; // environment variable that shows debug log lines when it says "debug"
    Size designSize;         // the design area; also the frame a backend opens by default
    std::string defaultFont; // the font of labels made without one
    std::vector<FontFamily> fontFamilies;
};

// Hands the identity to the engine: the writable directory's folder, the HTTP user agent,
// the log level, the director's size before start and the labels' default font.
void applyIdentity(const AppIdentity& app);

} // namespace eng
