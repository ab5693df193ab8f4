// The more-games catalogue from any bytes (the first byte chooses the device's kind, screen and
// picture type, the rest is the catalogue's text): no crash; every app taken up can be shown
// and opened, none is the game itself, and the counts of pictures stay within what exists.
// The text is read on the worker as in the game. Requests for pictures fail here (no HTTP transport); their answers run
// like the engine's.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Director.h"
#include "promo/MoreManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = (fuzz::quietLog(), fuzz::useOwnWritableFolder());
    (void)folder;
    if (size == 0)
        return 0;
    constexpr const char* kOwnApp = "com.halvorn.Varnel";
    const std::uint8_t choice = data[0];
    MoreManager::resetForTests();
    MoreManager* more = MoreManager::getInstance();
    more->connect_cdn(choice & 1 ? HALV_OS_IOS : HALV_OS_ANDROID, choice & 2 ? HALV_IMGTYPE_WEBP : HALV_IMGTYPE_PNG,
                      choice & 4 ? HALV_SCREEN_WIDE : HALV_SCREEN_TALL, kOwnApp, choice & 8 ? "KR" : "", "", false);
    more->setMoreJson(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    eng::Scheduler* engineThread = eng::Director::getInstance()->getScheduler();
    while (more->readingCatalogue()) // the worker's reading
        engineThread->runPosted();
    engineThread->runPosted(); // the answers: the failed fetches
    engineThread->runPosted();

    for (const _IconInfo& icon : more->icons) {
        FUZZ_CHECK(!icon.package.empty() && !icon.image.empty(), "an app without an id or a picture");
        FUZZ_CHECK(icon.package != kOwnApp, "the game promotes itself");
    }
    FUZZ_CHECK(more->iconCount >= 0 && std::size_t(more->iconCount) <= more->icons.size(), "more icons than apps");
    FUZZ_CHECK(more->etcCount >= 0 && more->etcCount <= kMoreEtcCount, "more screen pictures than there are");
    FUZZ_CHECK(!more->ready || more->etcCount == kMoreEtcCount, "ready without its pictures");
    return 0;
}
