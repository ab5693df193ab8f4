/*
 * Plays the host's side of the game's native bridge. startStandInHost() registers handlers with
 * HostCalls, then reports language, country and version through the Java_ entry points. The game's
 * later calls arrive as argument lists: numbered messages go to onJniMessage() or
 * onGamesServiceResult(), which hand them to the local games service, the share outlet or a link
 * from the settings. The sign-in answer and the catalogue request are posted to the engine thread
 * and reach the game through native entry points too.
 */
#include "host/StandInHost.h"

#include <cctype>
#include <cstdint>

#include "app/LocalGamesService.h"
#include "app/bridge/NativeEntryPoints.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/services/HostCalls.h"
#include "engine/services/Settings.h"
#include "host/HostOutlets.h"
#include "host/Locale.h"

namespace {

constexpr const char* kNetworkClass = "com/halvorn/Varnel/NetworkJNI";
constexpr const char* kGdprClass = "com/halvorn/util/GdprManager";
// The two messages that onJniMessage() answers with a sign-in message: 55 sends back 0 for signed
// out, 105 sends back 1 for signed in.
constexpr int kSignOutMessage = 55;
constexpr int kSignInMessage = 105;
constexpr const char* kOwnAppId = "com.halvorn.Varnel";

// A missing argument, or one that holds another type, reads as 0, so a handler can ask for any
// position without checking the list first.
int intArg(const eng::HostArgs& args, std::size_t i)
{
    if (i < args.size())
        if (const int* v = std::get_if<int>(&args[i]))
            return *v;
    return 0;
}

// The text counterpart of intArg(): a missing or differently typed argument reads as an empty
// text.
std::string stringArg(const eng::HostArgs& args, std::size_t i)
{
    if (i < args.size())
        if (const std::string* v = std::get_if<std::string>(&args[i]))
            return *v;
    return {};
}

// What a real host would do with a numbered message; the stand-in opens nothing.
const char* messageMeaning(int code)
{
    // These names serve the log lines only. They cover the codes of both doJniMessage and
    // doJniMessageInt, so a code handled in either place needs its name here or it is logged as
    // unknown.
    switch (code) {
    case 55:
        return "games-service sign-out";
    case 80:
        return "popup shown";
    case 81:
        return "popup closed";
    case 84:
        return "share";
    case 90:
        return "social page";
    case 91:
        return "video page";
    case 101:
        return "more games";
    case 104:
        return "interstitial slot";
    case 105:
        return "games-service sign-in";
    case 106:
        return "classic wins to the leaderboard";
    case 107:
        return "stars to the leaderboard";
    case 108:
        return "achievement unlocked";
    case 116:
        return "leaderboards";
    case 117:
        return "achievements";
    case 118:
        return "information page";
    case 119:
        return "banner slot";
    case 120:
        return "more-games screen";
    default:
        return "unknown message";
    }
}

// The host answers on its own time: the game sees the answer in a later frame.
void answerSignInLater(int secondByte)
{
    // The byte is captured by value because the task runs after this function has returned.
    eng::Director::getInstance()->getScheduler()->postToEngineThread(
        [secondByte] { standInHostSendSignIn(secondByte); });
}

// A link of the settings, opened; the strip says so, since the browser may open behind the game.
void openLink(const char* settingKey)
{
    // A refused address gives false, and then no notice claims that a page was opened.
    if (hostout::openSettingLink(settingKey))
        localgames::showNotice(localgames::Notice::LinkOpened);
}

std::string shareLink()
{
    // An address that fails the check is dropped rather than shared, so the share text is then
    // built from an empty link.
    const std::string link = eng::Settings::getInstance()->getStringForKey(hostlinks::kShare, "");
    return hostout::isSafeLink(link) ? link : std::string();
}

// What a phone's host does for each message, done here with the local games service, the
// clipboard and the system's browser.
void onJniMessage(const eng::HostArgs& args)
{
    // The registered signature carries three integers; only the first two are read, here and in
    // onGamesServiceResult().
    const int code = intArg(args, 0), value = intArg(args, 1);
    eng::logInfo("host", "doJniMessage(%d, %d): %s", code, value, messageMeaning(code));
    switch (code) {
    case kSignInMessage:
        answerSignInLater(1);
        break;
    case kSignOutMessage:
        answerSignInLater(0);
        break;
    case 84:
        // True means the text went to the clipboard, which shows the player nothing by itself,
        // hence the notice. With a share sheet the result is false and no notice appears.
        if (hostout::shareText(localgames::shareText(shareLink())))
            localgames::showNotice(localgames::Notice::Copied);
        break;
    case 90:
        openLink(hostlinks::kSocial);
        break;
    case 91:
        openLink(hostlinks::kVideo);
        break;
    case 101:
        // The game asks the host when its catalogue screen cannot be shown; the catalogue
        // screen's own "more" button asks too, and then the maker's page opens.
        if (localgames::catalogueReady())
            openLink(hostlinks::kMoreGames);
        else
            localgames::showNotice(localgames::Notice::CatalogueUnreachable);
        break;
    case 116:
        localgames::showRanking();
        break;
    case 117:
        localgames::showAchievements();
        break;
    case 118:
        openLink(hostlinks::kInformation);
        break;
    // Codes such as 80, 81 and 104 end here: they have a name in the log line above but no action.
    default:
        break;
    }
}

// Handles the codes that carry a result in `value`: 106 a count of wins, 107 a count of stars, 108
// an achievement. The two handlers do not share codes, so 107 sent through doJniMessage is logged
// and nothing is submitted.
void onGamesServiceResult(const eng::HostArgs& args)
{
    const int code = intArg(args, 0), value = intArg(args, 1);
    eng::logInfo("host", "doJniMessageInt(%d, %d): %s", code, value, messageMeaning(code));
    if (code == 106)
        localgames::submitClassicWins(value);
    else if (code == 107)
        localgames::submitStars(value);
    else if (code == 108)
        localgames::reportAchievement(value);
}

// The catalogue of the maker's other apps, from the address in the settings, as a phone's host
// starts it when the app opens; posted, so it runs once the settings' defaults are read.
void startCatalogueLater(std::string country)
{
    eng::Director::getInstance()->getScheduler()->postToEngineThread([country] {
        const std::string url = eng::Settings::getInstance()->getStringForKey(hostlinks::kCatalogue, "");
        // This check comes first because isPlaceholderLink() is meant for addresses that have
        // already passed it. The log lines cut the address to 64 bytes.
        if (!hostout::isSafeLink(url)) {
            eng::logWarn("host", "the setting %s (\"%.64s\") is no https: address; no catalogue is fetched",
                         hostlinks::kCatalogue, url.c_str());
            return;
        }
        if (hostout::isPlaceholderLink(url)) {
            eng::logInfo("host",
                         "the setting %s is the placeholder \"%.64s\"; no catalogue is fetched until the "
                         "maker's server is named",
                         hostlinks::kCatalogue, url.c_str());
            return;
        }
        // The values follow the field order of MoreSet: osKey, imageType, country, ownAppId, url,
        // screen, start. Reordering the struct would silently swap the texts here.
        standInHostSetMore({"AOS_PACKAGE", "png", country, kOwnAppId, url, 1, 1});
    });
}

} // namespace

int packCountryCode(const std::string& country)
{
    if (country.size() != 2)
        return 0;
    // std::isalpha() is undefined for negative values other than EOF, and a plain char above 127
    // may be negative, so both letters are made unsigned first.
    const unsigned char c0 = static_cast<unsigned char>(country[0]), c1 = static_cast<unsigned char>(country[1]);
    if (!std::isalpha(c0) || !std::isalpha(c1))
        return 0;
    // Lower case is accepted: "kr" and "KR" both give 75 * 256 + 82 = 19282.
    return std::toupper(c0) * 256 + std::toupper(c1);
}

// The third argument of each registration is a JNI signature: "(III)V" takes three integers and
// returns nothing. The handlers all return a text, so those for void methods return an empty one.
// Arguments are read by position, so a handler must agree with its signature.
void registerStandInHostMethods(const std::string& country)
{
    auto* calls = eng::HostCalls::getInstance();
    calls->registerMethod(kNetworkClass, "doJniMessage", "(III)V", [](const eng::HostArgs& args) {
        onJniMessage(args);
        return std::string();
    });
    calls->registerMethod(kNetworkClass, "doJniMessageInt", "(III)V", [](const eng::HostArgs& args) {
        onGamesServiceResult(args);
        return std::string();
    });
    calls->registerMethod(kNetworkClass, "doAnalytics_ScreenName", "(Ljava/lang/String;)V",
                          [](const eng::HostArgs& args) {
                              eng::logInfo("host", "analytics screen \"%s\"", stringArg(args, 0).c_str());
                              return std::string();
                          });
    calls->registerMethod(kNetworkClass, "doAnalytics_Event",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", [](const eng::HostArgs& args) {
                              eng::logInfo("host", "analytics event \"%s\" \"%s\" \"%s\"", stringArg(args, 0).c_str(),
                                           stringArg(args, 1).c_str(), stringArg(args, 2).c_str());
                              return std::string();
                          });
    calls->registerMethod(kNetworkClass, "doGameCall", "(Ljava/lang/String;)V", [](const eng::HostArgs& args) {
        eng::logInfo("host", "store page of \"%s\" (not opened)", stringArg(args, 0).c_str());
        return std::string();
    });
    // The country is copied into the handler, so the answer stays the one given at registration;
    // it is empty when the host knows no country.
    calls->registerMethod(kGdprClass, "gdpr_getCountry", "()Ljava/lang/String;", [country](const eng::HostArgs&) {
        eng::logInfo("host", "gdpr_getCountry -> \"%s\"", country.c_str());
        return country;
    });
    // The page opened is the consent page of the settings: the address the game passes is
    // only logged, never opened.
    calls->registerMethod(kGdprClass, "gdpr_openUrl", "(Ljava/lang/String;)V", [](const eng::HostArgs& args) {
        eng::logInfo("host", "consent page asked for (%.64s)", stringArg(args, 0).c_str());
        openLink(hostlinks::kConsent);
        return std::string();
    });
}

void standInHostSendSignIn(int secondByte)
{
    // The first byte names the kind of message and the second carries the answer. The cast keeps
    // the low eight bits, so 256 would be sent as 0.
    const unsigned char bytes[2] = {'g', static_cast<unsigned char>(secondByte)};
    VnHostByteArray_ message{bytes, 2};
    eng::logInfo("host", "games-service message 'g' %d", int(bytes[1]));
    Java_com_halvorn_Varnel_Varnel_doneGooPlayMessage(nullptr, nullptr, &message);
}

void standInHostSetMore(const MoreSet& set)
{
    VnHostString_ os{set.osKey.c_str()}, img{set.imageType.c_str()}, country{set.country.c_str()},
        own{set.ownAppId.c_str()}, url{set.url.c_str()};
    Java_com_halvorn_util_MoreManager_NativeMoreSet(nullptr, nullptr, &os, &img, &country, &own, &url, set.screen,
                                                    set.start);
}

void startStandInHost(const HostSettings& settings)
{
    const LocaleChoice locale = localeFromEnvironment();
    // Only a negative number falls back to the locale; 0 is a real choice (English) and overrides
    // it.
    const int language = settings.language >= 0 ? settings.language : locale.language;
    // noCountry wins over a given country: with both noCountry and "KR" set, the result is empty.
    // Otherwise the given country comes before the locale's.
    const std::string country = settings.noCountry         ? std::string()
                                : settings.country.empty() ? locale.country
                                                           : settings.country;
    const int version = settings.version >= 0 ? settings.version : 1;

    // Without host methods the game's calls find no handler from here, and neither the sign-in nor
    // the catalogue is posted, even with startCatalogue set. The three reports at the end are
    // still sent.
    if (settings.none) {
        eng::logInfo("host", "no host methods registered");
    } else {
        registerStandInHostMethods(country);
        // The local games service has one player, who is signed in from the start, as a
        // phone's games service signs its player in when the app opens.
        answerSignInLater(1);
        if (settings.startCatalogue)
            startCatalogueLater(country);
    }

    // An empty country is intended under noCountry and is sent as 0 without a warning. A text such
    // as "KOR" is also sent as 0, but with one.
    if (!settings.noCountry && packCountryCode(country) == 0)
        eng::logWarn("host", "country \"%s\" is not two letters; reported as 0", country.c_str());
    eng::logDebug("host", "language %d, country %s, version %d", language, country.c_str(), version);
    Java_com_halvorn_Varnel_Varnel_doneLangageCode(nullptr, nullptr, language);
    Java_com_halvorn_Varnel_Varnel_doneCountryCode(nullptr, nullptr, packCountryCode(country));
    Java_com_halvorn_Varnel_Varnel_doneNowVer(nullptr, nullptr, version);
}
