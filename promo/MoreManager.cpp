// The catalogue's instance, the start of a fetch and the two questions the screens ask.
#include "promo/MoreManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/Http.h"
#include "promo/MoreWorker.h"

// Shared by the fetch, the cache and the screens. An entry's image is first an address and becomes
// a local path once the picture is on disk.
std::array<_EtcImgInfo, kMoreEtcCount> g_etcInfo;

MoreManager* MoreManager::m_Instance = nullptr;

namespace {
constexpr const char* kTag = "more";
constexpr std::int16_t kDefaultShowRate = 10;
} // namespace

MoreManager::MoreManager() = default;

// The worker's thread ends here; a reading it still posts finds no current fetch.
MoreManager::~MoreManager() = default;

MoreManager* MoreManager::getInstance()
{
    if (!m_Instance)
        m_Instance = new MoreManager();
    return m_Instance;
}

void MoreManager::resetForTests()
{
    // The serial goes on counting, so answers to the old instance's requests find no match.
    const std::uint32_t serial = m_Instance ? m_Instance->fetchSerial_ + 1 : 0;
    delete m_Instance;
    m_Instance = new MoreManager();
    m_Instance->fetchSerial_ = serial;
    g_etcInfo = {};
}

void MoreManager::connect_cdn(HALV_OS os, HALV_IMGTYPE imageType, HALV_SCREEN screen, const std::string& appId,
                              const std::string& deviceCountry, const std::string& url, bool noStartPromoFlag)
{
    // Answers to an earlier fetch would mix two catalogues: they are dropped from now on.
    const std::uint32_t serial = ++fetchSerial_;
    requested_.clear();
    names_.clear();
    readingSerial_ = 0;
    checking_ = false;

    noStartPromo = noStartPromoFlag;
    showRate = kDefaultShowRate;
    ready = false;
    firstAsk = true;
    iconCount = 0;
    etcCount = 0;
    icons.clear();
    g_etcInfo = {};

    osKind = os;
    screenKind = screen;
    imageExt = imageType == HALV_IMGTYPE_WEBP ? ".webp" : ".png";
    ownAppId = appId;
    country = deviceCountry;

    eng::HttpClient::getInstance()->get(url, [serial](const eng::HttpResponse& r) {
        MoreManager* more = getInstance();
        if (!more->isCurrent(serial))
            return;
        if (!r.succeeded || r.status != 200) {
            eng::logWarn(kTag, "no catalogue from %s (status %ld)", r.url.c_str(), r.status);
            return;
        }
        more->setMoreJson(std::string(r.body.begin(), r.body.end()));
    });
}

// The first ask after a fetch starts is drawn by chance and is used up even when the catalogue is
// not ready. Later asks depend on ready alone.
bool MoreManager::isMoreViewOk()
{
    if (!firstAsk)
        return ready;
    firstAsk = false;
    if (noStartPromo || !ready)
        return false;
    // Both bounds are included, so a rate of 10 passes for 0 to 9, 10 times in 100. A rate of 0 or
    // less never passes, 100 or more always does.
    return eng::randomInt(0, 99) < showRate;
}

void MoreManager::getIconlist(_IconInfo (&list)[kMoreIconSlots], _MoreEtcImgInfo& etc)
{
    // Until then the caller's list and pictures stay as they were passed in.
    if (!ready)
        return;
    for (int i = 0; i < kMoreEtcCount; ++i)
        etc.image[std::size_t(i)] = g_etcInfo[std::size_t(i)].image;

    // A random order of every icon: each step takes one of the remaining ones out.
    std::vector<std::size_t> remaining(icons.size()), order;
    for (std::size_t i = 0; i < remaining.size(); ++i)
        remaining[i] = i;
    while (!remaining.empty()) {
        const std::size_t at = std::size_t(eng::randomInt(0, int(remaining.size()) - 1));
        order.push_back(remaining[at]);
        remaining.erase(remaining.begin() + std::ptrdiff_t(at));
    }
    // The draw takes each icon once, so no icon entry fills two slots.
    for (int slot = 0; slot < kMoreIconSlots && std::size_t(slot) < order.size(); ++slot)
        list[slot] = icons[order[std::size_t(slot)]];
}

// Empty pieces are kept: "KR|" gives "KR" and "", and an empty text gives one empty piece, so the
// result is never empty.
std::vector<std::string> MoreManager::parse(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return pieces;
        start = at + 1;
    }
}
