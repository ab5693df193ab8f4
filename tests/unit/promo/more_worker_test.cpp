// The catalogue read on a worker: the reading arrives on the engine thread in a later frame, in
// the order the texts were given; a reading of an earlier fetch is dropped; what is read is what
// the catalogue offers this device. Runs under ThreadSanitizer (scripts/tsan.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <json/value.h>
#include <json/writer.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "promo/MoreManager.h"
#include "promo/MoreReading.h"
#include "promo/MoreWorker.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kOwnId = "com.halvorn.varnel";

// A catalogue of apps "com.maker.appN" (pictures "pN") for n in [first, first + count), every
// screen picture named; the addresses are never fetched.
std::string catalogueText(int first, int count, const std::string& deny = "")
{
    Json::Value root(Json::objectValue);
    root["DENY_APPID"] = deny.empty() ? "com.maker.blocked" : deny;
    root["RATE"] = 40;
    for (const char* key : {"BG_IMG_URL_ROW", "BG_IMG_URL_COL", "GOTIT_IMG_URL", "ICONBACK_IMG_URL", "MORE_IMG_URL",
                            "START_IMG_URL", "X_IMG_URL"})
        root[key] = std::string("test:none/") + key;
    Json::Value list(Json::arrayValue);
    for (int n = first; n < first + count; ++n) {
        Json::Value entry(Json::objectValue);
        entry["AOS_ALLOW_CONTRY_CODE"] = "all";
        entry["AOS_DENY_CONTRY_CODE"] = n % 3 == 0 ? "KR" : "empty"; // every third app not offered in KR
        entry["AOS_PACKAGE"] = "com.maker.app" + std::to_string(n);
        entry["IMG_URL"] = "test:none/p" + std::to_string(n);
        list.append(entry);
    }
    root["PACKAGE"] = list;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, root);
}

morereading::Context contextFor(const std::string& folder)
{
    morereading::Context c;
    c.imageExt = ".png";
    c.ownAppId = kOwnId;
    c.country = "KR";
    c.folder = folder;
    c.showRate = 10;
    return c;
}

class MoreWorkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.made());
        folder = dir.path() + "/";
        eng::Files::getInstance()->setWritableFolder(folder);
        MoreManager::resetForTests();
    }
    void TearDown() override { MoreManager::resetForTests(); }

    // Runs what other threads posted until cond() holds (at most five seconds).
    static bool pumpUntil(const std::function<bool()>& cond)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            eng::Director::getInstance()->getScheduler()->runPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static std::vector<std::string> packages(const std::vector<_IconInfo>& icons)
    {
        std::vector<std::string> ids;
        for (const _IconInfo& icon : icons)
            ids.push_back(icon.package);
        return ids;
    }

    vtest::TempFolder dir{"moreworker"};
    std::string folder;
};

TEST_F(MoreWorkerTest, ReadingsArriveOnTheEngineThreadInTheOrderGiven)
{
    const std::thread::id engineThread = std::this_thread::get_id();
    std::vector<std::size_t> arrived;
    bool allOnEngineThread = true;
    {
        MoreWorker worker;
        for (int apps : {60, 3, 30})
            worker.read(catalogueText(1, apps), contextFor(folder), [&](morereading::Reading& r) {
                allOnEngineThread = allOnEngineThread && std::this_thread::get_id() == engineThread;
                arrived.push_back(r.icons.size() + r.appsLeftOut);
            });
        EXPECT_TRUE(arrived.empty()) << "nothing is taken up before a later frame";
        ASSERT_TRUE(pumpUntil([&] { return arrived.size() == 3; }));
    }
    EXPECT_TRUE(allOnEngineThread);
    // Every third app is denied in KR: 40 of 60, 2 of 3, 20 of 30.
    EXPECT_EQ(arrived, (std::vector<std::size_t>{40, 2, 20}));
}

TEST_F(MoreWorkerTest, AWorkerEndedWithTextsStillQueuedPostsNothingMore)
{
    int arrived = 0;
    const std::string text = catalogueText(1, 5000);
    {
        MoreWorker worker;
        for (int i = 0; i < 5; ++i)
            worker.read(text, contextFor(folder), [&](morereading::Reading&) { ++arrived; });
    } // joins the thread: at most the text it was reading is posted
    for (int i = 0; i < 20; ++i)
        eng::Director::getInstance()->getScheduler()->runPosted();
    EXPECT_LE(arrived, 1);
}

TEST_F(MoreWorkerTest, TheReadingKeepsTheOfferedAppsInOrderWithTheirCachedPictures)
{
    std::ofstream(folder + "p2.png") << "picture";
    std::ofstream(folder + "GOTIT_IMG_URL.png") << "picture";
    const morereading::Reading r = morereading::read(catalogueText(1, 100), contextFor(folder));
    ASSERT_TRUE(r.promotes);
    EXPECT_TRUE(r.allScreenPictures);
    EXPECT_EQ(r.showRate, 40);
    ASSERT_EQ(r.icons.size(), std::size_t(kMoreMaxApps));
    EXPECT_EQ(r.appsLeftOut, std::size_t(100 - 33 - kMoreMaxApps));
    EXPECT_EQ(r.icons[0].package, "com.maker.app1");
    EXPECT_EQ(r.icons[1].package, "com.maker.app2");
    EXPECT_EQ(r.icons[2].package, "com.maker.app4") << "app3 is denied in KR";
    EXPECT_EQ(r.icons[1].state, 1);
    EXPECT_EQ(r.icons[1].image, folder + "p2.png");
    EXPECT_EQ(r.icons[0].state, 0);
    EXPECT_EQ(r.icons[0].image, "test:none/p1.png");
    EXPECT_EQ(r.iconsCached, 1);
    EXPECT_EQ(r.etcCached, 1);
    EXPECT_EQ(r.etc[MoreEtc_GotIt].image, folder + "GOTIT_IMG_URL.png");
    // Five screen pictures and 47 icons to fetch, screen pictures first.
    ASSERT_EQ(r.requests.size(), std::size_t(kMoreEtcCount - 1 + kMoreMaxApps - 1));
    EXPECT_EQ(r.requests.front(), "test:none/BG_IMG_URL_COL.png");
    EXPECT_EQ(r.requests[kMoreEtcCount - 1], "test:none/p1.png");
    ASSERT_EQ(r.log.size(), 1u) << "the apps left out";
    EXPECT_NE(r.log[0].second.find("first 48 are kept"), std::string::npos) << r.log[0].second;
}

TEST_F(MoreWorkerTest, ACatalogueThatDeniesThisAppIsNotTakenUp)
{
    const morereading::Reading r =
        morereading::read(catalogueText(1, 10, std::string("x|") + kOwnId), contextFor(folder));
    EXPECT_FALSE(r.promotes);
    EXPECT_TRUE(r.icons.empty());
    EXPECT_TRUE(r.requests.empty());
    EXPECT_FALSE(morereading::read("{\"PACKAGE\": [", contextFor(folder)).promotes);
}

TEST_F(MoreWorkerTest, TheReadingOfAnEarlierFetchIsDropped)
{
    std::mutex linesMutex;
    std::vector<std::string> lines;
    eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string& message) {
        std::lock_guard<std::mutex> lock(linesMutex);
        lines.push_back(message);
    });
    MoreManager* more = MoreManager::getInstance();
    // Neither address is fetched: a catalogue that is not a web address is refused.
    more->connect_cdn(HALV_OS_ANDROID, HALV_IMGTYPE_PNG, HALV_SCREEN_TALL, kOwnId, "KR", "test:first", false);
    more->setMoreJson(catalogueText(1, 5000)); // long to read: the next fetch starts meanwhile
    EXPECT_TRUE(more->readingCatalogue());
    EXPECT_TRUE(more->icons.empty()) << "read on the worker";
    more->connect_cdn(HALV_OS_ANDROID, HALV_IMGTYPE_PNG, HALV_SCREEN_TALL, kOwnId, "KR", "test:second", false);
    EXPECT_FALSE(more->readingCatalogue()) << "nothing of the current fetch is being read";
    more->setMoreJson(catalogueText(9001, 4));
    EXPECT_TRUE(more->readingCatalogue());
    // The worker reads in order: by the time the second reading is taken up, the first was
    // posted before it and dropped.
    ASSERT_TRUE(pumpUntil([&] { return !more->readingCatalogue(); }));
    for (int i = 0; i < 5; ++i)
        eng::Director::getInstance()->getScheduler()->runPosted();
    EXPECT_EQ(packages(more->icons),
              (std::vector<std::string>{"com.maker.app9001", "com.maker.app9002", "com.maker.app9004"}));
    EXPECT_EQ(more->showRate, 40);
    EXPECT_FALSE(more->ready);
    eng::setLogSink(nullptr);
    // Taken up, the first reading would have asked for its pictures (and logged the refusals)
    // and said that it keeps only 48 of its apps.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("test:none/p1.png"), std::string::npos) << line;
        EXPECT_EQ(line.find("are kept"), std::string::npos) << line;
    }
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("test:none/p9001.png") != std::string::npos; }),
              lines.end())
        << "the second fetch's pictures were asked for";
}

} // namespace
