// The picture cache: downloads into the writable directory, and the check that turns a complete
// catalogue into a ready one.
#include "app/bridge/PromoReady.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/services/Files.h"
#include "engine/services/Http.h"
#include "promo/MoreCacheName.h"
#include "promo/MoreManager.h"
#include "promo/MoreText.h"

namespace {

constexpr const char* kTag = "more";

// Deletes a cached picture; only ever a file of the writable directory.
void removeCachedPicture(const std::string& path)
{
    const std::string folder = eng::Files::getInstance()->writableFolder();
    if (path.compare(0, folder.size(), folder) != 0)
        return;
    eng::logWarn(kTag, "cached picture %s does not load; deleted", path.c_str());
    eng::Files::getInstance()->removeFile(path);
}

} // namespace

void MoreManager::requestPicture(const std::string& address)
{
    // One request an address: every entry that shares it is filled by its answer, and nothing
    // writes over a picture once it is on disk.
    if (!requested_.insert(address).second)
        return;
    const std::uint32_t serial = fetchSerial_;
    eng::HttpClient::getInstance()->get(address, [serial, address](const eng::HttpResponse& r) {
        MoreManager* more = getInstance();
        if (!more->isCurrent(serial))
            return;
        if (!r.succeeded || r.status != 200) {
            eng::logWarn(kTag, "no picture from %s (status %ld)", moretext::printable(address).c_str(), r.status);
            return;
        }
        more->onPicture(address, r.body);
    });
}

void MoreManager::onPicture(const std::string& address, const std::vector<char>& body)
{
    const std::string local = names_.claim(address);
    // The engine's writer puts the bytes under a temporary name and renames it: the final name
    // never holds half a picture.
    if (local.empty() || !eng::Files::getInstance()->writeFileAtomically(local, std::string(body.begin(), body.end())))
        return;
    for (_EtcImgInfo& entry : g_etcInfo)
        if (entry.image == address) {
            entry.cached = 1;
            entry.image = local;
            ++etcCount;
        }
    for (_IconInfo& icon : icons)
        if (icon.image == address) {
            icon.image = local;
            icon.state = 1;
            ++iconCount;
        }
    package_install_check();
}

void MoreManager::package_install_check()
{
    // Ready lasts for the rest of the run; a second check would take the installed marks away.
    if (ready || checking_)
        return;
    if (etcCount != kMoreEtcCount || iconCount < kMoreIconSlots || std::size_t(iconCount) != icons.size())
        return;

    // Every picture up to the first empty path is checked away from the engine thread, all at
    // once; the answers are then taken in order, as if they were checked one by one.
    std::vector<std::string> paths;
    for (const _EtcImgInfo& entry : g_etcInfo)
        paths.push_back(entry.image);
    for (const _IconInfo& icon : icons)
        paths.push_back(icon.image);
    std::size_t checked = 0;
    while (checked < paths.size() && !paths[checked].empty())
        ++checked;
    paths.resize(checked);
    checking_ = true;
    const std::uint32_t serial = fetchSerial_;
    eng::TextureCache::getInstance()->checkPicturesLater(paths, kMaxPictureSide,
                                                         [serial, paths](const std::vector<bool>& loads) {
                                                             MoreManager* more = getInstance();
                                                             if (!more->isCurrent(serial))
                                                                 return;
                                                             more->checking_ = false;
                                                             more->finishInstallCheck(paths, loads);
                                                         });
}

void MoreManager::finishInstallCheck(const std::vector<std::string>& paths, const std::vector<bool>& loads)
{
    const std::size_t checked = paths.size();
    for (std::size_t i = 0; i < g_etcInfo.size(); ++i) {
        _EtcImgInfo& entry = g_etcInfo[i];
        if (i >= checked)
            return; // an empty path
        if (!loads[i]) {
            removeCachedPicture(entry.image);
            entry.image.clear();
            entry.cached = 0;
            return;
        }
    }
    std::vector<bool> wasOnDisk(icons.size(), false);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        _IconInfo& icon = icons[i];
        wasOnDisk[i] = icon.state == 1;
        icon.state = 0;
        const std::size_t at = g_etcInfo.size() + i;
        if (at >= checked)
            return;
        if (!loads[at]) {
            removeCachedPicture(icon.image);
            icon.image.clear();
            return;
        }
    }
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (!wasOnDisk[i])
            return;
    for (const _EtcImgInfo& entry : g_etcInfo)
        if (entry.cached != 1)
            return;

    for (const std::string& installed : installedApps)
        for (_IconInfo& icon : icons)
            if (moretext::sameText(icon.package, installed))
                icon.state = 1;
    ready = true;
    eng::logInfo(kTag, "the more-games catalogue is ready: %zu apps", icons.size());
    hostbridge::promoReady(icons.size());
}
