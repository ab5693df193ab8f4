// The catalogue's text handed to the worker, and its reading taken up on the engine thread.
#include <memory>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "promo/MoreManager.h"
#include "promo/MoreReading.h"
#include "promo/MoreWorker.h"

namespace {
constexpr const char* kTag = "more";
} // namespace

// Copies the fetch's settings into a context of its own, so the worker reads nothing from the
// manager while the engine thread goes on using it. The worker is made on the first catalogue and
// kept for later ones.
void MoreManager::setMoreJson(std::string text)
{
    morereading::Context context;
    context.os = osKind;
    context.screen = screenKind;
    context.imageExt = imageExt;
    context.ownAppId = ownAppId;
    context.country = country;
    context.folder = eng::Files::getInstance()->writableFolder();
    context.showRate = showRate;
    if (!worker_)
        worker_ = std::make_unique<MoreWorker>();
    // Captured by value: if connect_cdn raises fetchSerial_ while the worker reads, isCurrent
    // fails and the old reading is dropped.
    const std::uint32_t serial = fetchSerial_;
    readingSerial_ = serial;
    worker_->read(std::move(text), std::move(context), [serial](morereading::Reading& reading) {
        MoreManager* more = getInstance();
        if (more->isCurrent(serial))
            more->takeReading(reading);
    });
}

void MoreManager::takeReading(morereading::Reading& reading)
{
    readingSerial_ = 0;
    // Logged before the test below, so a refused catalogue still tells why.
    for (const auto& [level, line] : reading.log)
        eng::logLine(level, kTag, line);
    if (!reading.promotes)
        return;
    showRate = reading.showRate;
    g_etcInfo = reading.etc;
    etcCount = std::int16_t(etcCount + reading.etcCached);
    names_ = std::move(reading.names);
    if (reading.allScreenPictures) {
        icons = std::move(reading.icons);
        iconCount = std::int16_t(iconCount + reading.iconsCached);
    }
    for (const std::string& address : reading.requests)
        requestPicture(address);
    // When every picture was cached no request goes out, so no answer could start the check; it is
    // started here.
    if (reading.allScreenPictures)
        package_install_check();
}
