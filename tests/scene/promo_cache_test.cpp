// The picture cache against a loopback server: a second run fetches nothing but the catalogue,
// a corrupt cached picture is deleted, fewer than twelve apps never make the catalogue ready, a
// server that fails in any way leaves the game running and the buttons on the host's page, a
// file name from the network is taken only when it is plain and no other address has it,
// pictures download in parallel (six at once), a catalogue keeps its first forty-eight apps.
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/services/Files.h"
#include "promo_support.h"
#include "support/TestPictures.h"
#include "widgets/Screens.h"

namespace {

using promo_test::kPicturesOfTwelve;
using promo_test::PromoTest;
using vtest::HttpReply;

// 8,388,608 bytes. The picture over the cap is one byte longer. The catalogue over it is a valid
// one followed by this many spaces, which JSON allows, so only its size can be the reason for
// refusing it.
constexpr std::size_t kCap = 8 * 1024 * 1024;

// While a picture is written, its final name does not exist yet: the bytes go to a hidden
// temporary file that is then renamed.
std::string g_watchedFolder;
// Shows that the hook ran at all; without it an empty list of names would prove nothing. These are
// globals because the hook is a plain function with no object to keep them in.
int g_writesSeen = 0;
std::vector<std::string> g_finalNamesDuringWrites;
// Called during writes. It lists the watched folder and notes every temporary file whose final
// name already exists beside it.
void watchWrites(std::size_t, std::size_t)
{
    ++g_writesSeen;
    for (const auto& entry : std::filesystem::directory_iterator(g_watchedFolder)) {
        const std::string name = entry.path().filename().string();
        const std::size_t tmp = name.find(".tmp");
        // Takes the final name out of the temporary one. In ".app005.png.tmp" the text ".tmp"
        // starts at 11, so ten characters from position 1 give "app005.png".
        if (name[0] == '.' && tmp != std::string::npos &&
            std::filesystem::exists(g_watchedFolder + "/" + name.substr(1, tmp - 1)))
            g_finalNamesDuringWrites.push_back(name);
    }
}

// Common ground of the cache tests. A test publishes a catalogue on the loopback server, connects
// the manager to it, waits for answers or for readiness, and then compares the requests the server
// saw, the files in the cache and the warnings. The cache outlives MoreManager::resetForTests(),
// which is how one test plays several runs of the application.
class PromoCacheTest : public PromoTest {
protected:
    // The classic game runs meanwhile: whatever the network does, the game goes on.
    void SetUp() override
    {
        PromoTest::SetUp();
        open(screens::make(Screen::ClassicGame).get());
    }

    // The catalogue is not ready, the buttons go to the host, the game still runs, and nothing
    // lies beside the writable directory or half-written in it.
    void expectFallBackAndGameRunning()
    {
        // Call this only after the expected answers are in: before that, a catalogue that will
        // become ready is not ready either.
        EXPECT_FALSE(more()->ready);
        EXPECT_FALSE(more()->isMoreViewOk()) << "the intro's question";
        // Asked twice on purpose, so that a first question that changed the answer to the second
        // would be noticed.
        EXPECT_FALSE(more()->isMoreViewOk()) << "a button's question";
        frames(5);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_NE(screen(), nullptr);
        EXPECT_STREQ(screen()->typeName(), "VarnelGameScene");
        EXPECT_TRUE(onlyTheWritableDirectoryBesideIt());
        // Temporary files start with a dot, so a name that does so is a write that was not
        // finished or not cleaned up.
        for (const std::string& name : allFiles())
            EXPECT_NE(name[0], '.') << "a temporary file stayed: " << name;
    }
};

TEST_F(PromoCacheTest, ASecondRunFetchesOnlyTheCatalogue)
{
    const std::string url = publishApps(12, 100);
    connect(url);
    ASSERT_TRUE(waitReady());
    // One catalogue, twelve icons and six screen pictures make 19 requests.
    EXPECT_EQ(server.requestsSeen(), 1 + kPicturesOfTwelve);
    EXPECT_EQ(cachedFiles().size(), std::size_t(kPicturesOfTwelve));
    for (const _IconInfo& icon : more()->icons) {
        // rfind from position 0 can match only at the start, so this checks that the path begins
        // with the writable folder.
        EXPECT_EQ(icon.image.rfind(eng::Files::getInstance()->writableFolder(), 0), 0u) << icon.image;
        EXPECT_EQ(icon.state, 0) << "ready: 1 now means installed";
    }

    MoreManager::resetForTests(); // the next run of the application
    connect(url);
    // The server and answersFor go on counting across the reset, so the second run's catalogue is
    // answer number 2. Reading it is a step of its own after the answer, hence the second
    // condition.
    ASSERT_TRUE(waitReal([&] { return answersFor[url] == 2 && !more()->readingCatalogue(); }));
    // The icons are counted as soon as the catalogue is read, while ready comes later, after the
    // cached pictures have been checked.
    EXPECT_EQ(more()->iconCount, 12) << "every icon on disk when the catalogue is read";
    EXPECT_EQ(more()->etcCount, kMoreEtcCount);
    ASSERT_TRUE(waitReady()) << "once the pictures are checked";
    // A request that must not come can only be ruled out after some time, so the test waits a
    // little before counting.
    linger(0.05);
    EXPECT_EQ(server.requestsSeen(), 1 + kPicturesOfTwelve + 1) << "nothing but the catalogue";
    EXPECT_TRUE(more()->isMoreViewOk());
}

// The file is named as it lies in the cache, with its extension.
struct CorruptCase {
    const char* name;
    const char* file;
};
// GoogleTest uses this to print a parameter by its name in its messages, where it would otherwise
// dump the bytes of the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
// One app icon and two screen pictures, because both kinds must be checked when they come from the
// cache.
const CorruptCase kCorruptCases[] = {{"Icon", "app005.png"}, {"Frame", "frame.png"}, {"Background", "bg_col.png"}};

class CorruptPictureTest : public PromoCacheTest, public ::testing::WithParamInterface<CorruptCase> {};

// Plays three runs: the first fills the cache, the second finds one picture cut in half and
// deletes it, the third fetches that picture again.
TEST_P(CorruptPictureTest, IsDeletedTheCatalogueIsNotReadyAndTheNextRunFetchesItAgain)
{
    const std::string url = publishApps(12);
    connect(url);
    ASSERT_TRUE(waitReady());
    const std::string path = cachePath(GetParam().file);
    // Keeps the name and the first half of the bytes, so a check that only asked whether the file
    // exists would accept it.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    const int requests = server.requestsSeen();

    MoreManager::resetForTests();
    warnings.clear();
    connect(url);
    ASSERT_TRUE(waitReal([&] { return answersFor[url] == 2 && !more()->readingCatalogue(); }));
    // A separate wait, because the pictures are checked after the catalogue has been read.
    ASSERT_TRUE(waitReal([&] { return !std::filesystem::exists(path); })) << "deleted once checked";
    linger(0.05);
    // 17 of the 18 pictures stay.
    EXPECT_EQ(cachedFiles().size(), std::size_t(kPicturesOfTwelve - 1)) << "only that one goes";
    EXPECT_EQ(warnings.size(), 1u);
    expectFallBackAndGameRunning();
    // The one new request is the catalogue. The deleted picture stays missing until the next run.
    EXPECT_EQ(server.requestsSeen(), requests + 1) << "not fetched again in this run";

    MoreManager::resetForTests();
    connect(url);
    ASSERT_TRUE(waitReady());
    // Two more than after the second run: the catalogue again and the one missing picture.
    EXPECT_EQ(server.requestsSeen(), requests + 1 + 2);
    EXPECT_TRUE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Pictures, CorruptPictureTest, ::testing::ValuesIn(kCorruptCases),
                         [](const ::testing::TestParamInfo<CorruptCase>& info) {
                             return std::string(info.param.name);
                         });

// What counts is the number of offered apps, apps minus elsewhere, and it has to reach twelve: 13
// - 2 = 11 is too few, 13 - 1 = 12 is enough.
struct CountCase {
    const char* name;
    int apps, elsewhere; // apps in the catalogue, of which offered only in another country
    bool ready;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
const CountCase kCountCases[] = {
    {"ElevenApps", 11, 0, false},
    {"ThirteenAppsTwoElsewhere", 13, 2, false},
    {"ThirteenAppsOneElsewhere", 13, 1, true},
    {"TwelveApps", 12, 0, true},
    {"ThirtyApps", 30, 0, true},
};

class AppCountTest : public PromoCacheTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(AppCountTest, TwelveOfferedAppsAtLeastMakeTheCatalogueReady)
{
    const CountCase& c = GetParam();
    std::vector<vtest::PromoApp> apps = server.apps(c.apps);
    // Neither of these countries is the one the test connects from, so these apps drop out before
    // their icons are fetched.
    for (int i = 0; i < c.elsewhere; ++i)
        apps[std::size_t(i)].allow = "JP|CN";
    connect(server.publish(server.catalogue(apps)));
    const int offered = c.apps - c.elsewhere;
    // Waits for a number of answers and not for readiness, which the short catalogues never reach.
    // Eleven offered apps give 1 + 6 + 11 = 18 answers.
    ASSERT_TRUE(waitAnswers(1 + kMoreEtcCount + offered));
    EXPECT_EQ(int(more()->icons.size()), offered);
    EXPECT_EQ(more()->iconCount, offered) << "every offered icon is on disk";
    if (c.ready) {
        EXPECT_TRUE(waitReady());
        return;
    }
    // Leaves time for a readiness that would come late, after the last answer.
    linger(0.1);
    expectFallBackAndGameRunning();
}

INSTANTIATE_TEST_SUITE_P(Catalogues, AppCountTest, ::testing::ValuesIn(kCountCases),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// Something the server does wrong: set up on the server before the fetch, with the answers
// that then come (a request that hangs is never answered).
struct FailureCase {
    const char* name;
    // Either replaces an answer on the server or edits the catalogue. The test publishes the
    // catalogue again only in the second case.
    void (*arrange)(vtest::PromoServer& server, Json::Value& catalogue);
    // A whole run has 19 answers, the catalogue and 18 pictures. A picture that hangs, or one
    // refused before it is requested, leaves 18; a catalogue that fails ends it at 1, and one that
    // hangs at 0.
    int answers;
    const char* missing = nullptr; // the picture that must not be in the cache afterwards
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Promises twice the body's length, sends half of the body and closes. For 1000 bytes the header
// says 2000 and 500 arrive, so the client can tell that the answer is incomplete.
HttpReply cutShort(const std::string& body)
{
    return HttpReply::raw("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size() * 2) +
                          "\r\nConnection: close\r\n\r\n" + body.substr(0, body.size() / 2));
}

// The rows for the catalogue break the one file all else depends on, so no picture is fetched. The
// rows for pictures break one of 18, and the others must still arrive.
const FailureCase kFailureCases[] = {
    {"CatalogueNotFound",
     [](vtest::PromoServer& s, Json::Value&) { s.serve("/more.json", HttpReply::withStatus("404 Not Found")); }, 1},
    {"CatalogueServerError",
     [](vtest::PromoServer& s, Json::Value&) {
         s.serve("/more.json", HttpReply::withStatus("500 Internal Server Error"));
     },
     1},
    {"CatalogueOtherSuccessStatus",
     [](vtest::PromoServer& s, Json::Value& c) {
         // The body is the good catalogue, so the status alone must be what refuses it: a success
         // code other than 200 is not enough.
         HttpReply r = HttpReply::withStatus("203 Non-Authoritative Information", vtest::PromoServer::text(c));
         s.serve("/more.json", r);
     },
     1},
    {"CatalogueClosedEarly",
     [](vtest::PromoServer& s, Json::Value& c) { s.serve("/more.json", cutShort(vtest::PromoServer::text(c))); }, 1},
    {"CatalogueNeverAnswers", [](vtest::PromoServer& s, Json::Value&) { s.serve("/more.json", HttpReply::hang()); }, 0},
    {"CatalogueNotJson", [](vtest::PromoServer& s, Json::Value&) { s.serve("/more.json", HttpReply::ok("<html>")); },
     1},
    {"CatalogueNestedTooDeep",
     [](vtest::PromoServer& s, Json::Value&) { s.serve("/more.json", HttpReply::ok(std::string(200000, '['))); }, 1},
    {"CatalogueNotAnObject",
     [](vtest::PromoServer& s, Json::Value&) { s.serve("/more.json", HttpReply::ok("[1, 2]")); }, 1},
    {"CatalogueOverTheCap",
     [](vtest::PromoServer& s, Json::Value& c) {
         s.serve("/more.json", HttpReply::ok(vtest::PromoServer::text(c) + std::string(kCap, ' ')));
     },
     1},
    {"PictureNotFound",
     [](vtest::PromoServer& s, Json::Value&) { s.serve("/p/app005.png", HttpReply::withStatus("404 Not Found")); },
     1 + kPicturesOfTwelve, "app005.png"},
    {"PictureServerError",
     [](vtest::PromoServer& s, Json::Value&) {
         s.serve("/p/frame.png", HttpReply::withStatus("500 Internal Server Error"));
     },
     1 + kPicturesOfTwelve, "frame.png"},
    {"PictureClosedEarly",
     [](vtest::PromoServer& s, Json::Value&) { s.serve("/p/app005.png", cutShort(vtest::promoPicture("app05.png"))); },
     1 + kPicturesOfTwelve, "app005.png"},
    {"PictureNeverAnswers", [](vtest::PromoServer& s, Json::Value&) { s.serve("/p/app005.png", HttpReply::hang()); },
     kPicturesOfTwelve, "app005.png"},
    {"PictureOverTheCap",
     [](vtest::PromoServer& s, Json::Value&) { s.serve("/p/app005.png", HttpReply::ok(std::string(kCap + 1, 'x'))); },
     1 + kPicturesOfTwelve, "app005.png"},
    {"PictureNotAPicture",
     [](vtest::PromoServer& s, Json::Value&) { s.serve("/p/app005.png", HttpReply::ok("<html>moved</html>")); },
     1 + kPicturesOfTwelve, "app005.png"},
    {"PictureLargerThanAllowed",
     [](vtest::PromoServer& s, Json::Value&) { s.serve("/p/bg_col.png", HttpReply::ok(vtest::pngOfSize(480, 2049))); },
     1 + kPicturesOfTwelve, "bg_col.png"},
    {"PictureRedirectedToAFile",
     [](vtest::PromoServer& s, Json::Value&) {
         // The redirect leads from the server to a file on the local disk. Following it would copy
         // that file into the cache under the picture's name.
         HttpReply r = HttpReply::withStatus("302 Found");
         r.headers = "Location: file:///etc/hostname\r\n";
         s.serve("/p/app005.png", r);
     },
     1 + kPicturesOfTwelve, "app005.png"},
    {"PictureOfAnotherScheme",
     [](vtest::PromoServer&, Json::Value& c) { c["PACKAGE"][4]["IMG_URL"] = "file:///etc/hostname"; },
     1 + kPicturesOfTwelve, "hostname.png"},
    {"HostileIconName",
     [](vtest::PromoServer& s, Json::Value& c) { c["PACKAGE"][4]["IMG_URL"] = s.url("/p/..%2F..%2Fescape"); },
     kPicturesOfTwelve, "app005.png"},
};

class ServerFailureTest : public PromoCacheTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ServerFailureTest, LeavesTheGameRunningAndTheButtonsOnTheHostsPage)
{
    const FailureCase& c = GetParam();
    // Twelve good apps are just enough for a ready catalogue, so the one arranged failure is the
    // only thing that can prevent it.
    Json::Value catalogue = server.catalogue(server.apps(12), 100);
    // Kept to find out whether arrange edited the catalogue.
    const Json::Value plain = catalogue;
    const std::string url = server.publish(catalogue);
    // Has to come after publishing, so that an answer set here replaces the good one.
    c.arrange(server, catalogue);
    // Publishing again in every case would put the good catalogue back over an answer that arrange
    // set for /more.json.
    if (catalogue != plain)
        server.publish(catalogue);
    connect(url);
    ASSERT_TRUE(waitAnswers(c.answers)) << answers << " answers";
    // Waiting for zero answers is over at once. Without this second wait the checks could run
    // before the client had asked for anything.
    if (c.answers == 0) {
        ASSERT_TRUE(waitReal([&] { return server.requestsFor("/more.json") == 1; }));
    }
    linger(0.1);
    expectFallBackAndGameRunning();
    if (c.missing) {
        EXPECT_FALSE(cachedFiles().count(c.missing)) << c.missing;
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

// The last segment of a picture's address, before the extension is added.
struct NameCase {
    const char* name;
    std::string segment;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
// Each row breaks the rule for plain names in one way. An address with a query or a fragment is
// refused as a whole; the part before the ? or # is not used as a name.
const NameCase kHostileNames[] = {
    {"Hidden", ".cache"},
    {"Nothing", ""},
    {"DotDot", ".."},
    {"Space", "my icon"},
    {"EncodedSlash", "a%2Fb"},
    {"Backslash", "a\\b"},
    {"Colon", "c:icon"},
    {"Query", "icon?v=2"},
    {"Fragment", "icon#x"},
    {"NonAscii", "caf\xc3\xa9"},
    {"ControlCharacter", "a\nb"},
    {"OneByteTooLong", std::string(125, 'n')}, // 129 bytes with ".png"
};

class HostileNameTest : public PromoCacheTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(HostileNameTest, AnIconWithItIsRefusedWithOneLineAndNothingIsFetchedForIt)
{
    Json::Value catalogue = server.catalogue(server.apps(12));
    // Index 3 is the fourth app, com.maker.app004, which the warning has to name.
    catalogue["PACKAGE"][3]["IMG_URL"] = server.url("/p/") + GetParam().segment;
    connect(server.publish(catalogue));
    ASSERT_TRUE(waitAnswers(kPicturesOfTwelve)); // the catalogue and seventeen pictures
    linger(0.1);
    // The constant fits by its value: one catalogue and 17 pictures are 18 requests. The refused
    // address must not reach the server.
    EXPECT_EQ(server.requestsSeen(), kPicturesOfTwelve);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("com.maker.app004"), std::string::npos) << warnings[0];
    // The other eleven icons are fetched all the same, but eleven are too few for a ready
    // catalogue.
    EXPECT_EQ(more()->iconCount, 11) << "it counts as missing";
    EXPECT_EQ(cachedFiles().size(), std::size_t(kPicturesOfTwelve - 1));
    expectFallBackAndGameRunning();
}

TEST_P(HostileNameTest, AScreenPictureWithItIsRefusedToo)
{
    Json::Value catalogue = server.catalogue(server.apps(12));
    catalogue["GOTIT_IMG_URL"] = server.url("/p/") + GetParam().segment;
    connect(server.publish(catalogue));
    ASSERT_TRUE(waitAnswers(kPicturesOfTwelve));
    linger(0.1);
    EXPECT_EQ(server.requestsSeen(), kPicturesOfTwelve);
    EXPECT_EQ(warnings.size(), 1u);
    // Five of the six screen pictures. All twelve icons are there, so this shows that a missing
    // screen picture alone keeps the catalogue from being ready.
    EXPECT_EQ(more()->etcCount, 5);
    expectFallBackAndGameRunning();
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest, ::testing::ValuesIn(kHostileNames),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(PromoCacheTest, PlainNamesUpToTheLimitAreTaken)
{
    // 124 letters and the four of ".png" make exactly the limit of 128; the hostile name of 125
    // letters is the first one over it.
    const std::string longest(128 - 4, 'L'); // 128 bytes with ".png"
    Json::Value catalogue = server.catalogue(server.apps(12));
    catalogue["PACKAGE"][0]["IMG_URL"] = server.picture(longest);
    // Capitals, digits, a dash, an underscore and a dot inside the name are all plain. The ".v9"
    // is not taken for an extension, so the file becomes Icon-2_b.v9.png.
    catalogue["PACKAGE"][1]["IMG_URL"] = server.picture("Icon-2_b.v9");
    server.serve("/p/" + longest + ".png", HttpReply::ok(vtest::promoPicture("app01.png")));
    server.serve("/p/Icon-2_b.v9.png", HttpReply::ok(vtest::promoPicture("app02.png")));
    connect(server.publish(catalogue));
    ASSERT_TRUE(waitReady());
    EXPECT_TRUE(cachedFiles().count(longest + ".png"));
    EXPECT_TRUE(cachedFiles().count("Icon-2_b.v9.png"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PromoCacheTest, APictureIsWrittenUnderATemporaryNameAndRenamed)
{
    // The folder must be set and the counters emptied before the hook is installed, as watchWrites
    // uses them from the first write on.
    g_watchedFolder = root.file("data");
    g_writesSeen = 0;
    g_finalNamesDuringWrites.clear();
    eng::Files::setWriteHookForTests(watchWrites);
    connect(publishApps(12));
    // Kept in a variable so that the hook is removed before the assertion. A failing ASSERT
    // returns at once and would leave the hook in place for later tests.
    const bool ready = waitReady();
    eng::Files::setWriteHookForTests(nullptr);
    ASSERT_TRUE(ready);
    // At least one write for each picture, which proves that the hook was watching.
    EXPECT_GE(g_writesSeen, kPicturesOfTwelve);
    EXPECT_TRUE(g_finalNamesDuringWrites.empty()) << g_finalNamesDuringWrites.front();
}

TEST_F(PromoCacheTest, PicturesDownloadAtTheSameTimeSixAtOnce)
{
    // Each picture takes a while to come: one after another, at most one would be on its way;
    // without a cap, all eighteen.
    std::vector<std::string> paths;
    for (const char* name : {"bg_col", "gotit", "frame", "more", "start", "close"})
        paths.push_back(std::string("/p/") + name + ".png");
    for (int n = 1; n <= 12; ++n)
        paths.push_back("/p/" + vtest::PromoServer::appName(n) + ".png");
    for (const std::string& path : paths) {
        // The three characters after "/p/" tell an icon from a screen picture. All icons get the
        // same committed picture, while "/p/frame.png" gets frame.png.
        HttpReply slow = HttpReply::ok(vtest::promoPicture(path.substr(3, 3) == "app" ? "app01.png" : path.substr(3)));
        // Long enough for the requests to overlap; with instant answers the peak would say little
        // about the cap.
        slow.delayMs = 400;
        server.serve(path, slow);
    }
    connect(publishApps(12));
    ASSERT_TRUE(waitReady());
    // The server counts a request until it has written its last byte; the client may start the
    // next one as soon as it has read that byte, so the server can see one more for a moment.
    const int cap = int(eng::HttpLimits::kMaxConnectionsPerHost);
    // With a cap of six, a peak of 5, 6 or 7 passes. That is well away from both one after another
    // and all eighteen.
    EXPECT_GE(server.peakInFlight(), cap - 1) << "the pictures come side by side";
    EXPECT_LE(server.peakInFlight(), cap + 1) << "at most the cap (without one: all eighteen)";
}

// Sharing an address is allowed, unlike two addresses that end in the same name, which
// SharedNameTest covers.
TEST_F(PromoCacheTest, AnAddressSharedByEntriesIsFetchedOnce)
{
    std::vector<vtest::PromoApp> apps = server.apps(13);
    apps[12].picture = apps[0].picture; // app013 shows app001's picture
    Json::Value catalogue = server.catalogue(apps);
    catalogue["START_IMG_URL"] = catalogue["MORE_IMG_URL"];
    connect(server.publish(catalogue));
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(server.requestsFor("/p/app001.png"), 1);
    EXPECT_EQ(server.requestsFor("/p/more.png"), 1);
    // Both entries count as having their picture although it was fetched once: 13 icons and all
    // six screen pictures.
    EXPECT_EQ(more()->iconCount, 13);
    EXPECT_EQ(more()->etcCount, kMoreEtcCount);
}

// A second address whose last segment is a name another address already has in this catalogue.
struct SharedNameCase {
    const char* name;
    void (*arrange)(vtest::PromoServer& server, Json::Value& catalogue);
    const char* file;     // the name both addresses end in
    const char* original; // the committed picture the first address serves
    const char* refused;  // what the one warning names
};
void PrintTo(const SharedNameCase& c, std::ostream* os) { *os << c.name; }
const SharedNameCase kSharedNameCases[] = {
    {"IconAfterIcon", [](vtest::PromoServer& s, Json::Value& c) { c["PACKAGE"][12]["IMG_URL"] = s.url("/q/app001"); },
     "app001.png", "app01.png", "com.maker.app013"},
    {"IconAfterScreenPicture",
     [](vtest::PromoServer& s, Json::Value& c) { c["PACKAGE"][12]["IMG_URL"] = s.url("/q/more"); }, "more.png",
     "more.png", "com.maker.app013"},
    {"ScreenPictureAfterScreenPicture",
     [](vtest::PromoServer& s, Json::Value& c) { c["START_IMG_URL"] = s.url("/q/more"); }, "more.png", "more.png",
     "screen picture 4"},
    {"OtherHost",
     [](vtest::PromoServer& s, Json::Value& c) {
         std::string other = s.url("/p/app002");
         // 9 is the length of the numeric loopback address being replaced. Path and server stay
         // the same and only the host's spelling differs, which is enough to make it another
         // address.
         other.replace(other.find("127.0.0.1"), 9, "localhost");
         c["PACKAGE"][12]["IMG_URL"] = other;
     },
     "app002.png", "app02.png", "com.maker.app013"},
};

class SharedNameTest : public PromoCacheTest, public ::testing::WithParamInterface<SharedNameCase> {};

TEST_P(SharedNameTest, TheSecondAddressIsRefusedWithOneLineInThisRunAndTheNext)
{
    const SharedNameCase& c = GetParam();
    // The second address would bring another picture.
    server.serve("/q/app001.png", HttpReply::ok(vtest::promoPicture("app09.png")));
    server.serve("/q/more.png", HttpReply::ok(vtest::promoPicture("app09.png")));
    // Thirteen apps, so that twelve icons remain when the last one is refused.
    Json::Value catalogue = server.catalogue(server.apps(13));
    c.arrange(server, catalogue);
    const std::string url = server.publish(catalogue);
    // In the second run the first address's picture is already in the cache. The second address
    // must be refused then too, and not be served from the file that has its name.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "next run, the first address's picture cached");
        MoreManager::resetForTests();
        warnings.clear();
        connect(url);
        // answersFor is not emptied by the reset, so it reads 1 in the first run and 2 in the
        // second.
        ASSERT_TRUE(waitReal([&] { return answersFor[url] == run + 1; }));
        // Also gives the pictures of the first run time to arrive, since the first address's file
        // is compared below.
        linger(0.2);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.refused), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.file), std::string::npos) << warnings[0];
        EXPECT_EQ(server.requestsFor("/q/app001.png") + server.requestsFor("/q/more.png"), 0);
        EXPECT_EQ(eng::Files::getInstance()->getStringFromFile(cachePath(c.file)), vtest::promoPicture(c.original))
            << "the first address's picture, untouched";
        for (const _IconInfo& icon : more()->icons)
            if (icon.package == "com.maker.app013") {
                // The refused app keeps its entry in the list, but must not point at the file of
                // the app that has the name.
                EXPECT_NE(icon.image, cachePath(c.file)) << "it would show another app's picture";
            }
        // With an icon refused, twelve icons are still there, yet the catalogue is not ready: the
        // icon of every offered app is needed, not just twelve of them.
        expectFallBackAndGameRunning(); // a refused picture counts as missing
    }
}

INSTANTIATE_TEST_SUITE_P(Names, SharedNameTest, ::testing::ValuesIn(kSharedNameCases),
                         [](const ::testing::TestParamInfo<SharedNameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PromoCacheTest, ACatalogueKeepsItsFirstFortyEightOfferedApps)
{
    // Of 70 apps the first five are not offered, which leaves 65. The list must start at app006
    // and hold 48, so it ends at app053.
    std::vector<vtest::PromoApp> apps = server.apps(70);
    for (int i = 0; i < 5; ++i)
        apps[std::size_t(i)].allow = "JP"; // not offered here: they take no place
    connect(server.publish(server.catalogue(apps, 100)));
    ASSERT_TRUE(waitReady());
    ASSERT_EQ(more()->icons.size(), std::size_t(kMoreMaxApps));
    EXPECT_EQ(more()->icons.front().package, "com.maker.app006");
    EXPECT_EQ(more()->icons.back().package, "com.maker.app053");
    linger(0.05);
    // 1 + 6 + 48 = 55 requests.
    EXPECT_EQ(server.requestsSeen(), 1 + kMoreEtcCount + kMoreMaxApps) << "nothing fetched for the others";
    EXPECT_EQ(server.requestsFor("/p/app054.png"), 0);
    ASSERT_EQ(warnings.size(), 1u);
    // The warning gives the number of offered apps, 65 and not 70, and the number kept.
    EXPECT_NE(warnings[0].find("65 apps"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("48"), std::string::npos) << warnings[0];
}

TEST_F(PromoCacheTest, AnswersToAnEarlierFetchAreDropped)
{
    HttpReply slow = HttpReply::ok(vtest::PromoServer::text(server.catalogue(server.apps(12))));
    slow.delayMs = 300;
    server.serve("/slow.json", slow);
    std::vector<vtest::PromoApp> others = server.apps(24);
    // Drops app001 to app012 and leaves app013 to app024, so the two catalogues have no app in
    // common and the first package tells which one was taken.
    others.erase(others.begin(), others.begin() + 12);
    const std::string fast = server.publish(server.catalogue(others));

    connect(server.url("/slow.json"));
    // Lets the first fetch get under way before the second one replaces it.
    frames(1);
    connect(fast);
    ASSERT_TRUE(waitReady());
    // The slow answer must really have arrived, after the fast catalogue became ready. Otherwise
    // the checks below would pass without it ever having been dropped.
    ASSERT_TRUE(waitReal([&] { return answersFor[server.url("/slow.json")] == 1; }));
    linger(0.1);
    ASSERT_EQ(more()->icons.size(), 12u);
    EXPECT_EQ(more()->icons[0].package, "com.maker.app013");
    EXPECT_TRUE(more()->ready);
    EXPECT_EQ(server.requestsFor("/p/app001.png"), 0) << "the first catalogue's pictures are not fetched";
}

TEST_F(PromoCacheTest, WebpPicturesAreCachedWithTheirExtension)
{
    // The picture type decides the extension of every cached file, and the wide screen asks for
    // bg_row in place of bg_col.
    connect(publishApps(12), "KR", HALV_SCREEN_WIDE, false, HALV_IMGTYPE_WEBP);
    ASSERT_TRUE(waitReady());
    EXPECT_TRUE(cachedFiles().count("bg_row.webp"));
    EXPECT_TRUE(cachedFiles().count("app012.webp"));
    EXPECT_FALSE(cachedFiles().count("bg_col.webp")) << "the wide screen's background only";
}

} // namespace
