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
    void JniGooglePlayMsg(int code, int value); // games-service results 106, 107, 108
    void analytics_ScreenName(const std::string& name);
    void analytics_Event(const std::string& category, const std::string& action, const std::string& label);
    void moregameCall(const std::string& package);
    // 'g' then a byte: signed in when it is not 0; other messages and ones shorter than
    // two bytes leave the state alone.
    void RiceiveGooglePlayMsg(const unsigned char* bytes, std::size_t length);

    hNetworkMessage() = default;
    ~hNetworkMessage() override;
};

// Host class and methods of the bridge.
namespace hostbridge {
inline constexpr const char* kNetworkClass = "com/halvorn/Varnel/NetworkJNI";
inline constexpr const char* kMessageSig = "(III)V";
inline constexpr const char* kScreenNameSig = "(Ljava/lang/String;)V";
inline constexpr const char* kEventSig = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* kGameCallSig = "(Ljava/lang/String;)V";
} // namespace hostbridge
