#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/services/HostCalls.h"
#include "host/StandInHost.h"

namespace {

using Signature = std::tuple<std::string, std::string, std::string>;

// Used in both directions: all of these must exist after registration, and none of them when the
// host is switched off. The signatures are JNI descriptors, so (III)V takes three ints and returns
// nothing. A method added to the host must be added here by hand, since the tests look up only
// what is listed.
const std::vector<Signature>& hostMethods()
{
    static const std::vector<Signature> all = {
        {"com/halvorn/Varnel/NetworkJNI", "doJniMessage", "(III)V"},
        {"com/halvorn/Varnel/NetworkJNI", "doJniMessageInt", "(III)V"},
        {"com/halvorn/Varnel/NetworkJNI", "doAnalytics_ScreenName", "(Ljava/lang/String;)V"},
        {"com/halvorn/Varnel/NetworkJNI", "doAnalytics_Event",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"com/halvorn/Varnel/NetworkJNI", "doGameCall", "(Ljava/lang/String;)V"},
        {"com/halvorn/util/GdprManager", "gdpr_getCountry", "()Ljava/lang/String;"},
        {"com/halvorn/util/GdprManager", "gdpr_openUrl", "(Ljava/lang/String;)V"},
    };
    return all;
}

class StandInHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::reset();
        eng::HostCalls::getInstance()->clear();
        auto* bridge = hNetworkMessage::SharedInstance();
        // The bridge is a shared instance, so its fields are cleared by hand; a value found later
        // was then set by the test itself.
        bridge->signedIn = false;
        bridge->languageCode = 0;
        bridge->countryCode = 0;
        bridge->nowVersion = 0;
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed. Messages under other tags are dropped.
        eng::setLogSink([this](eng::LogLevel, const std::string& tag, const std::string& message) {
            if (tag == "host")
                hostLog_.push_back(message);
        });
    }
    void TearDown() override
    {
        eng::setLogSink(nullptr);
        eng::HostCalls::getInstance()->clear();
        eng::Director::reset();
    }

    static void frame() { eng::Director::getInstance()->stepFrame(1.0f / 60); }
    // Sends a code and a value the way the game does; the third int the signature requires is 0
    // throughout these tests.
    static void message(int code, int value)
    {
        eng::HostCalls::getInstance()->callStatic("com/halvorn/Varnel/NetworkJNI", "doJniMessage", "(III)V",
                                                  {code, value, 0});
    }
    bool logged(const std::string& part) const
    {
        for (const auto& line : hostLog_)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> hostLog_;
};

TEST_F(StandInHostTest, RegistersEveryHostMethodWithItsSignature)
{
    registerStandInHostMethods("KR");
    for (const auto& [cls, method, sig] : hostMethods())
        EXPECT_TRUE(eng::HostCalls::getInstance()->has(cls, method, sig)) << method;
}

TEST_F(StandInHostTest, CountryMethodAnswersTheConfiguredCountry)
{
    // Lower case on purpose: the answer must be the configured text as given, not turned into
    // capitals.
    registerStandInHostMethods("de");
    std::string answer;
    ASSERT_TRUE(eng::HostCalls::getInstance()->callStatic("com/halvorn/util/GdprManager", "gdpr_getCountry",
                                                          "()Ljava/lang/String;", {}, &answer));
    EXPECT_EQ(answer, "de");
}

TEST_F(StandInHostTest, SignInIsAnsweredInALaterFrame)
{
    registerStandInHostMethods("US");
    message(105, 0);
    // The call itself must not change the flag; the reply comes with the next frame, so the game
    // never sees its state change in the middle of its own call.
    EXPECT_FALSE(hNetworkMessage::SharedInstance()->signedIn) << "answered inside the call";
    frame();
    EXPECT_TRUE(hNetworkMessage::SharedInstance()->signedIn);
}

TEST_F(StandInHostTest, SignOutIsAnsweredInALaterFrame)
{
    registerStandInHostMethods("US");
    hNetworkMessage::SharedInstance()->signedIn = true;
    message(55, 0);
    EXPECT_TRUE(hNetworkMessage::SharedInstance()->signedIn);
    frame();
    EXPECT_FALSE(hNetworkMessage::SharedInstance()->signedIn);
}

TEST_F(StandInHostTest, OtherMessagesLeaveTheSignInAlone)
{
    registerStandInHostMethods("US");
    // Starting signed in shows that none of these codes signs the player out as 55 does.
    hNetworkMessage::SharedInstance()->signedIn = true;
    for (int code : {80, 81, 84, 90, 91, 101, 116, 117, 118, 119, 120})
        message(code, 0);
    frame();
    EXPECT_TRUE(hNetworkMessage::SharedInstance()->signedIn);
}

TEST_F(StandInHostTest, EveryCallIsLogged)
{
    registerStandInHostMethods("US");
    message(84, 0);
    eng::HostCalls::getInstance()->callStatic("com/halvorn/util/GdprManager", "gdpr_openUrl", "(Ljava/lang/String;)V",
                                              {std::string("http://example.invalid/x")});
    eng::HostCalls::getInstance()->callStatic("com/halvorn/Varnel/NetworkJNI", "doGameCall", "(Ljava/lang/String;)V",
                                              {std::string("com.example.game")});
    // The logged text closes after the code and the value; the third int passed is not shown.
    EXPECT_TRUE(logged("doJniMessage(84, 0)"));
    EXPECT_TRUE(logged("http://example.invalid/x"));
    EXPECT_TRUE(logged("com.example.game"));
}

TEST_F(StandInHostTest, DriverSignInIsDeliveredAtOnce)
{
    // Neither registered methods nor a stepped frame is needed here, unlike the replies to
    // messages 105 and 55.
    standInHostSendSignIn(1);
    EXPECT_TRUE(hNetworkMessage::SharedInstance()->signedIn);
    standInHostSendSignIn(0);
    EXPECT_FALSE(hNetworkMessage::SharedInstance()->signedIn);
}

TEST_F(StandInHostTest, StartHandsTheSettingsToTheGame)
{
    HostSettings settings;
    settings.language = 2;
    settings.country = "JP";
    settings.version = 7;
    startStandInHost(settings);
    auto* bridge = hNetworkMessage::SharedInstance();
    EXPECT_EQ(bridge->languageCode, 2);
    // The two letters are packed into one int with the first in the higher byte: 'J' is 74 and 'P'
    // is 80, so JP becomes 74 * 256 + 80 = 19024.
    EXPECT_EQ(bridge->countryCode, 'J' * 256 + 'P');
    EXPECT_EQ(bridge->nowVersion, 7);
    std::string answer;
    eng::HostCalls::getInstance()->callStatic("com/halvorn/util/GdprManager", "gdpr_getCountry", "()Ljava/lang/String;",
                                              {}, &answer);
    EXPECT_EQ(answer, "JP");
}

TEST_F(StandInHostTest, StartWithoutSettingsUsesTheLocaleAndVersionOne)
{
    // The values are copied because setenv and unsetenv may invalidate the pointers getenv
    // returned. An empty optional means the variable was not set, so it is removed again and not
    // restored as an empty string.
    std::optional<std::string> oldAll, oldLang;
    if (const char* v = std::getenv("LC_ALL"))
        oldAll = v;
    if (const char* v = std::getenv("LANG"))
        oldLang = v;
    // LC_ALL takes precedence over LANG, so a value from the machine running the test would hide
    // the Korean locale set next.
    unsetenv("LC_ALL");
    setenv("LANG", "ko_KR.UTF-8", 1);
    startStandInHost(HostSettings{});
    // Restored straight after the start and before any check, so later tests see the machine's own
    // locale.
    oldAll ? (void)setenv("LC_ALL", oldAll->c_str(), 1) : (void)unsetenv("LC_ALL");
    oldLang ? (void)setenv("LANG", oldLang->c_str(), 1) : (void)unsetenv("LANG");

    auto* bridge = hNetworkMessage::SharedInstance();
    EXPECT_EQ(bridge->languageCode, 1);
    EXPECT_EQ(bridge->countryCode, 'K' * 256 + 'R');
    EXPECT_EQ(bridge->nowVersion, 1);
}

TEST_F(StandInHostTest, NoCountryAnswersAnEmptyCountryAndReportsZero)
{
    HostSettings settings;
    settings.country = "DE"; // overruled
    settings.noCountry = true;
    startStandInHost(settings);
    EXPECT_EQ(hNetworkMessage::SharedInstance()->countryCode, 0);
    // A starting value other than empty proves that the call wrote the empty answer. The method is
    // still registered and the call succeeds; only the country is withheld.
    std::string answer = "unset";
    ASSERT_TRUE(eng::HostCalls::getInstance()->callStatic("com/halvorn/util/GdprManager", "gdpr_getCountry",
                                                          "()Ljava/lang/String;", {}, &answer));
    EXPECT_EQ(answer, "");
}

TEST_F(StandInHostTest, HostNoneRegistersNothingButStillReportsTheLanguage)
{
    HostSettings settings;
    settings.none = true;
    settings.language = 4;
    settings.country = "ES";
    startStandInHost(settings);
    for (const auto& [cls, method, sig] : hostMethods())
        EXPECT_FALSE(eng::HostCalls::getInstance()->has(cls, method, sig)) << method;
    EXPECT_EQ(hNetworkMessage::SharedInstance()->languageCode, 4);
    // With no method registered the sign-in request reaches nobody, so the flag is still false
    // after a frame.
    message(105, 0);
    frame();
    EXPECT_FALSE(hNetworkMessage::SharedInstance()->signedIn);
}

} // namespace
