// Reading the catalogue: its keys, the letter-case rules and which apps are offered here.
#include "promo/MoreReading.h"

#include <strings.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include <json/reader.h>
#include <json/value.h>

#include "engine/services/Files.h"
#include "promo/MoreText.h"

namespace morereading {

namespace {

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
std::string textOf(const Json::Value& object, const char* key, Reading& out)
{
    const Json::Value* v = member(object, key);
    if (!v)
        return kEmpty;
    if (v->isConvertibleTo(Json::stringValue))
        return v->asString();
    out.note(eng::LogLevel::Warn, "catalogue key %s is not text; read as missing", key);
    return kEmpty;
}

std::int16_t rateOf(const Json::Value& root, std::int16_t fallback, Reading& out)
{
    const Json::Value* v = member(root, "RATE");
    if (!v)
        return fallback;
    if (!v->isConvertibleTo(Json::intValue)) {
        out.note(eng::LogLevel::Warn, "catalogue RATE is not a whole number; the show rate stays %d", fallback);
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

bool parseJson(const std::string& text, Json::Value* root, Reading& out)
{
    if (nestsTooDeep(text)) {
        out.note(eng::LogLevel::Warn, "the catalogue is not valid JSON: nested deeper than %d", kMaxNesting);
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
        out.note(eng::LogLevel::Warn, "the catalogue is not valid JSON: %s", errors.c_str());
    else if (!root->isObject())
        out.note(eng::LogLevel::Warn, "the catalogue is not a JSON object");
    return ok && root->isObject();
}

// The local path of a picture address, empty when refused; a refusal is logged as `what`'s.
std::string cachePathFor(const std::string& address, const std::string& what, Reading& out)
{
    morecache::NameClaims::Outcome outcome;
    std::string local = out.names.claim(address, &outcome);
    const std::string name = moretext::printable(morecache::lastSegment(address));
    if (outcome == morecache::NameClaims::Outcome::NotPlain)
        out.note(eng::LogLevel::Warn, "%s refused: '%s' is not a plain file name", what.c_str(), name.c_str());
    else if (outcome == morecache::NameClaims::Outcome::TakenByAnother)
        out.note(eng::LogLevel::Warn, "%s refused: its file name '%s' is another address's picture", what.c_str(),
                 name.c_str());
    return local;
}

// Screen picture i: from the cache, else to be fetched.
void takeScreenPicture(int index, const Context& context, Reading& out)
{
    _EtcImgInfo& entry = out.etc[std::size_t(index)];
    entry.image += context.imageExt;
    const std::string local = cachePathFor(entry.image, "screen picture " + std::to_string(index), out);
    if (local.empty())
        return;
    if (eng::Files::getInstance()->isFileExist(local)) {
        ++out.etcCached;
        entry.image = local;
        entry.cached = 1;
        return;
    }
    out.requests.push_back(entry.image);
}

// One element of "PACKAGE", its keys read by the device's kind: offered on this device, or skipped.
void takeEntry(const std::string& allow, const std::string& deny, const std::string& appId,
               const std::string& iconAddress, const Context& context, Reading& out)
{
    if (isBlank(appId) || isBlank(iconAddress))
        return;
    const bool allAllowed = namesEveryone(allow), noneDenied = namesEveryone(deny);
    if (!(allAllowed && noneDenied) && context.country.empty())
        return;
    if (moretext::sameText(appId, context.ownAppId))
        return;
    if (!allAllowed && !listNames(allow, context.country))
        return; // an allow list decides alone
    if (allAllowed && !noneDenied && listNames(deny, context.country))
        return;

    if (out.icons.size() >= std::size_t(kMoreMaxApps)) {
        ++out.appsLeftOut;
        return;
    }
    const std::string address = iconAddress + context.imageExt;
    const std::string local = cachePathFor(address, "icon of " + moretext::printable(appId), out);
    // An absolute path: the check reads no state of the file service.
    const bool cached = !local.empty() && eng::Files::getInstance()->isFileExist(local);
    out.icons.push_back(_IconInfo{cached ? 1 : 0, cached ? local : address, appId});
}

} // namespace

void Reading::note(eng::LogLevel level, const char* fmt, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    log.emplace_back(level, buf);
}

Reading read(const std::string& text, const Context& context)
{
    Reading out;
    out.names = morecache::NameClaims(context.folder);
    out.showRate = context.showRate;
    Json::Value root;
    if (!parseJson(text, &root, out))
        return out;

    const std::string denied = textOf(root, "DENY_APPID", out);
    if (!isBlank(denied))
        for (const std::string& id : MoreManager::parse(denied, '|'))
            if (moretext::sameText(id, context.ownAppId)) {
                out.note(eng::LogLevel::Info, "the catalogue does not promote in %s", context.ownAppId.c_str());
                return out;
            }
    out.promotes = true;
    out.showRate = rateOf(root, context.showRate, out);

    for (int i = 0; i < kMoreEtcCount; ++i) {
        const char* key = i != MoreEtc_Background              ? kEtcKeys[i]
                          : context.screen == HALV_SCREEN_WIDE ? "BG_IMG_URL_ROW"
                                                               : "BG_IMG_URL_COL";
        out.etc[std::size_t(i)].image = textOf(root, key, out);
        if (moretext::sameText(out.etc[std::size_t(i)].image, kEmpty)) {
            out.note(eng::LogLevel::Warn, "the catalogue has no %s", key);
            return out;
        }
        takeScreenPicture(i, context, out);
    }
    out.allScreenPictures = true;

    const EntryKeys& keys = context.os == HALV_OS_ANDROID ? kAndroidKeys : kIosKeys;
    const Json::Value* list = member(root, "PACKAGE");
    if (list && list->isArray()) {
        for (const Json::Value& entry : *list) {
            if (!entry.isObject())
                continue;
            takeEntry(textOf(entry, keys.allow, out), textOf(entry, keys.deny, out), textOf(entry, keys.appId, out),
                      textOf(entry, "IMG_URL", out), context, out);
        }
    } else if (list) {
        out.note(eng::LogLevel::Warn, "the catalogue's PACKAGE is not a list");
    }
    if (out.appsLeftOut > 0)
        out.note(eng::LogLevel::Warn, "the catalogue offers %zu apps; the first %d are kept",
                 out.icons.size() + out.appsLeftOut, kMoreMaxApps);

    for (const _IconInfo& icon : out.icons) {
        if (icon.state == 1)
            ++out.iconsCached;
        else if (!out.names.claim(icon.image).empty())
            out.requests.push_back(icon.image);
    }
    return out;
}

} // namespace morereading
