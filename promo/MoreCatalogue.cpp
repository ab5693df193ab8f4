// Reading the catalogue: its keys, the letter-case rules and which apps are offered here.
#include <strings.h>

#include <cstring>
#include <exception>
#include <memory>

#include <json/reader.h>
#include <json/value.h>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "promo/MoreCacheName.h"
#include "promo/MoreManager.h"
#include "promo/MoreText.h"

namespace {

constexpr const char* kTag = "more";
constexpr const char* kEmpty = "empty";

// The screen pictures 1 to 5 (0, the background, depends on the screen kind).
constexpr const char* kEtcKeys[kMoreEtcCount] = {
    "", "GOTIT_IMG_URL", "ICONBACK_IMG_URL", "MORE_IMG_URL", "START_IMG_URL", "X_IMG_URL"};

struct EntryKeys {
    const char* allow;
    const char* deny;
    const char* appId;
};
constexpr EntryKeys kAndroidKeys{"AOS_ALLOW_CONTRY_CODE", "AOS_DENY_CONTRY_CODE", "AOS_PACKAGE"};
constexpr EntryKeys kIosKeys{"IOS_ALLOW_CONTRY_CODE", "IOS_DENY_CONTRY_CODE", "iOS_APPID"};

// A list that names nobody: "", "empty" or "all".
bool namesEveryone(const std::string& list)
{
    return list.empty() || moretext::sameText(list, kEmpty) || moretext::sameText(list, "all");
}

bool isBlank(const std::string& text) { return text.empty() || moretext::sameText(text, kEmpty); }

const Json::Value* member(const Json::Value& object, const char* key)
{
    return object.find(key, key + std::strlen(key));
}

// A member as text, "empty" when it is missing. Numbers and booleans read as their text; an
// array or an object (which has no text) reads as missing.
std::string textOf(const Json::Value& object, const char* key)
{
    const Json::Value* v = member(object, key);
    if (!v)
        return kEmpty;
    if (v->isConvertibleTo(Json::stringValue))
        return v->asString();
    eng::logWarn(kTag, "catalogue key %s is not text; read as missing", key);
    return kEmpty;
}

std::int16_t rateOf(const Json::Value& root, std::int16_t fallback)
{
    const Json::Value* v = member(root, "RATE");
    if (!v)
        return fallback;
    if (!v->isConvertibleTo(Json::intValue)) {
        eng::logWarn(kTag, "catalogue RATE is not a whole number; the show rate stays %d", fallback);
        return fallback;
    }
    const int rate = v->asInt();
    return std::int16_t(rate < -32768 ? -32768 : rate > 32767 ? 32767 : rate);
}

// Whether a piece of a country list names the device's country (its first two letters).
bool listNames(const std::string& list, const std::string& country)
{
    for (const std::string& piece : MoreManager::parse(list, '|'))
        if (strncasecmp(piece.c_str(), country.c_str(), 2) == 0)
            return true;
    return false;
}

// The catalogue nests three levels deep. Text nested far deeper is refused before the reader
// sees it: the reader's own limit throws, which a build that catches no exceptions cannot take.
constexpr int kMaxNesting = 64;

bool nestsTooDeep(const std::string& text)
{
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool parseJson(const std::string& text, Json::Value* root)
{
    if (nestsTooDeep(text)) {
        eng::logWarn(kTag, "the catalogue is not valid JSON: nested deeper than %d", kMaxNesting);
        return false;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool ok = false;
    try {
        ok = reader->parse(text.data(), text.data() + text.size(), root, &errors);
    } catch (const std::exception& e) {
        errors = e.what();
    }
    if (!ok)
        eng::logWarn(kTag, "the catalogue is not valid JSON: %s", errors.c_str());
    else if (!root->isObject())
        eng::logWarn(kTag, "the catalogue is not a JSON object");
    return ok && root->isObject();
}

} // namespace

void MoreManager::setMoreJson(const std::string& text)
{
    Json::Value root;
    if (!parseJson(text, &root))
        return;

    const std::string denied = textOf(root, "DENY_APPID");
    if (!isBlank(denied))
        for (const std::string& id : parse(denied, '|'))
            if (moretext::sameText(id, ownAppId)) {
                eng::logInfo(kTag, "the catalogue does not promote in %s", ownAppId.c_str());
                return;
            }

    showRate = rateOf(root, showRate);

    for (int i = 0; i < kMoreEtcCount; ++i) {
        const char* key = i != MoreEtc_Background          ? kEtcKeys[i]
                          : screenKind == HALV_SCREEN_WIDE ? "BG_IMG_URL_ROW"
                                                           : "BG_IMG_URL_COL";
        g_etcInfo[std::size_t(i)].image = textOf(root, key);
        if (moretext::sameText(g_etcInfo[std::size_t(i)].image, kEmpty)) {
            eng::logWarn(kTag, "the catalogue has no %s", key);
            return;
        }
        setEtcProc(i);
    }

    const EntryKeys& keys = osKind == HALV_OS_ANDROID ? kAndroidKeys : kIosKeys;
    appsLeftOut_ = 0;
    const Json::Value* list = member(root, "PACKAGE");
    if (list && list->isArray()) {
        for (const Json::Value& entry : *list) {
            if (!entry.isObject())
                continue;
            acceptEntry(textOf(entry, keys.allow), textOf(entry, keys.deny), textOf(entry, keys.appId),
                        textOf(entry, "IMG_URL"));
        }
    } else if (list) {
        eng::logWarn(kTag, "the catalogue's PACKAGE is not a list");
    }
    if (appsLeftOut_ > 0)
        eng::logWarn(kTag, "the catalogue offers %zu apps; the first %d are kept", icons.size() + appsLeftOut_,
                     kMoreMaxApps);

    for (const _IconInfo& icon : icons) {
        if (icon.state == 1)
            ++iconCount;
        else if (!names_.claim(icon.image).empty())
            requestPicture(icon.image);
    }
    package_install_check();
}

void MoreManager::acceptEntry(const std::string& allow, const std::string& deny, const std::string& appId,
                              const std::string& iconAddress)
{
    if (isBlank(appId) || isBlank(iconAddress))
        return;
    const bool allAllowed = namesEveryone(allow), noneDenied = namesEveryone(deny);
    if (!(allAllowed && noneDenied) && country.empty())
        return;
    if (moretext::sameText(appId, ownAppId))
        return;
    if (!allAllowed && !listNames(allow, country))
        return; // an allow list decides alone
    if (allAllowed && !noneDenied && listNames(deny, country))
        return;

    if (icons.size() >= std::size_t(kMoreMaxApps)) {
        ++appsLeftOut_;
        return;
    }
    const std::string address = iconAddress + imageExt;
    const std::string local = cachePathFor(address, "icon of " + moretext::printable(appId));
    const bool cached = !local.empty() && eng::Files::getInstance()->isFileExist(local);
    icons.push_back(_IconInfo{cached ? 1 : 0, cached ? local : address, appId});
}
