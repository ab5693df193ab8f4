// The host's two calls into the catalogue. They may come on any thread: each copies its texts
// and posts the work to the engine thread, which alone touches MoreManager.
#include <cstdint>
#include <string>

#include "app/bridge/NativeEntryPoints.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "promo/MoreManager.h"

namespace {

constexpr const char* kTag = "more";

void postToEngine(std::function<void()> work)
{
    eng::Director::getInstance()->getScheduler()->postToEngineThread(std::move(work));
}

// The host's os key and image type; false for a text the catalogue does not know.
bool osOf(const std::string& key, HALV_OS* os)
{
    if (key != "AOS_PACKAGE" && key != "iOS_APPID")
        return false;
    *os = key == "AOS_PACKAGE" ? HALV_OS_ANDROID : HALV_OS_IOS;
    return true;
}

bool imageTypeOf(const std::string& text, HALV_IMGTYPE* type)
{
    if (text != "webp" && text != "png")
        return false;
    *type = text == "webp" ? HALV_IMGTYPE_WEBP : HALV_IMGTYPE_PNG;
    return true;
}

void moreSet(const std::string& osKey, const std::string& imageType, const std::string& country,
             const std::string& ownAppId, const std::string& url, std::int32_t screen, std::int32_t start)
{
    HALV_OS os = HALV_OS_ANDROID;
    HALV_IMGTYPE type = HALV_IMGTYPE_WEBP;
    if (!osOf(osKey, &os) || !imageTypeOf(imageType, &type) || ownAppId.empty() || url.empty()) {
        eng::logWarn(kTag, "more-games set-up ignored: it needs AOS_PACKAGE or iOS_APPID, webp or png, an app id "
                           "and a catalogue address");
        return;
    }
    MoreManager::getInstance()->connect_cdn(os, type, screen != 0 ? HALV_SCREEN_TALL : HALV_SCREEN_WIDE, ownAppId,
                                            country, url, start == 1);
}

} // namespace

extern "C" {

void Java_com_halvorn_util_MoreManager_NativeMoreSet(VnHostEnv*, VnHostObject, VnHostString osKey,
                                                     VnHostString imageType, VnHostString country,
                                                     VnHostString ownAppId, VnHostString catalogueUrl,
                                                     std::int32_t screen, std::int32_t start)
{
    // The host's strings live only for this call.
    postToEngine([os = eng::HostString::toStd(osKey), type = eng::HostString::toStd(imageType),
                  where = eng::HostString::toStd(country), own = eng::HostString::toStd(ownAppId),
                  url = eng::HostString::toStd(catalogueUrl), screen,
                  start] { moreSet(os, type, where, own, url, screen, start); });
}

void Java_com_halvorn_util_MoreManager_NativeInstallPackage(VnHostEnv*, VnHostObject, VnHostString appId)
{
    postToEngine([id = eng::HostString::toStd(appId)] { MoreManager::getInstance()->addInstalledApp(id); });
}

} // extern "C"
