// Fonts that come later (the browser page's): the text engine picks the font it would pick with
// every font here, asks for it when it is not, draws with the best font here meanwhile, and a
// label measures again once it came. Over this machine's fonts, one of them held back.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/text/FontconfigLocator.h"
#include "platform/text/LateFonts.h"
#include "platform/text/TtfTextEngine.h"

namespace {

// Spelled out as UTF-8 bytes, so the test text does not depend on how the source file is read.
const char* const kKorean = "\xEA\xB2\x8C\xEC\x9E\x84\xEC\x9D\x84 \xEC\xA2\x85\xEB\xA3\x8C"; // 게임을 종료

// Holds back the files given until they "arrive"; what a held-back font has is read from the
// font itself, as the page's coverage table is.
class HeldBack : public text::LateFonts {
public:
    // The list of requests belongs to the caller and must outlive this object. An engine takes
    // ownership of the HeldBack, so the test reads the requests from its own vector.
    HeldBack(std::set<std::string> held, std::vector<std::string>* asked) : held_(std::move(held)), asked_(asked) {}
    bool here(const std::string& file) override { return !held_.count(file); }
    bool covers(const std::string& file, char32_t c) override
    {
        // A second engine with no held-back fonts and an empty family list, made anew for each
        // question. Its answer therefore does not depend on what held_ contains or on the engine
        // being tested.
        text::TtfTextEngine whole({}, std::make_unique<text::FontconfigLocator>());
        // The font's own answer: a string of the one character is drawn with it when it has it.
        return whole.fontFileFor(eng::encodeUtf8({c}), file, 20) == file;
    }
    // Only notes the request: the file stays held back until arrive(), and a file asked for twice
    // is listed twice.
    void request(const std::string& file) override { asked_->push_back(file); }
    // Changes what here() answers and tells nobody, so the test has to call
    // FontManager::fontsArrived() afterwards.
    void arrive(const std::string& file) { held_.erase(file); }

private:
    std::set<std::string> held_;
    std::vector<std::string>* asked_;
};

eng::TextStyle style(float size)
{
    eng::TextStyle s;
    s.font = "Helvetica";
    s.size = size;
    return s;
}

// Keeps a reference engine, native, which has no LateFonts and so picks among all the fonts of the
// machine. Each test builds a second engine from the same families with some files held back, and
// compares the two.
struct LateFontsTest : ::testing::Test {
    void SetUp() override
    {
        app = GameApp::identity();
        native = std::make_unique<text::TtfTextEngine>(app.fontFamilies, std::make_unique<text::FontconfigLocator>());
        // Which file this is depends on the machine, so it is looked up instead of named.
        korean = native->fontFileFor(kKorean, "Helvetica", 20);
        ASSERT_FALSE(korean.empty());
        // If the first font of the chain drew the Korean text, holding it back would take the
        // Latin font away too. A failed assertion here keeps the test body from running.
        ASSERT_NE(korean, native->chainFor("Helvetica").front()) << "the Korean text needs a later font of the chain";
    }
    // Runs while asked still exists, which matters after a test that gave the font manager an
    // engine whose HeldBack points at it.
    void TearDown() override { headless::installServices(app); } // the program's own text engine again

    eng::AppIdentity app;
    std::unique_ptr<text::TtfTextEngine> native;
    std::string korean; // the font the machine draws the Korean text with
    std::vector<std::string> asked;
};

TEST_F(LateFontsTest, TheFontAWholeSetWouldPickIsAskedForAndTheBestHereDrawsMeanwhile)
{
    auto late = std::make_unique<HeldBack>(std::set<std::string>{korean}, &asked);
    text::TtfTextEngine page(app.fontFamilies, std::make_unique<text::FontconfigLocator>(), std::move(late));
    // This one call does both things tested: it returns the substitute's file and leaves the
    // request for the right font in asked.
    const std::string meanwhile = page.fontFileFor(kKorean, "Helvetica", 20);
    EXPECT_NE(meanwhile, korean);
    EXPECT_FALSE(meanwhile.empty()) << "a font that is here draws meanwhile";
    ASSERT_FALSE(asked.empty());
    // Compared as sets, so repeated requests for the same file are allowed but a request for a
    // second file is not.
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()), std::set<std::string>{korean})
        << "only the font the text is drawn with is asked for";
}

TEST_F(LateFontsTest, TextThatTheFontsHereDrawAsNativelyAsksForNothing)
{
    std::set<std::string> held;
    // Holds back the whole chain except its first font. The comparison is by file name, so the
    // first font stays here even if the chain names it twice.
    for (const std::string& f : native->chainFor("Helvetica"))
        if (f != native->chainFor("Helvetica").front())
            held.insert(f);
    text::TtfTextEngine page(app.fontFamilies, std::make_unique<text::FontconfigLocator>(),
                             std::make_unique<HeldBack>(held, &asked));
    // One text has a line break and others are only digits and punctuation; none of these may lead
    // to a request or a different width.
    for (const char* text : {"Would you like to\nquit the game?", "52", "00:00", "Bist du sicher?"}) {
        EXPECT_EQ(page.measure(text, style(26)).width, native->measure(text, style(26)).width) << text;
        EXPECT_EQ(page.fontFileFor(text, "Helvetica", 26), native->fontFileFor(text, "Helvetica", 26)) << text;
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(asked.empty()) << asked.front();
}

TEST_F(LateFontsTest, ALabelMeasuredBeforeItsFontCameMeasuresAsNativelyOnceItHas)
{
    auto owned = std::make_unique<HeldBack>(std::set<std::string>{korean}, &asked);
    // The engine takes ownership below; this plain pointer stays good as long as the font manager
    // keeps that engine.
    HeldBack* late = owned.get();
    eng::FontManager* fm = eng::FontManager::getInstance();
    fm->setTextEngine(std::make_unique<text::TtfTextEngine>(
        app.fontFamilies, std::make_unique<text::FontconfigLocator>(), std::move(owned)));
    // Measured by the reference engine directly, not through the font manager, which by now uses
    // the engine with the held-back font.
    const eng::Size whole = native->measure(kKorean, style(33));
    eng::RefPtr<eng::Label> label = eng::Label::createWithSystemFont(kKorean, "Helvetica", 33);
    ASSERT_TRUE(label);
    EXPECT_NE(label->getContentSize(), whole) << "measured with another font while its own is on the way";
    eng::DrawList list;
    // A draw alone must not change the size while the font is still held back.
    label->draw(list, eng::Affine::identity(), 255, eng::Color3B(255, 255, 255));
    EXPECT_NE(label->getContentSize(), whole) << "nothing came yet";

    // The file has to be here before fontsArrived() is called, or a new measurement would still
    // find it missing. The size is checked after another draw, so a label may put off measuring
    // until then.
    late->arrive(korean);
    fm->fontsArrived();
    label->draw(list, eng::Affine::identity(), 255, eng::Color3B(255, 255, 255));
    EXPECT_EQ(label->getContentSize(), whole);
}

TEST(FontCoverage, RangesReadBackAndAnswerAtTheirEdges)
{
    // Both ends of a range belong to it: 0x20 and 0x7E are covered, 0x1F and 0x7F are not. The
    // range of b.ttf is a single character, with equal ends.
    const std::map<std::string, std::vector<std::pair<char32_t, char32_t>>> ranges = {
        {"/fonts/a.ttf", {{0x20, 0x7E}, {0xAC00, 0xD7A3}}}, {"/fonts/b.ttf", {{0xE01, 0xE01}}}};
    const text::FontCoverage c = text::FontCoverage::parse(text::FontCoverage::format(ranges));
    const struct {
        const char* file;
        char32_t c;
        bool has;
    } cases[] = {{"/fonts/a.ttf", 0x20, true},   {"/fonts/a.ttf", 0x1F, false},   {"/fonts/a.ttf", 0x7E, true},
                 {"/fonts/a.ttf", 0x7F, false},  {"/fonts/a.ttf", 0xABFF, false}, {"/fonts/a.ttf", 0xAC00, true},
                 {"/fonts/a.ttf", 0xD7A3, true}, {"/fonts/a.ttf", 0xD7A4, false}, {"/fonts/b.ttf", 0xE01, true},
                 {"/fonts/b.ttf", 0xE02, false}, {"/fonts/c.ttf", 0x41, false}};
    for (const auto& k : cases)
        EXPECT_EQ(c.covers(k.file, k.c), k.has) << k.file << " U+" << std::hex << std::uint32_t(k.c);
    // knows() asks whether the file has an entry at all, whatever characters it covers.
    EXPECT_TRUE(c.knows("/fonts/b.ttf"));
    EXPECT_FALSE(c.knows("/fonts/c.ttf"));
}

TEST(FontCoverage, LinesThatDoNotParseAreSkipped)
{
    // A good line is a path, a tab, and hexadecimal characters or ranges separated by commas:
    // 41-5a is A to Z and 61 is a. The others have no ranges, a range whose end is before its
    // start, a digit that is not hexadecimal, a value one above the last code point 10FFFF, no
    // path, or a space in place of the tab. The line with no path leaves no name to ask about
    // below.
    const text::FontCoverage c = text::FontCoverage::parse("# comment\n"
                                                           "/f/ok.ttf\t41-5a,61\n"
                                                           "/f/noranges.ttf\t\n"
                                                           "/f/backwards.ttf\t5a-41\n"
                                                           "/f/nothex.ttf\t4g\n"
                                                           "/f/toobig.ttf\t110000\n"
                                                           "\t41\n"
                                                           "/f/notab.ttf 41\n");
    EXPECT_TRUE(c.covers("/f/ok.ttf", 'A'));
    EXPECT_TRUE(c.covers("/f/ok.ttf", 'a'));
    EXPECT_FALSE(c.covers("/f/ok.ttf", 'b'));
    for (const char* bad : {"/f/noranges.ttf", "/f/backwards.ttf", "/f/nothex.ttf", "/f/toobig.ttf", "/f/notab.ttf"})
        EXPECT_FALSE(c.knows(bad)) << bad;
}

} // namespace
