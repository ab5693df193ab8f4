// System-font labels: measuring with the real fonts, wrapping, font chains and lazy rendering.
#include <SDL2/SDL_ttf.h>

#include <filesystem>

#include "engine/nodes/Label.h"
#include "nodes_test_support.h"
#include "platform/text/FontconfigLocator.h"
#include "platform/text/TtfTextEngine.h"
#include "record_support.h"

using namespace eng;

namespace {

// Checks how text is measured, wrapped, matched to a font and turned into a texture. A label is
// asked for its size, and FontManager is then asked directly, often with the label's own style,
// for the lines, font files or pixels behind it. What the fonts decide is mostly tested by ranges
// and ratios, since the font that answers to a name can differ between machines. FontManager is
// one shared object, so a test that changes its default font or its text engine has to put a
// working one back before it ends.
class NodesLabelTest : public nodes_test::SceneTest {};

// Whether a font file has every (non-space) character of a string, checked independently.
bool fileHasAll(const std::string& file, const std::string& utf8)
{
    // SDL_ttf must be initialised before a font can be opened, and this helper may run when
    // nothing else has done so.
    if (!TTF_WasInit())
        TTF_Init();
    TTF_Font* f = TTF_OpenFont(file.c_str(), 20);
    // A file that cannot be opened counts as lacking the characters.
    if (!f)
        return false;
    bool all = true;
    // Spaces and control characters are left out, as they need no visible glyph. The loop runs on
    // after a miss instead of returning, so the font is closed on every path.
    for (char32_t c : decodeUtf8(utf8))
        if (c > ' ' && !TTF_GlyphIsProvided32(f, c))
            all = false;
    TTF_CloseFont(f);
    return all;
}

// Rows / columns of a rendered texture that hold any visible pixel.
struct InkBounds {
    // Pixel positions, both ends included, with row 0 at the top. -1 in all four means that no
    // visible pixel was found.
    int top = -1, bottom = -1, left = -1, right = -1;
};
// Reads the alpha byte, the fourth of each pixel, and ignores values up to 64 so that faint
// antialiased fringes do not widen the bounds. Rows are visited from the top, so the first hit
// fixes the top and the latest hit is the bottom; left and right can move on any row and need a
// minimum and a maximum.
InkBounds inkOf(const Texture& t)
{
    InkBounds b;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.pixels()[(std::size_t(y) * t.width() + x) * 4 + 3] > 64) {
                if (b.top < 0)
                    b.top = y;
                b.bottom = y;
                if (b.left < 0 || x < b.left)
                    b.left = x;
                b.right = std::max(b.right, x);
            }
    return b;
}

// Gives the texture of the first quad, or null when there is none. The plain pointer adds no
// reference, so the texture must be kept alive by something else while the caller uses it.
const Texture* drawnTexture(const DrawList& list)
{
    for (const auto& item : list.items())
        if (item.kind == DrawItem::Kind::Quad)
            return item.texture;
    return nullptr;
}

TEST_F(NodesLabelTest, MeasuresWithTheRealFont)
{
    RefPtr<Label> l = Label::createWithSystemFont("Hello", "Helvetica", 20);
    ASSERT_TRUE(l);
    const Size s = l->getContentSize();
    // Five letters at size 20 should be wider than one em and narrower than five, whichever font
    // stands in for the name.
    EXPECT_GT(s.width, 20);
    EXPECT_LT(s.width, 100);
    EXPECT_GE(s.height, 20);
    EXPECT_LT(s.height, 40);
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
    recordtest::RecordedValues record;
    l->describe(record);
    EXPECT_EQ(record["text"].asString(), "Hello");
}

TEST_F(NodesLabelTest, SizeGrowsWithTextAndFontSize)
{
    RefPtr<Label> l = Label::createWithSystemFont("12", "Arial", 20);
    const Size small = l->getContentSize();
    l->setString("12345678");
    const Size longer = l->getContentSize();
    // Four times as many digits should be about four times as wide; 2.5 leaves slack for padding
    // and rounding. The height must not move, as it is still one line. Doubling the font size
    // below is held to 1.7 for the same reason.
    EXPECT_GT(longer.width, small.width * 2.5f);
    EXPECT_EQ(longer.height, small.height);
    l->setSystemFontSize(40);
    const Size bigger = l->getContentSize();
    EXPECT_GT(bigger.width, longer.width * 1.7f);
    EXPECT_GT(bigger.height, longer.height * 1.7f);
}

TEST_F(NodesLabelTest, NewlinesBreakLines)
{
    RefPtr<Label> one = Label::createWithSystemFont("AB", "Helvetica", 20);
    RefPtr<Label> three = Label::createWithSystemFont("AB\nA\nABAB", "Helvetica", 20);
    EXPECT_NEAR(three->getContentSize().height, 3 * one->getContentSize().height, 1);
    // The box is as wide as its widest line: "ABAB" is about twice "AB", so it must pass 1.5
    // times.
    EXPECT_GT(three->getContentSize().width, one->getContentSize().width * 1.5f);
}

TEST_F(NodesLabelTest, WidthWrapsAtWordBoundaries)
{
    const std::string text = "the quick brown fox jumps over the lazy dog";
    RefPtr<Label> free = Label::createWithSystemFont(text, "Helvetica", 20);
    // A height of 0 leaves the height open, so the box is exactly 120 wide and grows downwards.
    // More than 2.5 times the one-line height means at least three lines.
    RefPtr<Label> boxed = Label::createWithSystemFont(text, "Helvetica", 20, Size(120, 0));
    EXPECT_EQ(boxed->getContentSize().width, 120);
    EXPECT_GT(boxed->getContentSize().height, free->getContentSize().height * 2.5f);
    TextStyle style = boxed->style();
    const auto lines = FontManager::getInstance()->layoutLines(text, style);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        // The space at a break belongs to neither line, so joining with single spaces must rebuild
        // the text exactly. A lost, repeated or split word would show up in that comparison.
        joined += (joined.empty() ? "" : " ") + line;
        // Every line fits, and no word was cut.
        EXPECT_LE(FontManager::getInstance()->measure(line, TextStyle{style.font, style.size}).width, 120);
    }
    EXPECT_EQ(joined, text);
}

TEST_F(NodesLabelTest, LongWordIsCutWhenItCannotFit)
{
    TextStyle style;
    // The word has no space to break at and is far wider than 40, so it has to be cut inside.
    style.width = 40;
    const auto lines = FontManager::getInstance()->layoutLines("abcdefghijklmnopqrstuvwxyz", style);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const auto& l : lines)
        joined += l;
    // Joined without a separator this time: a cut adds no hyphen and loses no letter.
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
}

TEST_F(NodesLabelTest, CjkAndThaiWrapBetweenAnyCharacters)
{
    struct Case {
        const char* text;
        float width;
    } cases[] = {
        {"\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4\xEB\xA1\x9C\xEB\x90\x9C\xEA\xB8\xB4\xEB\xAC\xB8\xEC\x9E\xA5\xEC\x9E\x85"
         "\xEB\x8B\x88\xEB\x8B\xA4",
         60}, // Korean without spaces
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0\xE3\x81\xA7\xE3\x81\x99",
         50}, // Japanese
        {"\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xB1"
         "\xE0\xB8\x9A\xE0\xB8\x97\xE0\xB8\xB8\xE0\xB8\x81\xE0\xB8\x84\xE0\xB8\x99",
         40}, // Thai
    };
    for (const auto& c : cases) {
        TextStyle style;
        style.width = c.width;
        const auto lines = FontManager::getInstance()->layoutLines(c.text, style);
        // None of these texts contains a space, so every break falls inside a run of characters.
        EXPECT_GE(lines.size(), 2u) << c.text;
        std::string joined;
        for (const auto& l : lines) {
            joined += l;
            // The default style matches the one used for the layout except for its width. The half
            // pixel allows for rounding in the measurement.
            EXPECT_LE(FontManager::getInstance()->measure(l, TextStyle{}).width, c.width + 0.5f) << l;
        }
        EXPECT_EQ(joined, c.text);
    }
}

TEST_F(NodesLabelTest, ALabelWithoutAFontUsesTheApplicationsDefaultFont)
{
    FontManager* fm = FontManager::getInstance();
    // Saved here and restored at the end, because the default font is shared by every label made
    // later.
    const std::string saved = fm->defaultFont();
    fm->setDefaultFont("DejaVu Sans Mono");
    // The letter i shows the difference best: a monospaced font gives it a full cell, a
    // proportional one only a sliver.
    RefPtr<Label> plain = Label::createWithSystemFont("iiii", "", 20);
    RefPtr<Label> mono = Label::createWithSystemFont("iiii", "DejaVu Sans Mono", 20);
    RefPtr<Label> sans = Label::createWithSystemFont("iiii", "DejaVu Sans", 20);
    EXPECT_EQ(plain->getContentSize(), mono->getContentSize());
    // Without this check the equality above could also hold if all three requests had ended up
    // with the same fallback font.
    EXPECT_NE(plain->getContentSize(), sans->getContentSize()) << "the default font made no difference";
    EXPECT_EQ(fm->fontFileFor("iiii", ""), fm->fontFileFor("iiii", "DejaVu Sans Mono"));
    fm->setDefaultFont(saved);
}

TEST_F(NodesLabelTest, WithoutATextEngineLabelsAreEmptyAndOneLineSaysWhy)
{
    FontManager* fm = FontManager::getInstance();
    // From here on the manager cannot measure or render. Labels must still be created, with no
    // size and no quad, so that a program without text support keeps running.
    fm->setTextEngine(nullptr);
    {
        nodes_test::LogCapture log;
        RefPtr<Label> l = Label::createWithSystemFont("Hello", "DejaVu Sans", 20);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->getContentSize(), Size(0, 0));
        scene->addChild(l);
        EXPECT_EQ(draw().size(), 0u);
        EXPECT_TRUE(fm->layoutLines("Hello", TextStyle{}).empty());
        // Creating, measuring, drawing and laying out all need the engine, yet together they may
        // log only one line instead of one per call or frame.
        EXPECT_EQ(log.countContaining("no text engine"), 1u);
    }
    // Gives the shared manager a working engine again; otherwise later labels would stay empty.
    // The label below shows that text is measured once more after the swap.
    fm->setTextEngine(std::make_unique<text::TtfTextEngine>(std::vector<eng::FontFamily>{},
                                                            std::make_unique<text::FontconfigLocator>()));
    EXPECT_GT(Label::createWithSystemFont("Hello", "DejaVu Sans", 20)->getContentSize().width, 0);
}

TEST_F(NodesLabelTest, StringsPickTheFirstFontWithAllTheirCharacters)
{
    struct Case {
        const char* what;
        const char* text;
    } cases[] = {
        {"Korean", "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94"},
        {"Japanese", "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF"},
        {"Chinese", "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C"},
        {"Thai", "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5"},
        {"Hindi", "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87"},
        {"Russian", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {"Vietnamese", "Xin ch\xC3\xA0o Vi\xE1\xBB\x87t Nam"},
    };
    FontManager* fm = FontManager::getInstance();
    for (const char* name : {"Helvetica", "font/American Typewriter"}) {
        // The chain is the ordered list of font files tried for a name. One file has to serve the
        // whole string, so a font lacking a single character is passed over.
        const auto chain = fm->chainFor(name);
        for (const auto& c : cases) {
            const std::string file = fm->fontFileFor(c.text, name);
            ASSERT_FALSE(file.empty()) << c.what;
            // The answer is checked by opening the file with SDL_ttf, not by asking the manager
            // again.
            EXPECT_TRUE(fileHasAll(file, c.text)) << c.what << " drawn with " << file;
            // No earlier font of the chain had them all.
            for (const auto& earlier : chain) {
                // Stops at the chosen file, so only the fonts before it are tested. If the choice
                // were not in the chain at all, every font of the chain would be checked.
                if (earlier == file)
                    break;
                EXPECT_FALSE(fileHasAll(earlier, c.text)) << c.what << ": " << earlier << " came first";
            }
            RefPtr<Label> l = Label::createWithSystemFont(c.text, name, 20);
            EXPECT_GT(l->getContentSize().width, 20) << c.what;
            EXPECT_GT(l->getContentSize().height, 10) << c.what;
        }
    }
    // Plain Latin text keeps the matched font.
    EXPECT_EQ(fm->fontFileFor("Hello", "Helvetica"), fm->chainFor("Helvetica")[0]);
}

TEST_F(NodesLabelTest, DimensionsFixTheBoxAndAlignmentsPlaceTheText)
{
    struct Case {
        TextHAlign h;
        TextVAlign v;
    } cases[] = {{TextHAlign::Left, TextVAlign::Top},
                 {TextHAlign::Right, TextVAlign::Bottom},
                 {TextHAlign::Center, TextVAlign::Center}};
    for (const auto& c : cases) {
        RefPtr<Label> l = Label::createWithSystemFont("Hi", "Helvetica", 20, Size(200, 100), c.h, c.v);
        EXPECT_EQ(l->getContentSize(), Size(200, 100));
        // Rendered with the label's own style, so the texture is the whole 200 x 100 box and the
        // ink positions can be read directly as places in it.
        RefPtr<Texture> t = FontManager::getInstance()->render("Hi", l->style());
        ASSERT_TRUE(t);
        ASSERT_EQ(t->width(), 200);
        ASSERT_EQ(t->height(), 100);
        const InkBounds ink = inkOf(*t);
        // Guards the checks below: a blank texture would give -1 for every bound, which would pass
        // as left and top aligned.
        ASSERT_GE(ink.top, 0);
        // The middle of the ink is not quite the middle of the line, which also holds room for
        // descenders that "Hi" does not have. Hence the tolerances, wider for the vertical check.
        const int midX = (ink.left + ink.right) / 2, midY = (ink.top + ink.bottom) / 2;
        switch (c.h) {
        case TextHAlign::Left:
            EXPECT_LT(ink.left, 10);
            break;
        case TextHAlign::Right:
            EXPECT_GT(ink.right, 190);
            break;
        case TextHAlign::Center:
            EXPECT_NEAR(midX, 100, 6);
            break;
        }
        switch (c.v) {
        case TextVAlign::Top:
            EXPECT_LT(ink.top, 15);
            break;
        case TextVAlign::Bottom:
            // Rows count downwards, so text at the bottom has its last ink near row 99.
            EXPECT_GT(ink.bottom, 85);
            break;
        case TextVAlign::Center:
            EXPECT_NEAR(midY, 50, 8);
            break;
        }
    }
}

TEST_F(NodesLabelTest, RendersLazilyAndOnlyWhenSomethingChanges)
{
    RefPtr<Label> l = Label::createWithSystemFont("100", "Helvetica", 20);
    scene->addChild(l);
    EXPECT_EQ(l->getContentSize().width > 0, true);
    // The texture is made by this first draw; reading the size above only measures.
    DrawList first = draw();
    const Texture* t = drawnTexture(first);
    ASSERT_TRUE(t);
    // Copied as numbers because t points at the live texture, whose version moves on with each
    // rendering while its id stays.
    const auto id = t->id();
    const auto version = t->version();
    // One texel per design unit, so the text is drawn without scaling.
    EXPECT_EQ(t->width(), int(l->getContentSize().width));

    draw();
    l->setString("100"); // unchanged
    l->setPosition(50, 60);
    l->setColor(Color3B::RED);
    // Neither an equal string nor a new position or colour touches the pixels; the colour is
    // applied when the quad is drawn.
    EXPECT_EQ(drawnTexture(draw())->version(), version);

    l->setString("100000");
    EXPECT_EQ(t->version(), version); // measuring does not render
    const Texture* again = drawnTexture(draw());
    // The new text goes into the same texture object: the id stays and the version rises by
    // exactly one, although both the text and the size changed.
    EXPECT_EQ(again->id(), id);
    EXPECT_EQ(again->version(), version + 1);
    EXPECT_EQ(again->width(), int(l->getContentSize().width));
    draw();
    EXPECT_EQ(again->version(), version + 1);

    l->setSystemFontSize(30);
    // Counted from the first version: one step for the longer string and one for the font size,
    // none for the draws in between.
    EXPECT_EQ(drawnTexture(draw())->version(), version + 2);
}

TEST_F(NodesLabelTest, TextIsWhiteAndTintedWhenDrawn)
{
    RefPtr<Label> l = Label::createWithSystemFont("W", "Helvetica", 30);
    // The colour is split: red, green and blue become the node's colour and the alpha of 100 its
    // opacity. The draw item below joins them again.
    l->setTextColor(Color4B(10, 20, 30, 100));
    EXPECT_EQ(l->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(l->getOpacity(), 100);
    scene->addChild(l);
    DrawList list = draw();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].color, Color4B(10, 20, 30, 100));
    const Texture* t = list.items()[0].texture;
    bool opaqueWhite = false;
    // Steps by four bytes, one pixel at a time, looking for a fully covered pixel. It has to be
    // white, because tinting multiplies: any other colour in the texture would alter the tint.
    for (std::size_t i = 0; i < t->pixels().size(); i += 4)
        if (t->pixels()[i + 3] == 255 && t->pixels()[i] == 255 && t->pixels()[i + 1] == 255)
            opaqueWhite = true;
    EXPECT_TRUE(opaqueWhite);
}

TEST_F(NodesLabelTest, EmptyLabelDrawsNothing)
{
    RefPtr<Label> l = Label::createWithSystemFont("", "Helvetica", 20);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
    scene->addChild(l);
    // An empty label adds no quad at all, not even one of zero size. The same label must draw as
    // soon as it gets text, without being added to the scene again.
    EXPECT_EQ(draw().size(), 0u);
    l->setString("x");
    EXPECT_GT(l->getContentSize().width, 0);
    EXPECT_EQ(draw().size(), 1u);
}

TEST_F(NodesLabelTest, UnreasonableSizesFallBackToSaneOnes)
{
    // NaN as the font size falls back to a usable size, while a NaN width and a negative height
    // count as no fixed box, so the label takes its natural size.
    RefPtr<Label> l = Label::createWithSystemFont("abc", "Helvetica", std::nanf(""), Size(std::nanf(""), -5));
    ASSERT_TRUE(l);
    const Size normal = l->getContentSize();
    EXPECT_GT(normal.width, 0);
    EXPECT_GT(normal.height, 0);
    l->setSystemFontSize(std::nanf(""));
    l->setSystemFontSize(-3);
    // Neither bad size may change the measurement. An unfiltered NaN would spread through every
    // sum made from it.
    EXPECT_EQ(l->getContentSize(), normal);
    // 1e12 is far beyond the range of a 32-bit int, so it has to be limited before it becomes a
    // pixel count; 8192 is the most accepted here per side.
    l->setDimensions(1e12f, 1e12f); // clamped box, no overflow
    EXPECT_LE(l->getContentSize().width, 8192);
    EXPECT_LE(l->getContentSize().height, 8192);
    l->setDimensions(0, 0);
    // A box of 0 x 0 lifts the limit again and gives the natural size back, so the huge values
    // leave nothing behind.
    EXPECT_EQ(l->getContentSize(), normal);
    scene->addChild(l);
    EXPECT_EQ(draw().size(), 1u);
}

TEST(NodesUtf8Test, DecodesAndReplacesMalformedBytes)
{
    // One character of each UTF-8 length, from one byte to four.
    EXPECT_EQ(decodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::vector<char32_t>{'A', 0xE9, 0x20AC, 0x1F600}));
    // The literal is split because a hex escape takes in every hex digit that follows, and 'a' is
    // one.
    EXPECT_EQ(decodeUtf8("\xFF"
                         "a"),
              (std::vector<char32_t>{0xFFFD, 'a'}));
    // Each bad byte gives its own U+FFFD, so two stray bytes become two marks and decoding goes on
    // at the next byte.
    EXPECT_EQ(decodeUtf8("\xE2\x82"), (std::vector<char32_t>{0xFFFD, 0xFFFD})); // truncated
    // These two bytes would carry 0x2F, a slash, which must be written as a single byte; the
    // longer form is refused.
    EXPECT_EQ(decodeUtf8("\xC0\xAF"), (std::vector<char32_t>{0xFFFD, 0xFFFD})); // overlong
    EXPECT_EQ(encodeUtf8(decodeUtf8("h\xC3\xA9llo \xEC\x95\x88")), "h\xC3\xA9llo \xEC\x95\x88");
}

} // namespace
