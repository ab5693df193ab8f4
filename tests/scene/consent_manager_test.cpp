// The consent manager: the country the host reports, the decision at start and what it stores
// (every write on disk at once), agreeing and withdrawing over restarts, and the information
// page.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "consent/GdprManager.h"
#include "consent_support.h"
#include "engine/core/Log.h"

namespace {

using consent_test::ConsentTest;

// These tests play through the life of the consent manager as a series of app starts.
// restartConsent() drops the manager, reads the settings again from disk and makes a new one, so a
// start knows only what an earlier one stored. The host country has to be set before that, because
// the manager judges it while being made; checkGdprOn() then takes the decision. Results are
// checked twice, in the manager's public flags and in settings.plist. The page tests instead read
// the recorded host calls.
class GdprManagerTest : public ConsentTest {};

// What the host answers, what the manager makes of it and what the first decision stores.
struct CountryCase {
    const char* answer;
    // Expected euCountry, noCountry and the outcome of checkGdprOn(), in that order. A country can
    // be neither listed nor none, as "US" is.
    bool listed, none, asked;
};

// The first two letters decide, in either case, so "DEU" and "De-at" count as DE while "D" is too
// short. Only the whole word null, in any case, means no country: "nul" and "nulls" are just
// unlisted. The last row has DE after a two-byte character, so its first two bytes match nothing;
// its literal is split because D and E would otherwise be read as further hex digits of the
// escape.
const CountryCase kCountries[] = {
    {"DE", true, false, true},
    {"de", true, false, true},
    {"DEU", true, false, true},
    {"De-at", true, false, true},
    {"GB", true, false, true},
    {"NO", true, false, true},
    {"IS", true, false, true},
    {"LI", true, false, true},
    {"SK", true, false, true},
    {"D", false, false, false},
    {"US", false, false, false},
    {"CH", false, false, false},
    {"KR", false, false, false},
    {"", false, true, false},
    {"null", false, true, false},
    {"NULL", false, true, false},
    {"Null", false, true, false},
    {"nulls", false, false, false},
    {"nul", false, false, false},
    {"\xc3\x9c"
     "DE",
     false, false, false},
};

TEST_F(GdprManagerTest, TheFirstDecisionFollowsTheReportedCountry)
{
    for (const CountryCase& c : kCountries) {
        SCOPED_TRACE(std::string("host answers \"") + c.answer + "\"");
        setHostCountry(c.answer);
        // Must happen before the restart, which reads this file; otherwise a row would begin with
        // the settings of the row before.
        std::remove((writablePath() + "settings.plist").c_str()); // a fresh device each time
        GdprManager* m = restartConsent();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(storedSettings()[gdpr::kCountryKey].asString(), c.answer); // on disk at once
        EXPECT_EQ(m->euCountry, c.listed);
        EXPECT_EQ(m->noCountry, c.none);
        // Making the manager settles only the country flags. These two stay false until
        // checkGdprOn() runs.
        EXPECT_FALSE(m->gdprActive);
        EXPECT_FALSE(m->askConsent);

        EXPECT_EQ(m->checkGdprOn(), c.asked);
        EXPECT_EQ(m->askConsent, c.asked);
        EXPECT_EQ(m->gdprActive, c.asked);
        // Asking changes nothing stored; not asking closes the question for good.
        EXPECT_EQ(storedFlag(gdpr::kCheckOnKey), c.asked ? -1 : 0);
        // -1 means the key is not on disk: "DE" leaves both keys absent, "US" writes false to
        // both.
        EXPECT_EQ(storedFlag(gdpr::kAgreeKey), c.asked ? -1 : 0);
    }
}

TEST_F(GdprManagerTest, AHostWithoutTheCountryMethodCountsAsNoCountry)
{
    // Has to come before getInstance(), since the country is fetched when the manager is made.
    removeHostMethods();
    GdprManager* m = GdprManager::getInstance();
    EXPECT_EQ(GdprManager::gdpr_getDeviceCountry(), "");
    EXPECT_TRUE(m->noCountry);
    EXPECT_FALSE(m->checkGdprOn());
    EXPECT_EQ(storedFlag(gdpr::kCheckOnKey), 0);
    EXPECT_EQ(storedSettings()[gdpr::kCountryKey].asString(), "");
}

// The lifecycle over starts, one start a step: the country of that start, what the player
// does, and whether that start asks and shows the consent button.
TEST_F(GdprManagerTest, TheAnswerLastsOverStarts)
{
    enum class Then { Nothing, Agree, Withdraw };
    struct Start {
        const char* country;
        // asks is what checkGdprOn() returns, active is gdprActive after it. They differ once the
        // player has agreed: no question, but consent in effect.
        bool asks, active;
        Then then;
    };
    struct Story {
        const char* name;
        std::vector<Start> starts;
    };
    // In the third story, agreeing stores agree 1 and check 0, and withdrawing turns them into 0
    // and 1, which opens the question again. The US start finds it open, but the country is not
    // listed, so it is closed, and the last FR start no longer asks. An agreement, by contrast,
    // outlives a move to the US, as the first story shows.
    const Story stories[] = {
        {"agreed, then never asked again",
         {{"DE", true, true, Then::Agree}, {"DE", false, true, Then::Nothing}, {"US", false, true, Then::Nothing}}},
        {"withdrawn, then asked again where listed",
         {{"FR", true, true, Then::Agree}, {"FR", false, true, Then::Withdraw}, {"FR", true, true, Then::Nothing}}},
        {"withdrawn, then closed outside the list",
         {{"FR", true, true, Then::Agree},
          {"FR", false, true, Then::Withdraw},
          {"US", false, false, Then::Nothing},
          {"FR", false, false, Then::Nothing}}},
        {"left unanswered, asked again", {{"IT", true, true, Then::Nothing}, {"IT", true, true, Then::Nothing}}},
        {"closed outside the list first, never asked",
         {{"US", false, false, Then::Nothing}, {"DE", false, false, Then::Nothing}}},
        {"no country, never asked", {{"null", false, false, Then::Nothing}, {"DE", false, false, Then::Nothing}}},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.name);
        // Once a story, not once a start: the starts of a story must find each other's answers.
        std::remove((writablePath() + "settings.plist").c_str());
        int n = 0;
        for (const Start& start : story.starts) {
            SCOPED_TRACE("start " + std::to_string(++n) + " in " + start.country);
            setHostCountry(start.country);
            GdprManager* m = restartConsent();
            EXPECT_EQ(m->checkGdprOn(), start.asks);
            EXPECT_EQ(m->gdprActive, start.active);
            if (start.then == Then::Agree) {
                // The flags are read from disk straight after the call, so the answer has to be
                // written without waiting for a shutdown.
                m->setAgree();
                EXPECT_TRUE(m->gdprActive);
                EXPECT_EQ(storedFlag(gdpr::kAgreeKey), 1);
                EXPECT_EQ(storedFlag(gdpr::kCheckOnKey), 0);
            } else if (start.then == Then::Withdraw) {
                m->setDisAgree();
                EXPECT_FALSE(m->gdprActive);
                EXPECT_EQ(storedFlag(gdpr::kAgreeKey), 0);
                // 1 leaves the question open for the next start, which asks again only in a listed
                // country.
                EXPECT_EQ(storedFlag(gdpr::kCheckOnKey), 1);
            }
        }
    }
}

TEST_F(GdprManagerTest, TheApplicationAsksAtStartAndPurgesTheManagerAtShutdown)
{
    setHostCountry("DE");
    GameApp::setStartTarget("app");
    {
        // The inner block destroys the application before the last check, so that check sees the
        // state after shutdown.
        GameApp app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        frames(1);
        EXPECT_TRUE(GdprManager::getInstance()->askConsent);
        EXPECT_STREQ(runningType(), "GdprScene");
    }
    // The old manager had askConsent true, so false here shows that getInstance() made another
    // one.
    EXPECT_FALSE(GdprManager::getInstance()->askConsent); // a fresh one, not yet asked
}

TEST_F(GdprManagerTest, PurgeForgetsTheManagerAndIsHarmlessTwice)
{
    GdprManager* first = GdprManager::getInstance();
    // Marks this manager by a flag. Comparing pointers would prove nothing, as a new object may
    // get the old address.
    first->gdprActive = true;
    GdprManager::purgeGdprManager();
    // No getInstance() in between, so this call finds no manager to purge.
    GdprManager::purgeGdprManager();
    EXPECT_FALSE(GdprManager::getInstance()->gdprActive);
}

TEST_F(GdprManagerTest, TheInformationPageIsThePlainHttpAddressOnTheConfiguredServer)
{
    GdprManager* m = GdprManager::getInstance();
    m->goDetailView(); // the server named by the shipped default settings
    // No restart follows: the same manager must read the host name at each call, not keep the one
    // it started with.
    eng::Settings::getInstance()->setStringForKey(gdpr::kServerHostKey, "consent.example.org");
    m->goDetailView();
    const auto calls = hostCallsTo("gdpr_openUrl");
    // An assertion that stops the test, because the lines below index both calls.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].cls, "com/halvorn/util/GdprManager");
    EXPECT_EQ(calls[0].sig, "(Ljava/lang/String;)V");
    EXPECT_EQ(calls[0].stringArg(0), "http://gdpr.halvorn.example:33364/GdprServer/aosdesc.html");
    EXPECT_EQ(calls[1].stringArg(0), "http://consent.example.org:33364/GdprServer/aosdesc.html");
    EXPECT_LE(calls[1].stringArg(0).size(), 127u);
}

// A setting that is no host name would make another address of the page (or none): the page
// is then not opened, with one log line.
TEST_F(GdprManagerTest, ASettingThatIsNoHostNameOpensNothing)
{
    // 90 characters: the longest that keeps the whole address within a 127-byte host text.
    const std::string longest = std::string(60, 'a') + "." + std::string(25, 'b');
    EXPECT_TRUE(gdpr::isServerHostName(longest + ".org"));
    EXPECT_EQ(gdpr::detailPageAddress(longest + ".org").size(), 127u);
    EXPECT_TRUE(gdpr::isServerHostName("a-b.c9.example"));
    // longest + ".orgx" has 91 characters and makes an address of 128, one too many. The label of
    // 64 letters is over the 63 that DNS allows, though the whole name is short. The text with a
    // zero byte is given its length, 8, since a plain literal would end at the zero and pass on
    // just "ex".
    const std::string bad[] = {
        "",
        "evil.example/x?y",
        "a b.example",
        "-a.example",
        "a-.example",
        "a..example",
        ".example",
        "example.",
        "host:80",
        "user@example",
        "http://example.org",
        longest + ".orgx",
        std::string(64, 'a') + ".example",
        std::string("ex\0ample", 8),
        "\xed\x95\x9c.example",
    };
    GdprManager* m = GdprManager::getInstance();
    int warnings = 0;
    eng::setLogSink([&warnings](eng::LogLevel level, const std::string& tag, const std::string&) {
        // Counts only the manager's own warnings, so other log lines cannot upset the total.
        if (level == eng::LogLevel::Warn && tag == "gdpr")
            ++warnings;
    });
    for (const std::string& host : bad) {
        SCOPED_TRACE("host \"" + host + "\"");
        EXPECT_FALSE(gdpr::isServerHostName(host));
        eng::Settings::getInstance()->setStringForKey(gdpr::kServerHostKey, host);
        m->goDetailView();
    }
    // The sink holds a reference to the local counter, so it must be gone before the test returns.
    eng::setLogSink(nullptr);
    EXPECT_TRUE(hostCallsTo("gdpr_openUrl").empty());
    EXPECT_EQ(warnings, static_cast<int>(std::size(bad)));
}

TEST_F(GdprManagerTest, AHostWithoutTheUrlMethodOpensNothing)
{
    GdprManager* m = GdprManager::getInstance();
    removeHostMethods();
    // Drops whatever was recorded while the manager was made, so the empty list below speaks for
    // goDetailView() alone.
    clearRecords();
    m->goDetailView();
    EXPECT_TRUE(hostCalls().empty());
}

} // namespace
