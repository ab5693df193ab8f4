/*
 * Decides whether the consent question is due and keeps the answer in the settings store. The
 * first getInstance call makes the single manager, whose init fetches and stores the country and
 * sets the flags that checkGdprOn later works from. One stored switch holds the answer and another
 * whether the question is still open; setAgree and setDisAgree write both. The functions in the
 * gdpr namespace only examine or build strings.
 */
#include "consent/GdprManager.h"

#include <array>
#include <cctype>
#include <new>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/services/HostCalls.h"
#include "engine/services/Settings.h"

namespace {

constexpr const char* kTag = "gdpr";

// The European Economic Area and the United Kingdom.
constexpr std::array<const char*, 31> kCountries = {
    "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR", "HU", "IE",
    "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "IS", "LI", "NO",
};

constexpr std::string_view kScheme = "http://";
constexpr std::string_view kPortAndPath = ":33364/GdprServer/aosdesc.html";
// Texts pass to the host through 128-byte buffers.
constexpr std::size_t kLongestHostText = 127;

GdprManager* g_manager = nullptr;

// toupper is undefined for negative values, which a plain char can have, hence the cast to
// unsigned char.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool isLabelCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

void setAndFlush(const char* key, bool value)
{
    auto* settings = eng::Settings::getInstance();
    settings->setBoolForKey(key, value);
    settings->flush();
}

} // namespace

namespace gdpr {

// Only the first two characters count, so "de" and "DEU" both match DE. The size check keeps the
// indexing in range, and the table must stay in capitals because only the input is raised.
bool isListedCountry(const std::string& country)
{
    if (country.size() < 2)
        return false;
    for (const char* code : kCountries)
        if (upper(country[0]) == code[0] && upper(country[1]) == code[1])
            return true;
    return false;
}

bool isNoCountry(const std::string& country)
{
    if (country.empty())
        return true;
    if (country.size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (upper(country[i]) != "NULL"[i])
            return false;
    return true;
}

bool isServerHostName(const std::string& host)
{
    // The scheme takes 7 characters and the port and path 30, which leaves 127 - 37 = 90 for the
    // host name.
    if (host.empty() || host.size() > kLongestHostText - kScheme.size() - kPortAndPath.size())
        return false;
    std::size_t labelStart = 0;
    // Runs one step past the last character, so that the end of the text closes a label just as a
    // dot does. "a..b" and "a." both fail, since each has a label of length 0.
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i < host.size() && host[i] != '.') {
            if (!isLabelCharacter(host[i]))
                return false;
            continue;
        }
        const std::size_t length = i - labelStart;
        // The length test must come first: with an empty label at the start, i is 0 and host[i -
        // 1] would lie outside the text.
        if (length == 0 || length > 63 || host[labelStart] == '-' || host[i - 1] == '-')
            return false;
        labelStart = i + 1;
    }
    return true;
}

std::string detailPageAddress(const std::string& host)
{
    return std::string(kScheme) + host + std::string(kPortAndPath);
}

} // namespace gdpr

GdprManager* GdprManager::getInstance()
{
    if (!g_manager) {
        // An allocation failure gives null instead of an exception, so the result can be null; the
        // next call then tries again.
        g_manager = new (std::nothrow) GdprManager();
        if (g_manager)
            g_manager->init();
    }
    return g_manager;
}

void GdprManager::purgeGdprManager()
{
    // The global is cleared before the release, so it does not point at a manager that is being
    // destroyed.
    GdprManager* manager = g_manager;
    g_manager = nullptr;
    if (manager)
        manager->release();
}

GdprManager::~GdprManager()
{
    // Covers a manager destroyed other than through purgeGdprManager; the comparison leaves a
    // newer manager in place.
    if (g_manager == this)
        g_manager = nullptr;
}

std::string GdprManager::gdpr_getDeviceCountry()
{
    std::string country;
    if (!eng::HostCalls::getInstance()->callStatic(gdpr::kHostClass, "gdpr_getCountry", "()Ljava/lang/String;", {},
                                                   &country))
        return {};
    return country;
}

bool GdprManager::isEuCountry()
{
    return gdpr::isListedCountry(eng::Settings::getInstance()->getStringForKey(gdpr::kCountryKey, ""));
}

void GdprManager::init()
{
    const std::string country = gdpr_getDeviceCountry();
    auto* settings = eng::Settings::getInstance();
    // Must come before isEuCountry below, which reads the country back from the settings. An empty
    // answer from the host replaces the country of an earlier start.
    settings->setStringForKey(gdpr::kCountryKey, country);
    settings->flush();
    gdprActive = settings->getBoolForKey(gdpr::kAgreeKey, false);
    euCountry = isEuCountry();
    noCountry = gdpr::isNoCountry(country);
    askConsent = false;
}

bool GdprManager::checkGdprOn()
{
    // A missing switch counts as open, so a new player gets past this test. Once it is closed,
    // gdprActive keeps the stored answer that init read.
    if (!eng::Settings::getInstance()->getBoolForKey(gdpr::kCheckOnKey, true))
        return false;
    if (!noCountry && euCountry) {
        gdprActive = true;
        // The switch is not written here, so a player in a listed country who quits without
        // answering is asked again at the next start.
        askConsent = true;
        return true;
    }
    // Outside the listed countries the question is closed for good on this device.
    setAndFlush(gdpr::kAgreeKey, false);
    setAndFlush(gdpr::kCheckOnKey, false);
    gdprActive = false;
    return false;
}

void GdprManager::setAgree()
{
    setAndFlush(gdpr::kAgreeKey, true);
    setAndFlush(gdpr::kCheckOnKey, false);
    gdprActive = true;
}

void GdprManager::setDisAgree()
{
    setAndFlush(gdpr::kAgreeKey, false);
    // Refusing leaves the question open, unlike agreeing: the next checkGdprOn in a listed country
    // asks again.
    setAndFlush(gdpr::kCheckOnKey, true);
    gdprActive = false;
}

void GdprManager::goDetailView()
{
    const std::string host = eng::Settings::getInstance()->getStringForKey(gdpr::kServerHostKey, "");
    // The check admits no ':' or '/', so the fixed port and path stay the only ones in the
    // address. The log line shows at most 64 characters of a rejected value.
    if (!gdpr::isServerHostName(host)) {
        eng::logWarn(kTag, "the setting %s (\"%.64s\") is no server host name; the information page is not opened",
                     gdpr::kServerHostKey, host.c_str());
        return;
    }
    eng::HostCalls::getInstance()->callStatic(gdpr::kHostClass, "gdpr_openUrl", "(Ljava/lang/String;)V",
                                              {gdpr::detailPageAddress(host)});
}
