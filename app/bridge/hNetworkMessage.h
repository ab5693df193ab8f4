#pragma once
// The single way from the game to the host application: numbered messages, analytics names
// and the more-games call, each a static host method looked up by name; a method the host
// does not have makes the call a no-op. The host's answers arrive through the native entry
// points, possibly on another thread, so the fields they write are atomic.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

class hNetworkMessage : public eng::Ref {
public:
    std::atomic<std::int32_t> countryCode{0};
    std::atomic<std::int32_t> languageCode{0};
    std::atomic<std::int32_t> nowVersion{0};
    std::atomic<bool> signedIn{false};

    // Creates the instance on first use; releasing the last reference clears it.
    static hNetworkMessage* SharedInstance();

    void JniMessage(int code, int value);
    void JniGooglePlayMsg(int code, int value); // games-service results (hostmsg::kClassicWins ...)
    void analytics_ScreenName(const std::string& name);
    void analytics_Event(const std::string& category, const std::string& action, const std::string& label);
    void moregameCall(const std::string& package);
    // 'g' then a byte: signed in when it is not 0; other messages and ones shorter than
    // two bytes leave the state alone.
    void RiceiveGooglePlayMsg(const unsigned char* bytes, std::size_t length);

    hNetworkMessage() = default;
    ~hNetworkMessage() override;
};

// The numbered messages to the host: the codes of JniMessage, and of JniGooglePlayMsg the
// three marked so. The host knows them by these numbers.
namespace hostmsg {
inline constexpr int kSignOut = 55;          // games-service sign-out
inline constexpr int kPopupShown = 80;       // a popup opened over the screen
inline constexpr int kPopupClosed = 81;      // a popup closed (a closing may send it twice)
inline constexpr int kShare = 84;            // the share sheet
inline constexpr int kFacebookPage = 90;     // the game's Facebook page
inline constexpr int kYouTubePage = 91;      // the game's YouTube page
inline constexpr int kMoreGamesStore = 101;  // more games in the store
inline constexpr int kInterstitial = 104;    // the interstitial slot
inline constexpr int kSignIn = 105;          // games-service sign-in
inline constexpr int kClassicWins = 106;     // JniGooglePlayMsg: the classic wins to the leaderboard
inline constexpr int kStageStars = 107;      // JniGooglePlayMsg: the stage stars to the leaderboard
inline constexpr int kAchievement = 108;     // JniGooglePlayMsg: an achievement unlocked
inline constexpr int kLeaderboards = 116;    // the leaderboards
inline constexpr int kAchievements = 117;    // the achievements
inline constexpr int kInformationPage = 118; // the information page, with the language number
inline constexpr int kBanner = 119;          // the banner slot
inline constexpr int kMoreGamesScreen = 120; // the host's more-games screen
} // namespace hostmsg

// Host class and methods of the bridge.
namespace hostbridge {
inline constexpr const char* kNetworkClass = "com/halvorn/Varnel/NetworkJNI";
inline constexpr const char* kMessageSig = "(III)V";
inline constexpr const char* kScreenNameSig = "(Ljava/lang/String;)V";
inline constexpr const char* kEventSig = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* kGameCallSig = "(Ljava/lang/String;)V";
} // namespace hostbridge
