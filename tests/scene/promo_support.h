#pragma once
// The more-games tests: a fresh catalogue instance, a catalogue server on the loopback address,
// a writable directory nested in a folder of its own (so that anything written beside it shows),
// the answers the HTTP client delivered and the catalogue's warnings.
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Http.h"
#include "fixture/SceneFixture.h"
#include "promo/MoreManager.h"
#include "support/PromoServer.h"
#include "support/TempFolder.h"

namespace promo_test {

inline const std::string kOwnId = "com.halvorn.varnel";

// Base: the scene fixture, or one derived from it (the menu tests' fixture).
template <class Base>
class PromoFixture : public Base {
protected:
    using Base::frames;

    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(server.ok());
        ASSERT_TRUE(root.made());
        std::filesystem::create_directories(root.file("data"));
        eng::Files::getInstance()->setWritableFolder(root.file("data"));
        MoreManager::resetForTests();
        eng::HttpClient::getInstance()->setDeliveredObserver([this](const eng::HttpResponse& r) {
            ++answers;
            ++answersFor[r.url];
        });
        eng::setLogSink([this](eng::LogLevel level, const std::string& tag, const std::string& message) {
            if (tag == "more" && level >= eng::LogLevel::Warn)
                warnings.push_back(message);
        });
    }
    void TearDown() override
    {
        eng::setLogSink(nullptr);
        eng::HttpClient::getInstance()->setDeliveredObserver(nullptr);
        eng::HttpClient::getInstance()->shutdown(); // drops what still hangs on the server
        MoreManager::resetForTests();
        Base::TearDown();
    }

    static MoreManager* more() { return MoreManager::getInstance(); }

    // connect_cdn as the host's entry point calls it.
    void connect(const std::string& url, const std::string& country = "KR", HALV_SCREEN screen = HALV_SCREEN_TALL,
                 bool noStartPromo = false, HALV_IMGTYPE type = HALV_IMGTYPE_PNG, HALV_OS os = HALV_OS_ANDROID)
    {
        more()->connect_cdn(os, type, screen, kOwnId, country, url, noStartPromo);
    }

    // Engine frames, a millisecond of real time apart, until cond() holds or `seconds` of real
    // time have passed: the HTTP client answers in real time.
    bool waitReal(const std::function<bool()>& cond, double seconds = 10)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The answers delivered, and a catalogue among them read by the worker and taken up.
    bool waitAnswers(int n)
    {
        return waitReal([&] { return answers >= n && !more()->readingCatalogue(); });
    }
    bool waitAnswerFor(const std::string& url)
    {
        return waitReal([&] { return answersFor[url] > 0 && !more()->readingCatalogue(); });
    }
    bool waitReady()
    {
        return waitReal([] { return MoreManager::getInstance()->ready; });
    }
    // Real time passes with frames, for what must not happen.
    void linger(double seconds)
    {
        waitReal([] { return false; }, seconds);
    }

    // The files of the writable directory; its pictures; whether anything else is in the
    // folder that holds it.
    std::set<std::string> allFiles() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root.file("data")))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::set<std::string> cachedFiles() const
    {
        std::set<std::string> pictures;
        for (const std::string& name : allFiles())
            if (name.size() > 4 && (name.substr(name.size() - 4) == ".png" || name.substr(name.size() - 5) == ".webp"))
                pictures.insert(name);
        return pictures;
    }
    bool onlyTheWritableDirectoryBesideIt() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root.path()))
            names.insert(entry.path().filename().string());
        return names == std::set<std::string>{"data"};
    }
    std::string cachePath(const std::string& name) const { return root.file("data/" + name); }

    // The catalogue of apps 1..n with its show rate, published at /more.json.
    std::string publishApps(int n, int rate = 10) { return server.publish(server.catalogue(server.apps(n), rate)); }

    // A fresh instance reads the catalogue, published at a path of its own: answers to earlier
    // fetches (pictures still on their way) cannot be taken for its answer.
    bool readAfresh(const Json::Value& catalogue, const std::string& country = "KR",
                    HALV_SCREEN screen = HALV_SCREEN_TALL)
    {
        MoreManager::resetForTests();
        const std::string url = server.publish(catalogue, "/c" + std::to_string(++fetches) + ".json");
        connect(url, country, screen);
        return waitAnswerFor(url);
    }

    vtest::PromoServer server;
    vtest::TempFolder root{"promo"};
    int answers = 0;
    std::map<std::string, int> answersFor;
    int fetches = 0;
    std::vector<std::string> warnings;
};

using PromoTest = PromoFixture<vtest::SceneTest>;

// Six screen pictures and twelve icons.
inline constexpr int kPicturesOfTwelve = kMoreEtcCount + kMoreIconSlots;

} // namespace promo_test
