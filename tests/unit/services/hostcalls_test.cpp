/*
 * Tests a registry that maps a class, method and signature to a function, and the reference-like
 * handles for byte arrays and strings that go with it. A static call looks up all three parts,
 * checks the arguments against the signature, runs the function, and may hand back its string. The
 * fixture records what the call observer hears, so the tests can tell a call that ran from one
 * that was refused. The registry is one shared instance, so it is cleared before and after each of
 * its tests; the handle tests need no fixture.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/HostCalls.h"

using eng::HostArgs;
using eng::HostCalls;

namespace {

const char* kNet = "com/halvorn/Varnel/NetworkJNI";
const char* kGdpr = "com/halvorn/util/GdprManager";

// Owns copies of what the observer was told, so the record stays valid after the call has
// returned.
struct Call {
    std::string cls, method, sig;
    HostArgs args;
};

class HostCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        calls->clear();
        calls->setCallObserver(
            [this](const std::string& c, const std::string& m, const std::string& s, const HostArgs& a) {
                observed.push_back({c, m, s, a});
            });
    }
    void TearDown() override
    {
        calls->clear();
        // The observer writes into this fixture's list, so it must be removed before the fixture
        // goes.
        calls->setCallObserver(nullptr);
    }
    HostCalls* calls = HostCalls::getInstance();
    std::vector<Call> observed;
};

} // namespace

TEST_F(HostCallsTest, AnUnregisteredMethodIsANoOpThatReportsNothing)
{
    // Filled beforehand so that a refused call which clears or overwrites the result shows up.
    std::string result = "untouched";
    EXPECT_FALSE(calls->callStatic(kNet, "doJniMessage", "(III)V", {80, 0, 0}));
    EXPECT_FALSE(calls->callStatic(kGdpr, "gdpr_getCountry", "()Ljava/lang/String;", {}, &result));
    EXPECT_EQ(result, "untouched");
    EXPECT_TRUE(observed.empty());
}

TEST_F(HostCallsTest, TheKeyIsClassMethodAndSignature)
{
    int runs = 0;
    calls->registerMethod(kNet, "doJniMessage", "(III)V", [&](const HostArgs&) {
        ++runs;
        return std::string();
    });
    EXPECT_TRUE(calls->has(kNet, "doJniMessage", "(III)V"));
    // The two arguments fit the signature given here, so the refusal comes from the lookup and not
    // from the argument check. The next two calls change only the method and only the class.
    EXPECT_FALSE(calls->callStatic(kNet, "doJniMessage", "(II)V", {1, 2}));
    EXPECT_FALSE(calls->callStatic(kNet, "doJniMessageInt", "(III)V", {1, 2, 3}));
    EXPECT_FALSE(calls->callStatic("com/halvorn/Varnel/Other", "doJniMessage", "(III)V", {1, 2, 3}));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(calls->callStatic(kNet, "doJniMessage", "(III)V", {106, 3, 0}));
    EXPECT_EQ(runs, 1);
}

TEST_F(HostCallsTest, ARegisteredCallRunsWithItsArgumentsAndIsObserved)
{
    // Copied inside the function and compared after the call, which shows that the arguments
    // arrive unchanged and in order.
    HostArgs seen;
    calls->registerMethod(kNet, "doAnalytics_Event", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                          [&](const HostArgs& a) {
                              seen = a;
                              return std::string();
                          });
    HostArgs args{std::string("MAINMENU"), std::string("SELECT"), std::string("SHARED")};
    EXPECT_TRUE(calls->callStatic(kNet, "doAnalytics_Event",
                                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", args));
    EXPECT_EQ(seen, args);
    ASSERT_EQ(observed.size(), 1u);
    EXPECT_EQ(observed[0].cls, kNet);
    EXPECT_EQ(observed[0].method, "doAnalytics_Event");
    EXPECT_EQ(observed[0].sig, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(observed[0].args, args);
}

TEST_F(HostCallsTest, AStringResultIsReturned)
{
    calls->registerMethod(kGdpr, "gdpr_getCountry", "()Ljava/lang/String;",
                          [](const HostArgs&) { return std::string("DE"); });
    std::string country;
    EXPECT_TRUE(calls->callStatic(kGdpr, "gdpr_getCountry", "()Ljava/lang/String;", {}, &country));
    EXPECT_EQ(country, "DE");
    // The result pointer may be left out; the function still runs and the call still reports
    // success.
    EXPECT_TRUE(calls->callStatic(kGdpr, "gdpr_getCountry", "()Ljava/lang/String;", {})); // result not wanted
}

TEST_F(HostCallsTest, ArgumentsThatDoNotFitTheSignatureAreRefused)
{
    int runs = 0;
    auto fn = [&](const HostArgs&) {
        ++runs;
        return std::string();
    };
    calls->registerMethod(kNet, "doJniMessage", "(III)V", fn);
    calls->registerMethod(kNet, "doGameCall", "(Ljava/lang/String;)V", fn);
    // One argument too few. The next call has the right count but a string where the signature
    // wants an int, and the last one has an int in place of a string.
    EXPECT_FALSE(calls->callStatic(kNet, "doJniMessage", "(III)V", {1, 2}));
    EXPECT_FALSE(calls->callStatic(kNet, "doJniMessage", "(III)V", {1, std::string("2"), 3}));
    EXPECT_FALSE(calls->callStatic(kNet, "doGameCall", "(Ljava/lang/String;)V", {5}));
    EXPECT_EQ(runs, 0);
    // A refused call is not announced either, so the observer hears only of calls that passed the
    // checks.
    EXPECT_TRUE(observed.empty());
}

TEST_F(HostCallsTest, ClearRegistersNothing)
{
    calls->registerMethod(kNet, "doJniMessage", "(III)V", [](const HostArgs&) { return std::string(); });
    calls->clear();
    EXPECT_FALSE(calls->has(kNet, "doJniMessage", "(III)V"));
    EXPECT_FALSE(calls->callStatic(kNet, "doJniMessage", "(III)V", {1, 2, 3}));
    EXPECT_TRUE(observed.empty());
}

TEST_F(HostCallsTest, AMethodMayClearTheRegistryWhileItRuns)
{
    calls->registerMethod(kNet, "doJniMessage", "(III)V", [this](const HostArgs& a) {
        // Removes the entry being run. The call must therefore hold on to the function itself
        // while it runs, or the lines after this one would work in a destroyed lambda.
        calls->clear();
        return std::to_string(std::get<int>(a[0]));
    });
    std::string result;
    EXPECT_TRUE(calls->callStatic(kNet, "doJniMessage", "(III)V", {7, 0, 0}, &result));
    // The first argument, 7, is still readable after the clear and comes back as text.
    EXPECT_EQ(result, "7");
    EXPECT_FALSE(calls->has(kNet, "doJniMessage", "(III)V"));
}

TEST(HostHandles, ByteArraysCopyTheirBytes)
{
    unsigned char bytes[3] = {'g', 1, 0};
    VnHostByteArray array = vnNewByteArray(bytes, 3);
    // Changes the source after the array was made. The array still starts with 'g', so the caller
    // may reuse its buffer at once.
    bytes[0] = 'x';
    ASSERT_EQ(vnByteArrayLength(array), 3);
    EXPECT_EQ(vnByteArrayData(array)[0], 'g');
    EXPECT_EQ(vnByteArrayData(array)[1], 1);
    vnReleaseByteArray(array);

    // A null source, a negative length and a zero length all give an array of length 0 with null
    // data. It is released like a full one.
    for (VnHostByteArray empty : {vnNewByteArray(nullptr, 5), vnNewByteArray(bytes, -1), vnNewByteArray(bytes, 0)}) {
        EXPECT_EQ(vnByteArrayLength(empty), 0);
        EXPECT_EQ(vnByteArrayData(empty), nullptr);
        vnReleaseByteArray(empty);
    }
    // A null handle is accepted by all three functions, so callers need no check of their own
    // before releasing.
    EXPECT_EQ(vnByteArrayLength(nullptr), 0);
    EXPECT_EQ(vnByteArrayData(nullptr), nullptr);
    vnReleaseByteArray(nullptr);

    // A caller-owned view, as the stand-in host passes one.
    VnHostByteArray_ view{bytes, 2};
    EXPECT_EQ(vnByteArrayLength(&view), 2);
}

TEST(HostHandles, StringsRoundTripAndNullReadsEmpty)
{
    {
        // The text has characters of two and three bytes in UTF-8, so a conversion that works byte
        // by byte or drops the high bit would show.
        eng::HostString s("Ünïcode 카드");
        EXPECT_STREQ(vnGetStringUTFChars(s.get()), "Ünïcode 카드");
        EXPECT_EQ(s.str(), "Ünïcode 카드");
    }
    // Making a string from null gives a real handle that reads as empty and must be released. A
    // null handle is different: its characters are a null pointer, and only toStd turns it into an
    // empty string.
    VnHostString made = vnNewStringUTF(nullptr);
    EXPECT_STREQ(vnGetStringUTFChars(made), "");
    vnReleaseString(made);
    EXPECT_EQ(vnGetStringUTFChars(nullptr), nullptr);
    EXPECT_EQ(eng::HostString::toStd(nullptr), "");
    vnReleaseString(nullptr);
    EXPECT_NE(vnHostEnv(), nullptr);
    // Repeated calls give the same pointer, so a caller may keep it and compare it.
    EXPECT_EQ(vnHostEnv(), vnHostEnv());
}
