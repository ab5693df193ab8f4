// Clock, random generator, log, math and the draw-list builder.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "support/TestNames.h"

using namespace eng;

// Clock ---------------------------------------------------------------------------

TEST(CoreClock, ParsesLocalTimeStrictly)
{
    std::time_t t = 0;
    ASSERT_TRUE(clockParse("2024-02-29T13:45:07", &t));
    std::tm local{};
    // Converting back in the same time zone keeps the test independent of the zone of the machine.
    // tm_year counts from 1900 and tm_mon from 0, hence 124 and 1.
    localtime_r(&t, &local);
    EXPECT_EQ(local.tm_year, 124);
    EXPECT_EQ(local.tm_mon, 1);
    EXPECT_EQ(local.tm_mday, 29);
    EXPECT_EQ(local.tm_hour, 13);
    EXPECT_EQ(local.tm_min, 45);
    EXPECT_EQ(local.tm_sec, 7);
}

class CoreClockBad : public ::testing::TestWithParam<const char*> {};

TEST_P(CoreClockBad, RejectsMalformedText)
{
    // A recognisable start value shows that a failed parse leaves the output alone.
    std::time_t t = 12345;
    EXPECT_FALSE(clockParse(GetParam(), &t));
    EXPECT_EQ(t, 12345); // untouched
}

// The first rows break the shape of the text, and the later ones keep it but hold values out of
// range. Those need an explicit check, because mktime would quietly turn 2023-02-29 into 1 March.
// A leap second, 60, is refused too.
INSTANTIATE_TEST_SUITE_P(Table, CoreClockBad,
                         ::testing::Values("", "2024-01-01", "2024-01-01 10:00:00", "2024-01-01T10:00",
                                           "2024-1-01T10:00:00", "2024-01-01T10:00:00Z", " 2024-01-01T10:00:00",
                                           "2024-13-01T10:00:00", "2024-00-10T10:00:00", "2023-02-29T10:00:00",
                                           "2024-04-31T10:00:00", "2024-01-01T24:00:00", "2024-01-01T10:60:00",
                                           "2024-01-01T10:00:60", "2024-01-01T1a:00:00", "abcd-ef-ghTij:kl:mn"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // A space is part of what makes some of these wrong: it is spelt out.
                             std::string text;
                             for (const char* p = info.param; *p; ++p)
                                 text += *p == ' ' ? std::string("_Space_") : std::string(1, *p);
                             return vtest::identifier(text);
                         });

TEST(CoreClock, NullTextIsRejected) { EXPECT_FALSE(clockParse(nullptr, nullptr)); }

TEST(CoreClock, FixedClockStartsAtTheGivenTimeAndAdvancesVirtually)
{
    std::time_t start = 0;
    ASSERT_TRUE(clockParse("2023-06-15T23:59:58", &start));
    // The fixed time is shared state, so it has to be released before the test ends. The one
    // ASSERT comes before this call, so an early return cannot leave the clock fixed for later
    // tests.
    clockFix(start);
    EXPECT_TRUE(clockIsFixed());
    EXPECT_EQ(clockNow(), start);
    // The time is reported in whole seconds, but the fraction is kept: 1.5 shows as 1, and the
    // next 0.5 completes the second.
    clockAdvance(1.5);
    EXPECT_EQ(clockNow(), start + 1);
    clockAdvance(0.5);
    EXPECT_EQ(clockNow(), start + 2);
    // Two seconds after 23:59:58 is midnight, so the day has to roll over to the 16th.
    std::tm local = clockLocalTime();
    EXPECT_EQ(local.tm_mday, 16);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(local.tm_min, 0);
    clockUnfix();
    EXPECT_FALSE(clockIsFixed());
    clockAdvance(100000); // no effect on the real clock
    // Two seconds of slack cover a tick between the two clock reads, while a leaked advance of
    // 100000 would be far outside.
    EXPECT_LE(std::llabs(static_cast<long long>(clockNow() - std::time(nullptr))), 2);
}

// Random --------------------------------------------------------------------------

TEST(CoreRandom, SeededGeneratorMatchesMt19937WithAUniformIntDistribution)
{
    seedRandom(42);
    std::mt19937 reference(42);
    for (int i = 0; i < 200; ++i) {
        // The generators stay in step only if randomInt takes as many raw numbers from the engine
        // as the distribution does; one extra draw would shift the later results.
        std::uniform_int_distribution<int> dist(0, 51);
        EXPECT_EQ(randomInt(0, 51), dist(reference));
    }
    // Bounds of every width, the whole int range among them, draw as GCC's distribution does.
    const std::pair<int, int> ranges[] = {{0, 0},       {-3, 3},      {0, 1 << 30},  {-(1 << 30), 1 << 30},
                                          {INT_MIN, 0}, {0, INT_MAX}, {INT_MIN, -1}, {INT_MIN, INT_MAX}};
    // The width of INT_MIN..INT_MAX is 2^32 values, which fits neither int nor a 32-bit unsigned
    // count, so the widest ranges exercise the overflow edge of the range arithmetic.
    for (const auto& [lo, hi] : ranges) {
        // Both sides are seeded afresh for each range, so each row starts from the same point in
        // the stream.
        seedRandom(5);
        reference.seed(5);
        for (int i = 0; i < 200; ++i) {
            std::uniform_int_distribution<int> dist(lo, hi);
            ASSERT_EQ(randomInt(lo, hi), dist(reference)) << lo << ".." << hi << " draw " << i;
        }
    }
    seedRandom(7);
    int a = randomInt(0, 1000000);
    seedRandom(7);
    EXPECT_EQ(randomInt(0, 1000000), a);
}

TEST(CoreRandom, StaysInRangeAndCoversIt)
{
    seedRandom(1);
    bool seen[7] = {};
    for (int i = 0; i < 2000; ++i) {
        // The ASSERTs must come before the write, since v + 3 indexes an array of seven. The fixed
        // seed makes the draws repeatable, and with 2000 of them a missed value is practically
        // impossible.
        int v = randomInt(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        seen[v + 3] = true;
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
    EXPECT_EQ(randomInt(5, 5), 5);
    int swapped = randomInt(9, 2); // bad bounds: logged and swapped
    EXPECT_GE(swapped, 2);
    EXPECT_LE(swapped, 9);
}

// The addresses are compared because equal state would not prove that both calls return the same
// object.
TEST(CoreRandom, OneProcessWideEngine) { EXPECT_EQ(&randomEngine(), &randomEngine()); }

// Log -----------------------------------------------------------------------------

class CoreLog : public ::testing::Test {
protected:
    // The level and the sink outlive a test, so the level is saved here and put back in TearDown
    // together with the default sink.
    void SetUp() override { saved_ = logLevel(); }
    void TearDown() override
    {
        setLogSink(nullptr);
        setLogLevel(saved_);
    }
    LogLevel saved_ = LogLevel::Info;
};

TEST_F(CoreLog, SinkGetsLevelTagAndFormattedMessage)
{
    std::vector<std::string> lines;
    // The sink refers to the local vector, so it must not be left installed for later tests;
    // TearDown replaces it.
    setLogSink([&](LogLevel l, const std::string& tag, const std::string& msg) {
        lines.push_back(std::to_string(static_cast<int>(l)) + "|" + tag + "|" + msg);
    });
    // A message passes when its level is at least the one set. Debug to Error are 0 to 3, so at
    // Info only the debug line is dropped.
    setLogLevel(LogLevel::Info);
    logDebug("t", "hidden %d", 1);
    logInfo("net", "got %d bytes from %s", 12, "x");
    logWarn("file", "missing");
    logError("boot", "%.2f", 1.5);
    EXPECT_EQ(lines, (std::vector<std::string>{"1|net|got 12 bytes from x", "2|file|missing", "3|boot|1.50"}));
    lines.clear();
    setLogLevel(LogLevel::Error);
    logWarn("x", "dropped");
    logError("x", "kept");
    EXPECT_EQ(lines, (std::vector<std::string>{"3|x|kept"}));
    setLogLevel(LogLevel::Debug);
    logDebug("d", "now shown");
    EXPECT_EQ(lines.back(), "0|d|now shown");
}

TEST_F(CoreLog, DefaultSinkWritesBracketedLinesToStderr)
{
    // A null sink selects the default output, which is what this test captures.
    setLogSink(nullptr);
    setLogLevel(LogLevel::Info);
    testing::internal::CaptureStderr();
    logWarn("sprite", "cannot load %s", "a.png");
    logInfo("app", "start");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[warn] sprite: cannot load a.png\n[info] app: start\n");
}

// Math ----------------------------------------------------------------------------

TEST(CoreMath, AffineProductAppliesTheRightOperandFirst)
{
    Affine t = Affine::translation(10, 0);
    Affine s{2, 0, 0, 2, 0, 0};
    // The scale comes first: (1, 1) becomes (2, 2) and then (12, 2). Swapped, the point moves to
    // (11, 1) and the scale doubles the offset as well, giving (22, 2).
    EXPECT_EQ((t * s).apply({1, 1}), Vec2(12, 2));
    EXPECT_EQ((s * t).apply({1, 1}), Vec2(22, 2));
}

TEST(CoreMath, InverseUndoesTheTransform)
{
    // A rotation with unequal scales of 1 and 2 plus an offset; the determinant is 0.8 * 1.6 + 0.6
    // * 1.2 = 2, so an inverse exists.
    Affine m{0.8f, 0.6f, -1.2f, 1.6f, 30, -7};
    Affine inv = m.inverted();
    for (Vec2 p : {Vec2(0, 0), Vec2(5, -3), Vec2(100, 250)}) {
        Vec2 back = inv.apply(m.apply(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    Affine flat{0, 0, 0, 0, 5, 5}; // scale 0: no inverse, identity instead of NaNs
    EXPECT_EQ(flat.inverted().apply({3, 4}), Vec2(3, 4));
}

TEST(CoreMath, RectsContainIntersectAndUnite)
{
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    // Edges belong to the rectangle, so touching at the single point (10, 10) counts as an
    // intersection.
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(11, 0, 5, 5)));
    // The union spans x from 0 to 25 and y from -5 to 10, which gives the size 25 by 15.
    EXPECT_EQ(r.unionWith(Rect(20, -5, 5, 5)), Rect(0, -5, 25, 15));
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5);
    EXPECT_FLOAT_EQ(Vec2(1, 1).distance({4, 5}), 5);
    Affine rot90{0, -1, 1, 0, 0, 0};
    // This matrix maps (x, y) to (y, -x). The far corner (4, 2) lands on (2, -4), and the result
    // is the upright box around all four mapped corners, with width and height swapped.
    EXPECT_EQ(rot90.applyToRect(Rect(0, 0, 4, 2)), Rect(0, -4, 2, 4));
}

// DrawList --------------------------------------------------------------------------

TEST(CoreDrawList, QuadCornersAreTransformedInOrder)
{
    DrawList list;
    Affine world = Affine::translation(100, 200);
    world.a = 2;
    world.d = 3;
    // The texture is a made-up address that serves only as an identity to compare; no picture
    // stands behind it.
    list.addQuad(reinterpret_cast<const Texture*>(0x10), Rect(1, 2, 3, 4), world, Rect(5, 6, 10, 20),
                 Color4B(1, 2, 3, 4));
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& q = list.items()[0];
    EXPECT_EQ(q.kind, DrawItem::Kind::Quad);
    EXPECT_EQ(q.texture, reinterpret_cast<const Texture*>(0x10));
    EXPECT_EQ(q.source, Rect(1, 2, 3, 4));
    EXPECT_EQ(q.color, Color4B(1, 2, 3, 4));
    // x is 2 * 5 + 100 = 110 on the left and 2 * 15 + 100 = 130 on the right; y is 3 * 6 + 200 =
    // 218 at the bottom and 3 * 26 + 200 = 278 at the top.
    EXPECT_EQ(q.corners[0], Vec2(110, 218)); // bottom-left
    EXPECT_EQ(q.corners[1], Vec2(130, 218)); // bottom-right
    EXPECT_EQ(q.corners[2], Vec2(130, 278)); // top-right
    EXPECT_EQ(q.corners[3], Vec2(110, 278)); // top-left
}

TEST(CoreDrawList, RotatedRectKeepsCornerOrderAndClipsAreItems)
{
    DrawList list;
    Affine rot90{0, -1, 1, 0, 0, 0}; // clockwise quarter turn
    list.pushClip(Rect(1, 2, 3, 4));
    list.addRect(rot90, Rect(0, 0, 4, 2), Color4B(9, 9, 9, 9));
    list.popClip();
    // Clips take their place in the same list as the shapes, so the order of the calls decides
    // what a clip covers.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.items()[0].kind, DrawItem::Kind::PushClip);
    EXPECT_EQ(list.items()[0].clip, Rect(1, 2, 3, 4));
    const DrawItem& r = list.items()[1];
    EXPECT_EQ(r.kind, DrawItem::Kind::Rect);
    EXPECT_EQ(r.texture, nullptr);
    // The index follows the corner in local space, not its place after the turn. Local
    // bottom-right (4, 0) becomes (0, -4) and stays at index 1, though it is now the lower left
    // one.
    EXPECT_EQ(r.corners[0], Vec2(0, 0));
    EXPECT_EQ(r.corners[1], Vec2(0, -4));
    EXPECT_EQ(r.corners[2], Vec2(2, -4));
    EXPECT_EQ(r.corners[3], Vec2(2, 0));
    EXPECT_EQ(list.items()[2].kind, DrawItem::Kind::PopClip);
    list.clear();
    EXPECT_EQ(list.size(), 0u);
}
