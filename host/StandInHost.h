#pragma once
// The desktop stand-in for the host application: it reports language, country and
// version to the game's native entry points before start and answers the host methods
// the game calls. Links, sharing, the store and the consent page are only logged.
#include <string>

struct HostSettings {
    int language = -1;      // the game's language number; -1 = from the locale
    std::string country;    // two letters; empty = from the locale
    bool noCountry = false; // the host knows no country: the country method answers ""
    int version = -1;       // -1 = 1
    bool none = false;      // --host none: register no host methods
};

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
