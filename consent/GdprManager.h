#pragma once
// Whether the player must be asked for consent under the European data-protection rules: the
// device's country from the host, a fixed list of countries, and the answer kept in the
// settings store (every write flushed at once). It also opens the consent information page
// through the host.
#include <string>

#include "engine/core/Ref.h"

class GdprManager : public eng::Ref {
public:
    bool euCountry = false;  // the stored country is one of the listed ones
    bool noCountry = false;  // the host reported no country ("" or "null")
    bool gdprActive = false; // consent is in effect: the options popup shows its consent button
    bool askConsent = false; // the consent popup must be shown now (set by checkGdprOn)

    // Creates the manager on first use and reads the country from the host.
    static GdprManager* getInstance();
    // Releases the manager (at shutdown); nothing when there is none.
    static void purgeGdprManager();
    // The host's answer to "gdpr_getCountry"; empty when the host has no such method.
    static std::string gdpr_getDeviceCountry();
    // Whether the country stored at this start is listed.
    static bool isEuCountry();

    // Once a start: whether to ask for consent now.
    bool checkGdprOn();
    void setAgree();
    void setDisAgree();
    // Asks the host to open the information page; nothing when the host cannot, or when the
    // server's host name setting is missing or not a host name.
    void goDetailView();

    ~GdprManager() override;

private:
    GdprManager() = default;
    void init();
};

namespace gdpr {

// Settings-store keys.
inline constexpr const char* kCountryKey = "GDPR_COUNTRY";
inline constexpr const char* kAgreeKey = "GDPR_AGREE";
inline constexpr const char* kCheckOnKey = "GDPR_CHECK_ON";
// The information server's host name (its default ships in the game's default settings).
inline constexpr const char* kServerHostKey = "GDPR_SERVER_HOST";

inline constexpr const char* kHostClass = "com/halvorn/util/GdprManager";

// The first two characters, ignoring letter case, are one of the 31 listed codes.
bool isListedCountry(const std::string& country);
// "" or "null" in any letter case: the host knows no country.
bool isNoCountry(const std::string& country);
// A DNS host name (letters, digits, '-' and '.'; labels of 1..63 characters, not starting or
// ending with '-') short enough that the whole address fits a host text.
bool isServerHostName(const std::string& host);
// The information page on that server: plain http, its fixed port and path.
std::string detailPageAddress(const std::string& host);

} // namespace gdpr
