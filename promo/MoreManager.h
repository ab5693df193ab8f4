#pragma once
// The more-games catalogue: the maker's other apps, fetched as JSON from an address the host
// gives, filtered for this device, their pictures cached in the writable directory. It answers
// whether the more-games screen may open now and which twelve apps it shows.
//
// Everything here runs on the engine thread: the host's two entry points post their work to
// it, and the HTTP client answers on it. Only the catalogue's text is read on a worker
// (promo/MoreWorker.h), whose reading is taken up on the engine thread.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "promo/MoreCacheName.h"

// Which keys of the catalogue are read.
enum HALV_OS : std::uint8_t {
    HALV_OS_ANDROID = 0, // host text "AOS_PACKAGE"
    HALV_OS_IOS = 1,     // host text "iOS_APPID"
};

// The pictures' file type.
enum HALV_IMGTYPE : std::uint8_t {
    HALV_IMGTYPE_WEBP = 0, // ".webp", host text "webp"
    HALV_IMGTYPE_PNG = 1,  // ".png", host text "png"
};

// The more-games screen's shape.
enum HALV_SCREEN : std::uint8_t {
    HALV_SCREEN_WIDE = 0, // background "BG_IMG_URL_ROW", icons 6 x 2
    HALV_SCREEN_TALL = 1, // background "BG_IMG_URL_COL", icons 3 x 4
};

// One promoted app.
struct _IconInfo {
    // While the catalogue is built: 1 = its picture is on disk. Once it is ready: 1 = the app
    // is installed on this device.
    std::int32_t state = 0;
    std::string image;   // the picture's address until it is on disk, then its local path
    std::string package; // the app id that opens it
};

// The six screen pictures, in this order.
enum _MoreEtcImg {
    MoreEtc_Background = 0,
    MoreEtc_GotIt = 1,
    MoreEtc_IconFrame = 2,
    MoreEtc_More = 3,
    MoreEtc_Start = 4,
    MoreEtc_Close = 5,
};
inline constexpr int kMoreEtcCount = 6;

struct _EtcImgInfo {
    std::int32_t cached = 0; // 1 once the picture is on disk
    std::string image;       // address, then local path
};
extern std::array<_EtcImgInfo, kMoreEtcCount> g_etcInfo;

// The caller's copy of the six local paths, in the order above.
struct _MoreEtcImgInfo {
    std::array<std::string, kMoreEtcCount> image;
};

inline constexpr int kMoreIconSlots = 12;
// The most offered apps a catalogue keeps (in its order): four screens' worth, so that a huge
// catalogue neither floods the network nor waits for a thousand pictures.
inline constexpr int kMoreMaxApps = 4 * kMoreIconSlots;

class MoreWorker;
namespace morereading {
struct Reading;
}

class MoreManager {
public:
    MoreManager();
    ~MoreManager();
    MoreManager(const MoreManager&) = delete;
    MoreManager& operator=(const MoreManager&) = delete;

    static MoreManager* getInstance();
    static MoreManager* m_Instance;

    // Resets and starts a fetch of the catalogue at `url`.
    void connect_cdn(HALV_OS os, HALV_IMGTYPE imageType, HALV_SCREEN screen, const std::string& appId,
                     const std::string& deviceCountry, const std::string& url, bool noStartPromoFlag);
    // First call of a run (the intro's): by the show rate, when ready and the start promotion
    // is allowed. Every later call: whether the catalogue is ready.
    bool isMoreViewOk();
    // Twelve apps at random and the six picture paths; does nothing until ready.
    void getIconlist(_IconInfo (&list)[kMoreIconSlots], _MoreEtcImgInfo& etc);

    // The catalogue's text, as the server sent it: read on a worker, taken up in a later frame.
    void setMoreJson(std::string text);
    // A catalogue's text of the current fetch is being read.
    bool readingCatalogue() const { return readingSerial_ == fetchSerial_ && readingSerial_ != 0; }
    // Once every picture is on disk, checks that each loads (away from the engine thread) and
    // then marks the catalogue ready, with the installed apps known; a picture that does not
    // load is deleted.
    void package_install_check();
    // Splits at every separator, keeping empty pieces ("a||b" gives "a", "", "b").
    static std::vector<std::string> parse(const std::string& text, char separator);

    // The app ids the host reported installed.
    void addInstalledApp(const std::string& appId) { installedApps.push_back(appId); }

    // The largest picture accepted, in pixels each way.
    static constexpr int kMaxPictureSide = 2048;

    // Tests: a fresh instance, as at process start; answers of earlier fetches are dropped.
    static void resetForTests();

    HALV_OS osKind = HALV_OS_ANDROID;
    HALV_SCREEN screenKind = HALV_SCREEN_TALL;
    std::int16_t showRate = 10; // percent
    bool ready = false;
    bool firstAsk = true;
    bool noStartPromo = false;
    std::int16_t iconCount = 0; // icons on disk
    std::int16_t etcCount = 0;  // screen pictures on disk (goal 6)
    std::string imageExt;
    std::string ownAppId;
    std::string country;
    std::vector<_IconInfo> icons;
    std::vector<std::string> installedApps;

private:
    // Whether an answer belongs to the fetch running now.
    bool isCurrent(std::uint32_t serial) const { return serial == fetchSerial_; }
    // GET of a picture's address, once per address and fetch.
    void requestPicture(const std::string& address);
    // A picture's body arrived (status 200): on disk, and every entry with that address filled.
    void onPicture(const std::string& address, const std::vector<char>& body);
    // The worker's reading of the current fetch's catalogue: the apps, pictures and requests.
    void takeReading(morereading::Reading& reading);
    // The answers of the pictures' check, for the paths checked (screen pictures, then icons).
    void finishInstallCheck(const std::vector<std::string>& paths, const std::vector<bool>& loads);

    std::uint32_t fetchSerial_ = 0;
    bool checking_ = false;           // the pictures' check is running
    std::set<std::string> requested_; // picture addresses asked for in this fetch
    morecache::NameClaims names_{""}; // the cache names of this fetch's pictures
    std::uint32_t readingSerial_ = 0; // the fetch whose catalogue the worker reads; 0: none
    std::unique_ptr<MoreWorker> worker_;
};
