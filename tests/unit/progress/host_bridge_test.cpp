/*
 * Tests the bridge between game and host in both directions. Calls made on hNetworkMessage end up
 * in the recorder calls_ as a method name with its arguments, in the order they were made. Values
 * from the host come in through the Java entry points and are stored in the shared bridge object,
 * where the game reads them. The host may call from a thread of its own, so one test runs both
 * sides at the same time.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ProgressFixture.h"
#include "app/bridge/NativeEntryPoints.h"

namespace {

// Plays the host: it makes the byte array, hands it to the entry point and releases it afterwards,
// so the array lives just for the call.
void sendBytes(std::vector<unsigned char> bytes)
{
    VnHostByteArray array = vnNewByteArray(bytes.data(), static_cast<int>(bytes.size()));
    Java_com_halvorn_Varnel_Varnel_doneGooPlayMessage(vnHostEnv(), nullptr, array);
    vnReleaseByteArray(array);
}

std::vector<std::string> texts(const HostCall& call)
{
    std::vector<std::string> out;
    // std::get throws when an argument is not a text, so a number in its place fails the test
    // instead of being skipped.
    for (const auto& arg : call.args)
        out.push_back(std::get<std::string>(arg));
    return out;
}

} // namespace

TEST_F(ProgressTest, UnregisteredHostMethodsAreNoOps)
{
    // Takes away the registered methods, the recorder's among them. The calls below then find no
    // receiver and have to return quietly.
    eng::HostCalls::getInstance()->clear();
    hNetworkMessage* bridge = hNetworkMessage::SharedInstance();
    bridge->JniMessage(81, 0);
    bridge->JniGooglePlayMsg(106, 3);
    bridge->analytics_ScreenName("MAINMENU");
    bridge->analytics_Event("MAINMENU", "SELECT", "SHARED");
    bridge->moregameCall("com.example.game");
    EXPECT_TRUE(calls_.empty());
}

TEST_F(ProgressTest, MessagesCarryCodeValueAndZeroInOrder)
{
    hNetworkMessage* bridge = hNetworkMessage::SharedInstance();
    bridge->JniMessage(119, 0);
    bridge->JniMessage(81, 5);
    bridge->JniGooglePlayMsg(108, 6);
    ASSERT_EQ(calls_.size(), 3u);
    // The bridge method called decides the host method: JniMessage goes to doJniMessage,
    // JniGooglePlayMsg to doJniMessageInt. Both add a third argument of 0.
    EXPECT_EQ(calls_[0].method, "doJniMessage");
    EXPECT_EQ(calls_[0].args, (eng::HostArgs{119, 0, 0}));
    EXPECT_EQ(calls_[1].args, (eng::HostArgs{81, 5, 0}));
    EXPECT_EQ(calls_[2].method, "doJniMessageInt");
    EXPECT_EQ(calls_[2].args, (eng::HostArgs{108, 6, 0}));
}

TEST_F(ProgressTest, AnalyticsAndMoreGamesCallsPassTheirTextsInOrder)
{
    hNetworkMessage* bridge = hNetworkMessage::SharedInstance();
    bridge->analytics_ScreenName("CLASSIC");
    bridge->analytics_Event("RESULT", "CLICK", "RESULT_SHARED");
    bridge->moregameCall("com.halvorn.other");
    ASSERT_EQ(calls_.size(), 3u);
    EXPECT_EQ(calls_[0].method, "doAnalytics_ScreenName");
    EXPECT_EQ(texts(calls_[0]), std::vector<std::string>{"CLASSIC"});
    EXPECT_EQ(calls_[1].method, "doAnalytics_Event");
    EXPECT_EQ(texts(calls_[1]), (std::vector<std::string>{"RESULT", "CLICK", "RESULT_SHARED"}));
    EXPECT_EQ(calls_[2].method, "doGameCall");
    EXPECT_EQ(texts(calls_[2]), std::vector<std::string>{"com.halvorn.other"});
}

TEST_F(ProgressTest, TextsAreCutToTheHostBufferSize)
{
    hNetworkMessage::SharedInstance()->moregameCall(std::string(300, 'p'));
    ASSERT_EQ(calls_.size(), 1u);
    // Of 300 bytes 127 are left, one less than the buffer, whose last byte is needed to end the
    // text.
    EXPECT_EQ(texts(calls_[0])[0], std::string(127, 'p'));
}

TEST_F(ProgressTest, ACutTextEndsOnAWholeCharacter)
{
    // 126 ASCII bytes and a two-byte character: the 128-byte buffer holds 127 bytes, and
    // half a character would be no valid host string.
    const std::string text = std::string(126, 'p') + "\xC3\xA9" + "tail";
    hNetworkMessage::SharedInstance()->analytics_ScreenName(text);
    ASSERT_EQ(calls_.size(), 1u);
    // A cut at 127 bytes would keep only the first byte of the two-byte character, so the whole
    // character goes and 126 remain.
    EXPECT_EQ(texts(calls_[0])[0], std::string(126, 'p'));
    // A three-byte character ending exactly at byte 127 stays whole.
    const std::string fits = std::string(124, 'q') + "\xE3\x81\x82" + "x";
    hNetworkMessage::SharedInstance()->analytics_ScreenName(fits);
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(texts(calls_[1])[0], std::string(124, 'q') + "\xE3\x81\x82");
}

TEST_F(ProgressTest, EntryPointsStoreTheHostsValues)
{
    hNetworkMessage* bridge = hNetworkMessage::SharedInstance();
    // A new bridge starts with zeros and signed out, and games rely on that until the host has
    // reported.
    EXPECT_EQ(bridge->countryCode.load(), 0);
    EXPECT_EQ(bridge->languageCode.load(), 0);
    EXPECT_EQ(bridge->nowVersion.load(), 0);
    EXPECT_FALSE(bridge->signedIn.load());
    Java_com_halvorn_Varnel_Varnel_doneCountryCode(vnHostEnv(), nullptr, 82);
    Java_com_halvorn_Varnel_Varnel_doneLangageCode(vnHostEnv(), nullptr, 2);
    Java_com_halvorn_Varnel_Varnel_doneNowVer(vnHostEnv(), nullptr, 10203);
    EXPECT_EQ(bridge->countryCode.load(), 82);
    EXPECT_EQ(bridge->languageCode.load(), 2);
    EXPECT_EQ(bridge->nowVersion.load(), 10203);
}

TEST_F(ProgressTest, InformationMessageCarriesTheLanguageCode)
{
    hNetworkMessage* bridge = hNetworkMessage::SharedInstance();
    // The language is read at the moment of the call, so the first message carries 0 and the one
    // after the report carries 7.
    bridge->JniMessage(118, bridge->languageCode);
    Java_com_halvorn_Varnel_Varnel_doneLangageCode(vnHostEnv(), nullptr, 7);
    bridge->JniMessage(118, bridge->languageCode);
    EXPECT_EQ(messages("doJniMessage"), (std::vector<std::pair<int, int>>{{118, 0}, {118, 7}}));
}

TEST_F(ProgressTest, SignInMessages)
{
    hNetworkMessage* bridge = hNetworkMessage::SharedInstance();
    struct Step {
        std::vector<unsigned char> bytes;
        bool signedIn;
    };
    // The steps share one bridge, so each row expects the state left by all rows up to it. The
    // letter g with a non-zero second byte signs in; g with 0 and f with 1 sign out. A letter
    // without a value, an unknown letter or no bytes change nothing. Bytes after the second do not
    // count, as the last two rows show.
    const std::vector<Step> steps = {
        {{'g', 1}, true},  {{'f', 0}, true},  {{'q', 0}, true},    {{'g'}, true},        {{}, true},
        {{'g', 0}, false}, {{'f', 1}, false}, {{'g', 2, 0}, true}, {{'g', 0, 1}, false},
    };
    for (const Step& s : steps) {
        sendBytes(s.bytes);
        EXPECT_EQ(bridge->signedIn.load(), s.signedIn) << testing::PrintToString(s.bytes);
    }
    Java_com_halvorn_Varnel_Varnel_doneGooPlayMessage(vnHostEnv(), nullptr, nullptr);
    EXPECT_FALSE(bridge->signedIn.load());
    // A null pointer with a length above zero must not be read.
    bridge->RiceiveGooglePlayMsg(nullptr, 5);
    EXPECT_FALSE(bridge->signedIn.load());
}

TEST_F(ProgressTest, EntryPointsMayRunOnAnotherThread)
{
    // From here both threads ask for the bridge, so either may be the one that creates it,
    // possibly at the same moment.
    hNetworkMessage::SharedInstance()->release(); // let the host thread make the bridge
    std::thread host([] {
        Java_com_halvorn_Varnel_Varnel_doneLangageCode(vnHostEnv(), nullptr, 4);
        sendBytes({'g', 1});
    });
    // The engine thread reads while the host writes (ThreadSanitizer checks this in CI).
    for (int spins = 0; spins < 100000000 && !hNetworkMessage::SharedInstance()->signedIn.load(); ++spins)
        (void)hNetworkMessage::SharedInstance()->languageCode.load();
    // The spin above may also end at its bound, so the values are compared only after the host
    // thread has finished.
    host.join();
    EXPECT_EQ(hNetworkMessage::SharedInstance()->languageCode.load(), 4);
    EXPECT_TRUE(hNetworkMessage::SharedInstance()->signedIn.load());
}

TEST_F(ProgressTest, ReleasingTheBridgeGivesAFreshOneNextTime)
{
    Java_com_halvorn_Varnel_Varnel_doneLangageCode(vnHostEnv(), nullptr, 3);
    hNetworkMessage::SharedInstance()->release();
    // Fetched anew instead of keeping a pointer from before the release, which would not be the
    // new bridge. The reported 3 is gone with the old one.
    EXPECT_EQ(hNetworkMessage::SharedInstance()->languageCode.load(), 0);
}
