#pragma once
// The desktop's and the page's host application: it reports language, country and version to
// the game's native entry points before start and answers the host methods the game calls as a
// phone's host would: the games service is the local one (app/LocalGamesService.h), sharing
// goes to the share sheet or the clipboard, links open in the system's browser (only the https:
// addresses of the settings below), and the maker's catalogue is fetched from its setting.
#include <string>

struct HostSettings {
    int language = -1;      // the game's language number; -1 = from the locale
    std::string country;    // two letters; empty = from the locale
    bool noCountry = false; // the host knows no country: the country method answers ""
    int version = -1;       // -1 = 1
    bool none = false;      // --host none: register no host methods
    // Fetch the more-games catalogue of the setting hostlinks::kCatalogue at start (a window,
    // the page played by a person; scripted runs send `host moreset` themselves).
    bool startCatalogue = false;
};

// The settings that hold the addresses the host opens (defaults in default_settings.plist).
namespace hostlinks {
inline constexpr const char* kSocial = "SOCIAL_PAGE_URL";        // message 90
inline constexpr const char* kVideo = "VIDEO_PAGE_URL";          // message 91
inline constexpr const char* kInformation = "INFO_PAGE_URL";     // message 118
inline constexpr const char* kConsent = "CONSENT_PAGE_URL";      // gdpr_openUrl ("learn more")
inline constexpr const char* kMoreGames = "MORE_GAMES_PAGE_URL"; // message 101 with the catalogue ready
inline constexpr const char* kShare = "SHARE_LINK_URL";          // the link in a share text
inline constexpr const char* kCatalogue = "MORE_CATALOGUE_URL";  // the catalogue fetched at start
} // namespace hostlinks

// What NativeMoreSet takes, as texts and integers.
struct MoreSet {
    std::string osKey, imageType, country, ownAppId, url;
    int screen = 1, start = 1;
};
// Calls NativeMoreSet with these, now, on the calling thread.
void standInHostSetMore(const MoreSet& set);

// Registers the host methods (unless settings.none), then hands language, country and
// version to the native entry points. Call before the application starts.
// The country goes to doneCountryCode as its two letters packed as c0 * 256 + c1
// ("KR" -> 'K' * 256 + 'R'); a country that is not two letters (or none) is sent as 0.
void startStandInHost(const HostSettings& settings);

// The registration part alone (the scene-test fixture reuses it); gdpr_getCountry
// answers `country`.
void registerStandInHostMethods(const std::string& country);

// Sends the games-service message {'g', secondByte} through doneGooPlayMessage, now, on
// the calling thread (the driver's `host signin`).
void standInHostSendSignIn(int secondByte);

// "KR" -> 'K' * 256 + 'R'; 0 when the text is not two ASCII letters.
int packCountryCode(const std::string& country);
