#pragma once
// Reading a catalogue's text into what the manager takes up: which apps are offered on this
// device, the screen pictures, which pictures are already cached and which must be fetched.
// It touches no shared state (the writable folder is given, log lines are kept for the
// engine thread), so it runs on any thread.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "promo/MoreCacheName.h"
#include "promo/MoreManager.h"

namespace morereading {

// What a fetch knows before its catalogue arrives.
struct Context {
    HALV_OS os = HALV_OS_ANDROID;
    HALV_SCREEN screen = HALV_SCREEN_TALL;
    std::string imageExt;
    std::string ownAppId;
    std::string country;
    std::string folder; // the writable folder, with its '/'
    std::int16_t showRate = 0;
};

struct Reading {
    bool promotes = false; // valid, and this app is not denied: the rest is taken up
    std::int16_t showRate = 0;
    std::array<_EtcImgInfo, kMoreEtcCount> etc{};
    std::int16_t etcCached = 0;
    bool allScreenPictures = false; // every screen picture named, so the apps were read
    std::vector<_IconInfo> icons;
    std::int16_t iconsCached = 0;
    std::size_t appsLeftOut = 0;       // offered beyond kMoreMaxApps
    std::vector<std::string> requests; // picture addresses to fetch, in order
    morecache::NameClaims names{""};
    std::vector<std::pair<eng::LogLevel, std::string>> log;

    void note(eng::LogLevel level, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
};

Reading read(const std::string& text, const Context& context);

} // namespace morereading
