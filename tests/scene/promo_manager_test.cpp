// The host's two entry points (from another thread, their work done in the next frame), the
// start-screen question and the twelve apps at random.
#include <thread>

#include "app/bridge/NativeEntryPoints.h"
#include "engine/services/HostCalls.h"
#include "promo_support.h"
#include "support/TestNames.h"

namespace {

using promo_test::kOwnId;
using promo_test::PromoTest;

// The host calls from its own thread.
void hostMoreSet(const std::string& os, const std::string& type, const std::string& country, const std::string& own,
                 const std::string& url, int screen, int start)
{
    // The host strings are made inside the thread that makes the call and live until it returns.
    // The lambda captures copies of the arguments.
    std::thread host([=] {
        eng::HostString a(os), b(type), c(country), d(own), e(url);
        Java_com_halvorn_util_MoreManager_NativeMoreSet(vnHostEnv(), nullptr, a.get(), b.get(), c.get(), d.get(),
                                                        e.get(), screen, start);
    });
    // Joining first means that the call has finished when the test goes on, so a check made before
    // the next frame has a definite result.
    host.join();
}

// Works like hostMoreSet: the report is handed over on a separate thread and takes effect in the
// next frame.
void hostInstall(const std::string& id)
{
    std::thread host([=] {
        eng::HostString a(id);
        Java_com_halvorn_util_MoreManager_NativeInstallPackage(vnHostEnv(), nullptr, a.get());
    });
    host.join();
}

TEST_F(PromoTest, MoreSetFromTheHostStartsTheFetchInTheNextFrame)
{
    const std::string url = publishApps(12);
    hostMoreSet("iOS_APPID", "webp", "jp", "id77", url, 3, 1);
    EXPECT_TRUE(more()->imageExt.empty()) << "nothing happens on the host's thread";
    frames(1);
    EXPECT_EQ(more()->osKind, HALV_OS_IOS);
    EXPECT_EQ(more()->imageExt, ".webp");
    EXPECT_EQ(more()->screenKind, HALV_SCREEN_TALL) << "any screen but 0 is tall";
    EXPECT_EQ(more()->country, "jp");
    EXPECT_EQ(more()->ownAppId, "id77");
    EXPECT_TRUE(more()->noStartPromo) << "start flag 1";
    // The fetch runs in real time beside the frames, so the request is waited for instead of being
    // expected right after the frame.
    EXPECT_TRUE(waitReal([&] { return server.requestsFor("/more.json") == 1; }));

    // A second call replaces the earlier settings, and an empty country is accepted. Screen 0 and
    // start 2 take the opposite branches of 3 and 1 above.
    hostMoreSet("AOS_PACKAGE", "png", "", kOwnId, url, 0, 2);
    frames(1);
    EXPECT_EQ(more()->osKind, HALV_OS_ANDROID);
    EXPECT_EQ(more()->imageExt, ".png");
    EXPECT_EQ(more()->screenKind, HALV_SCREEN_WIDE);
    EXPECT_EQ(more()->country, "");
    EXPECT_FALSE(more()->noStartPromo) << "only 1 stops the start promotion";
}

struct IgnoredSet {
    const char* name;
    std::string os, type, own, url;
};
// Each row spoils a single argument and keeps the others usable, so the refusal can only come from
// that one. The os key is compared with its exact case, unlike app ids and countries.
const IgnoredSet kIgnoredSets[] = {
    {"UnknownOsKey", "aos", "png", "com.halvorn.varnel", "http://127.0.0.1:9/more.json"},
    {"OsKeyInOtherCase", "ios_appid", "png", "com.halvorn.varnel", "http://127.0.0.1:9/more.json"},
    {"UnknownImageType", "AOS_PACKAGE", "jpg", "com.halvorn.varnel", "http://127.0.0.1:9/more.json"},
    {"NoOwnId", "AOS_PACKAGE", "png", "", "http://127.0.0.1:9/more.json"},
    {"NoAddress", "AOS_PACKAGE", "webp", "com.halvorn.varnel", ""},
};

void PrintTo(const IgnoredSet& c, std::ostream* os) { *os << c.name; }

class IgnoredMoreSetTest : public PromoTest, public ::testing::WithParamInterface<IgnoredSet> {};

TEST_P(IgnoredMoreSetTest, ChangesNothing)
{
    const IgnoredSet& c = GetParam();
    hostMoreSet(c.os, c.type, "KR", c.own, c.url, 1, 0);
    // The call only queues its work, so frames must run before "nothing changed" means anything.
    frames(2);
    EXPECT_TRUE(more()->imageExt.empty());
    EXPECT_TRUE(more()->ownAppId.empty());
    // One refused call gives exactly one warning.
    EXPECT_EQ(warnings.size(), 1u);
    linger(0.05);
    EXPECT_EQ(answers, 0) << "nothing was fetched";
}

INSTANTIATE_TEST_SUITE_P(Host, IgnoredMoreSetTest, ::testing::ValuesIn(kIgnoredSets),
                         [](const ::testing::TestParamInfo<IgnoredSet>& info) { return std::string(info.param.name); });

TEST_F(PromoTest, InstalledAppsFromTheHostAreMarkedWhenTheCatalogueIsReady)
{
    // The same app is reported in two spellings, together with an id that the catalogue lacks.
    // Matching ignores case, and the unknown id marks nothing.
    hostInstall("COM.MAKER.APP003");
    hostInstall("com.maker.app003");
    hostInstall("com.maker.not-in-the-catalogue");
    EXPECT_TRUE(more()->installedApps.empty()) << "nothing happens on the host's thread";
    frames(1);
    EXPECT_EQ(more()->installedApps.size(), 3u) << "kept as reported, twice included";
    // The reports come before the connection, so starting a fetch must not clear them.
    connect(publishApps(12));
    ASSERT_TRUE(waitReady());
    for (const _IconInfo& icon : more()->icons)
        EXPECT_EQ(icon.state, icon.package == "com.maker.app003" ? 1 : 0) << icon.package;
}

TEST_F(PromoTest, TheFirstQuestionFollowsTheShowRateAndLaterOnesTheReadiness)
{
    // Rates of 0 and below never show and rates of 100 and above always do, so the first answer is
    // certain in each row. The flag noStartPromo overrides even a rate of 100.
    struct {
        int rate;
        bool noStartPromo;
        bool first;
    } cases[] = {{100, false, true}, {0, false, false}, {100, true, false}, {-5, false, false}, {250, false, true}};
    for (const auto& c : cases) {
        Json::Value catalogue = server.catalogue(server.apps(12), c.rate);
        // Starts each row with a new manager, so that the question below counts as its first.
        MoreManager::resetForTests();
        const std::string url = server.publish(catalogue, "/rate" + std::to_string(c.rate) + ".json");
        connect(url, "KR", HALV_SCREEN_TALL, c.noStartPromo);
        ASSERT_TRUE(waitReady());
        EXPECT_EQ(more()->isMoreViewOk(), c.first) << "rate " << c.rate << " no start " << c.noStartPromo;
        // The first question has used up the draw; from here on only readiness counts, even at
        // rate 0.
        EXPECT_TRUE(more()->isMoreViewOk()) << "later: ready";
        EXPECT_TRUE(more()->isMoreViewOk());
    }
}

TEST_F(PromoTest, BeforeTheCatalogueIsReadyEveryAnswerIsNo)
{
    EXPECT_FALSE(more()->isMoreViewOk());
    EXPECT_FALSE(more()->isMoreViewOk());
    // The two questions above have spent the first one, and connecting restores it. The question
    // right after connect spends it again, so the last one in this test depends on readiness
    // alone.
    connect(publishApps(12, 100));
    EXPECT_FALSE(more()->isMoreViewOk()) << "a new fetch makes the next question the first again";
    ASSERT_TRUE(waitReady());
    EXPECT_TRUE(more()->isMoreViewOk());
}

TEST_F(PromoTest, TheShowRateIsAPercentChance)
{
    connect(publishApps(12, 30));
    ASSERT_TRUE(waitReady());
    int shown = 0;
    for (int i = 0; i < 1000; ++i) {
        // Only the first question draws against the rate, so the flag is set again for each of the
        // thousand draws.
        more()->firstAsk = true;
        shown += more()->isMoreViewOk() ? 1 : 0;
    }
    // At 30 percent, 300 of 1000 are expected with a standard deviation of about 14.5. The bounds
    // lie some four deviations away, so a chance failure is very rare.
    EXPECT_GT(shown, 240);
    EXPECT_LT(shown, 360);
}

TEST_F(PromoTest, TheIconListIsTwelveDifferentAppsInARandomOrder)
{
    _IconInfo list[kMoreIconSlots];
    _MoreEtcImgInfo pictures;
    // A marker value shows whether getIconlist writes to the caller's array before the catalogue
    // is ready.
    list[0].package = "untouched";
    more()->getIconlist(list, pictures);
    EXPECT_EQ(list[0].package, "untouched") << "nothing before the catalogue is ready";
    EXPECT_TRUE(pictures.image[0].empty());

    // Thirty apps for twelve slots, so that the choice of apps can vary as well as their order.
    connect(publishApps(30));
    ASSERT_TRUE(waitReady());
    std::set<std::string> everShown;
    std::vector<std::string> firstVisit;
    bool orderChanged = false;
    // An app misses one visit with chance 18/30, and all forty with about one in a billion, so
    // finding all thirty below is practically certain if the choice is even.
    for (int visit = 0; visit < 40; ++visit) {
        more()->getIconlist(list, pictures);
        std::vector<std::string> ids;
        for (const _IconInfo& icon : list)
            ids.push_back(icon.package);
        // A set drops duplicates, so a size of twelve proves that no app fills two slots.
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 12u) << "twelve different apps";
        everShown.insert(ids.begin(), ids.end());
        if (visit == 0)
            firstVisit = ids;
        else if (ids != firstVisit)
            orderChanged = true;
    }
    EXPECT_TRUE(orderChanged);
    EXPECT_EQ(everShown.size(), 30u) << "every app has its chance";
    for (int i = 0; i < kMoreEtcCount; ++i)
        EXPECT_EQ(pictures.image[std::size_t(i)], g_etcInfo[std::size_t(i)].image);
    // Once the manager is ready the background is given as a path in the cache, no longer as an
    // address.
    EXPECT_EQ(pictures.image[MoreEtc_Background], cachePath("bg_col.png"));
}

} // namespace
