/*
 * Checks once that the writable folder can be written, and only then clears leftover temporary
 * files there.
 */
#include "host/DataFolder.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/services/Files.h"

bool prepareDataFolder()
{
    auto* files = eng::Files::getInstance();
    std::string why;
    if (!files->checkWritableFolder(&why)) {
        eng::logWarn("data", "the data folder %s cannot be written (%s): progress will not be kept",
                     files->writableFolder().c_str(), why.c_str());
        return false;
    }
    // A count of zero is false here, so a start with nothing to remove logs nothing.
    if (const int removed = files->removeLeftoverTemporaries())
        eng::logInfo("data", "removed %d temporary file%s left by an interrupted save", removed,
                     removed == 1 ? "" : "s");
    return true;
}
