// The browser page's font table: fontconfig's answers for the game's font names, recorded,
// written, read back and answered from, give the chains and the label sizes fontconfig gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/render/TextEngine.h"
#include "platform/text/FontTable.h"
#include "platform/text/FontconfigLocator.h"
#include "platform/text/TtfTextEngine.h"

namespace {

using text::FontFace;
using text::FontTableEntry;

// The last name stands for a family that the application's own font list is not expected to know,
// so the comparison also covers an unfamiliar request.
const char* const kNames[] = {"Helvetica", "Courier", "Arial", "font/American Typewriter", "Some Unknown Family"};

TEST(FontTable, AnsweringFromTheRecordedTableGivesFontconfigsChainsAndSizes)
{
    const eng::AppIdentity app = GameApp::identity();
    text::FontconfigLocator fontconfig;
    auto recording = std::make_unique<text::RecordingFontLocator>(fontconfig);
    text::RecordingFontLocator* recorder = recording.get();
    text::TtfTextEngine native(app.fontFamilies, std::move(recording));
    for (const char* name : kNames)
        native.chainFor(name);
    recorder->recordFallback();

    const std::string table = text::formatFontTable(recorder->entries());
    text::TtfTextEngine page(app.fontFamilies, std::make_unique<text::TableFontLocator>(text::parseFontTable(table)));
    eng::TextStyle style;
    style.size = 26;
    for (const char* name : kNames) {
        EXPECT_EQ(page.chainFor(name), native.chainFor(name)) << name;
        style.font = name;
        for (const char* text : {"52", "00:00", "Undo the last move?", "한국어", "ภาษาไทย"}) {
            const eng::Size a = page.measure(text, style), b = native.measure(text, style);
            EXPECT_EQ(a.width, b.width) << name << " " << text;
            EXPECT_EQ(a.height, b.height) << name << " " << text;
        }
    }
}

TEST(FontTable, AFamilyNotInTheTableGetsTheFallbackAndOnlyListedFamiliesAreInstalled)
{
    text::TableFontLocator table({{false, "*", "", {"/fonts/Sans.ttf", 0}},
                                  {false, "Noto Sans CJK KR", "ko", {"/fonts/CJK.ttc", 1}},
                                  {true, "DejaVu Sans", "", {"/fonts/DejaVuSans.ttf", 0}}});
    FontFace f;
    ASSERT_TRUE(table.match("Never Heard Of", nullptr, &f));
    EXPECT_EQ(f.file, "/fonts/Sans.ttf");
    ASSERT_TRUE(table.match("Noto Sans CJK KR", "ko", &f));
    EXPECT_EQ(f, (FontFace{"/fonts/CJK.ttc", 1}));
    EXPECT_FALSE(table.match("Noto Sans CJK KR", "ja", &f)) << "a language query has no fallback";
    EXPECT_TRUE(table.matchInstalled("DejaVu Sans", &f));
    EXPECT_FALSE(table.matchInstalled("Never Heard Of", &f));
}

TEST(FontTable, LinesThatDoNotParseAreSkipped)
{
    const std::string text = "# comment\n"
                             "match\tSans\t-\t/f/a.ttf\t0\n"
                             "installed\tMono\t-\t/f/b.ttf\t2\n"
                             "match\tSans\t-\t/f/a.ttf\n"     // a field short
                             "prefer\tSans\t-\t/f/a.ttf\t0\n" // no such kind
                             "match\t\t-\t/f/a.ttf\t0\n"      // no family
                             "match\tSans\t-\t/f/a.ttf\t-1\n" // a bad index
                             "match\tSans\t-\t/f/a.ttf\tx\n"
                             "\n";
    const std::vector<FontTableEntry> entries = text::parseFontTable(text);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[0].installedOnly);
    EXPECT_EQ(entries[0].family, "Sans");
    EXPECT_EQ(entries[0].lang, "");
    EXPECT_TRUE(entries[1].installedOnly);
    EXPECT_EQ(entries[1].face, (FontFace{"/f/b.ttf", 2}));
    EXPECT_EQ(text::parseFontTable(text::formatFontTable(entries)).size(), 2u) << "what is written reads back";
}

} // namespace

namespace {

// fontconfig started ahead on its own thread (as the window does) gives the text engine the
// chains it gets without that: the engine's chains of two engines, one made before and one
// after, are the same, and each fallback is a font file.
TEST(FontconfigPrepared, AheadOnItsThreadGivesTheSameChainsAsAskingAtOnce)
{
    text::TtfTextEngine before(GameApp::identity().fontFamilies, std::make_unique<text::FontconfigLocator>());
    const std::vector<std::string> first = before.chainFor("Arial");
    text::prepareFontconfig(text::TtfTextEngine::fallbackFonts());
    text::prepareFontconfig(text::TtfTextEngine::fallbackFonts()); // once is enough: no second thread
    text::TtfTextEngine after(GameApp::identity().fontFamilies, std::make_unique<text::FontconfigLocator>());
    EXPECT_EQ(after.chainFor("Arial"), first);
    ASSERT_GE(first.size(), 2u);
    text::FontconfigLocator locator;
    for (const auto& [family, lang] : text::TtfTextEngine::fallbackFonts()) {
        text::FontFace face;
        if (locator.match(family, lang.c_str(), &face)) {
            EXPECT_EQ(face.file.front(), '/') << family << " " << lang;
        }
    }
}

} // namespace
