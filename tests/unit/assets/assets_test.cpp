// Pictures of the asset pack: present, decodable, at the sizes the layouts assume, and
// drawn so that the game's uses of them work (nine-slice centres, the digit atlas, the
// top strip of the cards).
#include "AssetFiles.h"

#include "engine/services/Files.h"
#include "progress/NationSprite.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

using namespace assets_test;

namespace {

bool within(int actual, int expected, Fit fit)
{
    if (fit == Fit::Exact)
        return actual == expected;
    return std::abs(actual - expected) <= std::max(2.0, expected * 0.25);
}

struct Ink {
    int count = 0, minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    long sumLight = 0;
};

Ink inkIn(const SDL_Surface* s, int x0, int y0, int x1, int y1, int alphaMin = 128)
{
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba p = pixel(s, x, y);
            if (p.a < alphaMin)
                continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
            ink.sumLight += (p.r + p.g + p.b) / 3;
        }
    return ink;
}

bool isRedInk(Rgba p) { return p.a > 200 && p.r > 140 && p.r > p.g + 80 && p.r > p.b + 70; }
bool isDarkInk(Rgba p) { return p.a > 200 && (p.r + p.g + p.b) / 3 < 90 && std::abs(int(p.r) - int(p.g)) < 30; }

} // namespace

TEST(AssetPictures, EveryPictureOfTheManifestDecodesAtItsSize)
{
    auto list = pictures();
    ASSERT_EQ(list.size(), 1116u) << "the manifest names 1116 pictures (with the burst texture, 630 language "
                                     "versions of fixed-name pictures, the deal pad's, the two extra decks', the "
                                     "focus ring and the statistics' and deal of the day's buttons)";
    for (const Picture& pic : list) {
        SCOPED_TRACE(pic.path);
        ASSERT_TRUE(fileExists(pic.path)) << "missing";
        Surface s = loadRGBA(pic.path);
        ASSERT_TRUE(s) << "does not decode: " << IMG_GetError();
        EXPECT_TRUE(within(s->w, pic.w, pic.fit)) << "width " << s->w << ", expected about " << pic.w;
        EXPECT_TRUE(within(s->h, pic.h, pic.fit)) << "height " << s->h << ", expected about " << pic.h;
        Ink ink = inkIn(s.get(), 0, 0, s->w, s->h, 1);
        EXPECT_GT(ink.count, 0) << "fully transparent";
    }
}

TEST(AssetPictures, NoPictureOutsideTheManifest)
{
    std::set<std::string> known;
    for (const Picture& p : pictures())
        known.insert(p.path);
    namespace fs = std::filesystem;
    for (const auto& e : fs::recursive_directory_iterator(VARNEL_ASSETS)) {
        if (!e.is_regular_file())
            continue;
        std::string ext = e.path().extension().string();
        if (ext != ".png" && ext != ".webp")
            continue;
        std::string rel = fs::relative(e.path(), VARNEL_ASSETS).generic_string();
        EXPECT_TRUE(known.count(rel)) << rel << " is not a picture the game names (misspelt?)";
    }
}

TEST(AssetPictures, FullScreenBackgroundsAreOpaque)
{
    for (const char* rel : {"game/game_ui_background_0.png", "game/game_ui_background_1.png", "menu/main_img_bg.png",
                            "stageselect/stageselect_img_bg.png", "intro/intro_img_ci.png"}) {
        SCOPED_TRACE(rel);
        Surface s = loadRGBA(rel);
        ASSERT_TRUE(s);
        Ink opaque = inkIn(s.get(), 0, 0, s->w, s->h, 255);
        EXPECT_EQ(opaque.count, s->w * s->h);
    }
}

// The panels are drawn as nine-slices with the centre rectangle (18, 18, 12, 12): the centre
// must be one plain colour and each edge band must not change along its stretched length.
TEST(AssetPictures, NineSlicePanelsStretchWithoutSeams)
{
    for (const char* rel : {"menu/global_popup_bg.png", "global/window.webp"}) {
        SCOPED_TRACE(rel);
        Surface s = loadRGBA(rel);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->w, 48);
        ASSERT_EQ(s->h, 48);
        Rgba centre = pixel(s.get(), 18, 18);
        EXPECT_EQ(centre.a, 255) << "centre must be opaque fill";
        for (int y = 18; y < 30; ++y)
            for (int x = 18; x < 30; ++x)
                ASSERT_TRUE(pixel(s.get(), x, y) == centre) << x << "," << y;
        for (int y = 0; y < 48; ++y)
            for (int x = 18; x < 30; ++x)
                ASSERT_TRUE(pixel(s.get(), x, y) == pixel(s.get(), 18, y)) << "top/bottom band at " << x << "," << y;
        for (int x = 0; x < 48; ++x)
            for (int y = 18; y < 30; ++y)
                ASSERT_TRUE(pixel(s.get(), x, y) == pixel(s.get(), x, 18)) << "side band at " << x << "," << y;
        EXPECT_LT(pixel(s.get(), 0, 0).a, 128) << "corners are rounded";
    }
}

// '0'..'9' then ':' in cells of 15 x 25: every cell holds a light glyph, centred, clear of
// its neighbours (a glyph touching a cell edge would bleed into the next digit).
TEST(AssetPictures, DigitAtlasHoldsElevenCentredLightGlyphs)
{
    Surface s = loadRGBA("game/game_ui_timenumber.png");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->w, 165);
    ASSERT_EQ(s->h, 25);
    for (int cell = 0; cell < 11; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        int x0 = cell * 15;
        Ink ink = inkIn(s.get(), x0, 0, x0 + 15, 25);
        ASSERT_GT(ink.count, cell == 10 ? 6 : 25);
        int left = ink.minX - x0, right = x0 + 14 - ink.maxX;
        EXPECT_GE(left, 1);
        EXPECT_GE(right, 1);
        EXPECT_LE(std::abs(left - right), 2) << "left " << left << " right " << right;
        EXPECT_GE(ink.minY, 1);
        EXPECT_LE(ink.maxY, 23);
        EXPECT_GT(ink.sumLight / ink.count, 150) << "glyphs are drawn light for a dark clock frame";
    }
}

// In a column only the top ~21 rows of a card show: rank on the left and suit on the right
// must both be there, in the colour of the card's group (suits 1 and 4 of the file names,
// suit indices 0 and 3, against 2 and 3).
TEST(AssetPictures, CardTopStripShowsRankAndSuitInTheGroupColour)
{
    std::set<std::string> strips;
    for (int suit = 1; suit <= 4; ++suit) {
        bool red = suit == 2 || suit == 3;
        for (int n = 1; n <= 13; ++n) {
            std::string rel = "card/card_" + std::to_string(suit) + "_" + std::to_string(n) + ".png";
            SCOPED_TRACE(rel);
            Surface s = loadRGBA(rel);
            ASSERT_TRUE(s);
            int leftInk = 0, rightInk = 0, redInk = 0, darkInk = 0;
            std::string strip;
            for (int y = 2; y < 21; ++y)
                for (int x = 2; x < 54; ++x) {
                    Rgba p = pixel(s.get(), x, y);
                    bool r = isRedInk(p), d = isDarkInk(p);
                    redInk += r;
                    darkInk += d;
                    if (r || d)
                        (x < 28 ? leftInk : rightInk) += 1;
                    strip.push_back(char(p.r / 32 * 16 + p.g / 32));
                }
            EXPECT_GT(leftInk, 25) << "rank";
            EXPECT_GT(rightInk, 25) << "suit";
            if (red) {
                EXPECT_GT(redInk, 50);
                EXPECT_LT(darkInk, 5);
            } else {
                EXPECT_GT(darkInk, 50);
                EXPECT_EQ(redInk, 0);
            }
            strips.insert(strip);
        }
    }
    EXPECT_EQ(strips.size(), 52u) << "each card's top strip must tell it apart from every other";
}

TEST(AssetPictures, CardsHaveRoundedCornersAndOpaqueFaces)
{
    for (const char* rel : {"card/card_0_0.png", "card/card_1_1.png", "card/card_3_10.png", "card/card_4_13.png"}) {
        SCOPED_TRACE(rel);
        Surface s = loadRGBA(rel);
        ASSERT_TRUE(s);
        for (auto [x, y] : {std::pair{0, 0}, {55, 0}, {0, 83}, {55, 83}})
            EXPECT_LT(pixel(s.get(), x, y).a, 128);
        EXPECT_EQ(inkIn(s.get(), 4, 4, 52, 80, 255).count, 48 * 76) << "the face is opaque inside the border";
    }
}

// The language versions carry different captions; a copy of the English picture under
// another language's name would pass the size check but show the wrong text.
TEST(AssetPictures, LocalisedPicturesDifferByLanguage)
{
    for (const LocalisedBase& base : localisedBases()) {
        SCOPED_TRACE(base.name);
        std::string files[kLanguages];
        for (int lang = 0; lang < kLanguages; ++lang)
            files[lang] = readFile(std::string("language/") + base.name + "_" + std::to_string(lang) + ".png");
        EXPECT_NE(files[0], files[1]);
        EXPECT_NE(files[0], files[2]);
        EXPECT_NE(files[1], files[2]);
        // "Menu" and "No" are the same word in some languages; every other caption is a
        // translation of its own in every language.
        const std::string name = base.name;
        if (name == "popup_button_menu" || name == "popup_button_smallno")
            continue;
        for (int lang = 3; lang < kLanguages; ++lang)
            EXPECT_NE(files[lang], files[0]) << "language " << lang << " shows the English picture";
    }
}

// What a player of any language sees: the lookup finds the language's own picture in the pack
// (not the English fallback) and it has exactly the English picture's size, so the layouts,
// which place pictures by that size, look the same in every language.
TEST(AssetPictures, EveryLanguageFindsItsOwnLocalisedPictureAtTheEnglishSize)
{
    eng::Files* files = eng::Files::getInstance();
    const std::string oldRoot = files->getAssetRoot();
    files->setAssetRoot(VARNEL_ASSETS);
    for (const LocalisedBase& base : localisedBases()) {
        const std::string family = std::string("language/") + base.name;
        Surface english = loadRGBA(family + "_0.png");
        ASSERT_TRUE(english) << family;
        for (int lang = 0; lang < kLanguages; ++lang) {
            SCOPED_TRACE(family + " language " + std::to_string(lang));
            const std::string file = nationSpriteFile(family.c_str(), lang);
            EXPECT_EQ(file, family + "_" + std::to_string(lang) + ".png");
            Surface s = loadRGBA(file);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->w, english->w);
            EXPECT_EQ(s->h, english->h);
        }
    }
    files->setAssetRoot(oldRoot);
}

// The pictures the game loads by a fixed name: English loads the fixed file itself, every other
// language its own version from the pack, at exactly the English picture's size (the layouts
// place these pictures by their size).
TEST(AssetPictures, EveryFixedNamePictureHasItsLanguageVersionAtTheEnglishSize)
{
    eng::Files* files = eng::Files::getInstance();
    const std::string oldRoot = files->getAssetRoot();
    files->setAssetRoot(VARNEL_ASSETS);
    ASSERT_EQ(localisedFixedPictures().size(), 42u);
    for (const Picture& fixed : localisedFixedPictures()) {
        Surface english = loadRGBA(fixed.path);
        ASSERT_TRUE(english) << fixed.path;
        EXPECT_EQ(english->w, fixed.w) << fixed.path;
        EXPECT_EQ(english->h, fixed.h) << fixed.path;
        EXPECT_EQ(localisedPicture(fixed.path, 0), fixed.path);
        for (int lang = 1; lang < kLanguages; ++lang) {
            SCOPED_TRACE(fixed.path + " language " + std::to_string(lang));
            const std::string file = localisedPicture(fixed.path, lang);
            EXPECT_EQ(file, languageVersion(fixed.path, lang));
            Surface s = loadRGBA(file);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->w, english->w);
            EXPECT_EQ(s->h, english->h);
        }
    }
    files->setAssetRoot(oldRoot);
}

// A language version that is a copy of the English picture would pass the size check but show
// English words; only where the language writes the same word may the two be equal.
TEST(AssetPictures, FixedNameLanguageVersionsShowTheirOwnWords)
{
    const std::set<std::pair<std::string, int>> sameWord = {
        {"menu/mainmenu_button_leader.png", 4}, {"menu/mainmenu_button_leader.png", 6}, // RANKING
        {"menu/mainmenu_sidebar_bg.png", 6},    {"menu/mainmenu_sidebar_bg.png", 8},    // MENU
        {"menu/mainmenu_sidebar_bg.png", 10},   {"menu/mainmenu_sidebar_bg.png", 12},
        {"menu/mainmenu_sidebar_bg.png", 13},   {"mainmenu/option_btn_gdpr.webp", 10}, // PRIVACY
        {"gdpr/gdpr_btn_no.webp", 4},           {"gdpr/gdpr_btn_no.webp", 10},         // NO
    };
    for (const Picture& fixed : localisedFixedPictures()) {
        const std::string english = readFile(fixed.path);
        ASSERT_FALSE(english.empty()) << fixed.path;
        for (int lang = 1; lang < kLanguages; ++lang) {
            const bool same = readFile(languageVersion(fixed.path, lang)) == english;
            EXPECT_EQ(same, sameWord.count({fixed.path, lang}) == 1) << fixed.path << " language " << lang;
        }
    }
}
