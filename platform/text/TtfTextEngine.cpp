/*
 * Turns UTF-8 strings into wrapped lines, box sizes and white textures by way of SDL_ttf. A font
 * name becomes a chain of font files, built at its first use and kept; for each string one font of
 * the chain is picked by how many of the characters it has. layoutLines, measure and render go
 * through the same layout step, so the measured box is the one that gets drawn. Open fonts live in
 * one table shared by the whole process and are closed at exit.
 */
#include "platform/text/TtfTextEngine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <strings.h>
#include <unordered_map>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/services/Files.h"

namespace text {

using eng::decodeUtf8;
using eng::encodeUtf8;
using eng::logError;
using eng::logWarn;
using eng::Size;
using eng::TextHAlign;
using eng::TextStyle;
using eng::TextVAlign;
using Face = FontFace;

namespace {

bool ensureFontLibrary()
{
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0)
            return true;
        logError("font", "cannot start the font library: %s", TTF_GetError());
        return false;
    }();
    return ready;
}

// Characters that are not checked against fonts (layout controls).
bool isControl(char32_t c) { return c < 0x20 || c == 0x7F || c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF; }

bool isSpace(char32_t c) { return c == ' ' || c == 0x3000 || c == '\t'; }

// Scripts written without spaces between words: a line may break between any two characters.
bool breaksAnywhere(char32_t c)
{
    return (c >= 0x0E00 && c <= 0x0E7F)    // Thai
           || (c >= 0x1100 && c <= 0x11FF) // Hangul Jamo
           || (c >= 0x2E80 && c <= 0x9FFF) // CJK radicals, kana, ideographs
           || (c >= 0xAC00 && c <= 0xD7AF) // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that must stay with the character before them.
bool isCombining(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) ||
           (c >= 0x0951 && c <= 0x0957) || (c >= 0x0962 && c <= 0x0963) || (c >= 0x3099 && c <= 0x309A);
}

// Open fonts are shared by every engine: the library is process-wide.
struct FontState {
    // A font that would not open is kept here as null, so it is not tried again at that size.
    std::unordered_map<std::string, TTF_Font*> open; // "file#index@quarterPoints"
    std::map<std::string, bool> reported;
    // Fonts stay open for the whole run and are closed at exit (leak checkers stay quiet).
    ~FontState()
    {
        for (auto& [key, font] : open)
            if (font)
                TTF_CloseFont(font);
        open.clear();
        if (TTF_WasInit())
            TTF_Quit();
    }
};

FontState& state()
{
    static FontState s;
    return s;
}

// A slash anywhere makes a name a path; otherwise only the three font extensions do, in upper or
// lower case. "Title.TTF" is a path, "Courier" and "Courier.v2" are family names.
bool looksLikePath(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return true;
    const auto dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

std::string familyOfPath(const std::string& name)
{
    std::string base = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    if (looksLikePath(base) && base.rfind('.') != std::string::npos)
        base = base.substr(0, base.rfind('.'));
    return base;
}

// Fractional sizes: points are quarters at 18 dpi, so one point = one pixel at 72 dpi.
TTF_Font* openFace(const Face& face, float size)
{
    if (!ensureFontLibrary())
        return nullptr;
    // Written as a negation so that a NaN size also becomes 1.
    if (!(size >= 1))
        size = 1;
    // Rounded to the nearest quarter and capped at 512: 12.3 gives 49 quarters, which opens at
    // 12.25 pixels. Sizes that round alike share one open font.
    const int quarters = int(std::lround(std::min(size, 512.f) * 4));
    const std::string key = face.file + "#" + std::to_string(face.index) + "@" + std::to_string(quarters);
    auto& open = state().open;
    auto found = open.find(key);
    if (found != open.end())
        return found->second;
    TTF_Font* font = TTF_OpenFontIndexDPI(face.file.c_str(), quarters, face.index, 18, 18);
    if (!font && !state().reported[face.file]) {
        state().reported[face.file] = true;
        logWarn("font", "cannot open font %s: %s", face.file.c_str(), TTF_GetError());
    }
    open.emplace(key, font);
    return font;
}

// The chain's font for a string: the first with every character, else the one with most. A
// font still to come (LateFonts) counts with the characters it will have: when it is the one,
// it is asked for and the best font here draws meanwhile.
TTF_Font* pickFont(const std::vector<char32_t>& cps, const std::vector<Face>& chain, const std::string& name,
                   float size, std::string* file, LateFonts* late)
{
    // The best font so far. Only a strictly higher count replaces it, so on a tie the earlier font
    // of the chain stays; the first one is taken even if it has none of the characters.
    struct Pick {
        const Face* face = nullptr;
        TTF_Font* font = nullptr;
        std::size_t count = 0;
        bool complete = false;
        void consider(const Face& f, TTF_Font* opened, std::size_t provided, std::size_t wanted)
        {
            if (complete)
                return;
            if (!face || provided > count) {
                face = &f;
                font = opened;
                count = provided;
            }
            complete = provided == wanted;
        }
    };
    std::size_t wanted = 0;
    for (char32_t c : cps)
        if (!isControl(c) && c != 0xFFFD)
            ++wanted;
    Pick ideal, here; // with every font, and with those here
    // Say the text has 5 characters, A is here with 3 of them, B is to come with 5 and C is here
    // with 4: B is the ideal and gets requested, and C is returned to draw with.
    for (const Face& face : chain) {
        const bool arrived = !late || late->here(face.file);
        TTF_Font* font = arrived ? openFace(face, size) : nullptr;
        // A font that is here but does not open takes part in neither pick, so an ideal face
        // without an open font can only be one still to come.
        if (arrived && !font)
            continue;
        std::size_t provided = 0;
        for (char32_t c : cps)
            if (!isControl(c) && c != 0xFFFD &&
                (font ? TTF_GlyphIsProvided32(font, c) != 0 : late->covers(face.file, c)))
                ++provided;
        ideal.consider(face, font, provided, wanted);
        if (arrived)
            here.consider(face, font, provided, wanted);
        if (ideal.complete && (here.complete || ideal.font))
            break;
    }
    const bool coming = ideal.face && !ideal.font;
    if (coming)
        late->request(ideal.face->file);
    // Names the font that draws now, not the one requested; left untouched when there is none.
    if (here.face && file)
        *file = here.face->file;
    if (!here.font && !coming && !state().reported["<none>"]) {
        state().reported["<none>"] = true;
        logError("font", "no usable font for '%s'", name.c_str());
    }
    return here.font;
}

int lineWidth(TTF_Font* font, const std::string& line)
{
    if (line.empty())
        return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// Units that a line never breaks inside: a word, one space, or one character of a
// script without spaces (with its combining marks).
std::vector<std::vector<char32_t>> breakUnits(const std::vector<char32_t>& cps)
{
    // "ab", a space and two Hangul syllables give four units: the word, the space and each
    // syllable.
    std::vector<std::vector<char32_t>> units;
    bool lastWasWord = false;
    for (char32_t c : cps) {
        // A mark joins whatever unit came last and leaves lastWasWord as it is, so a word goes on
        // after an accent. A mark that opens the text has nothing to join and is handled as an
        // ordinary character.
        if (isCombining(c) && !units.empty()) {
            units.back().push_back(c);
            continue;
        }
        if (isSpace(c) || breaksAnywhere(c)) {
            units.push_back({c});
            lastWasWord = false;
        } else if (lastWasWord) {
            units.back().push_back(c);
        } else {
            units.push_back({c});
            lastWasWord = true;
        }
    }
    return units;
}

void trimTrailingSpaces(std::vector<char32_t>& line)
{
    while (!line.empty() && isSpace(line.back()))
        line.pop_back();
}

// Fills lines greedily and appends at least one, so an empty paragraph still takes up its row.
// Each candidate line is measured whole rather than by adding up unit widths, so kerning between
// units counts.
void wrapParagraph(TTF_Font* font, const std::vector<char32_t>& para, int width, std::vector<std::string>* lines)
{
    std::vector<char32_t> line;
    auto fits = [&](const std::vector<char32_t>& candidate) { return lineWidth(font, encodeUtf8(candidate)) <= width; };
    auto flush = [&] {
        trimTrailingSpaces(line);
        lines->push_back(encodeUtf8(line));
        line.clear();
    };
    for (const auto& unit : breakUnits(para)) {
        std::vector<char32_t> candidate = line;
        candidate.insert(candidate.end(), unit.begin(), unit.end());
        if (fits(candidate)) {
            line = std::move(candidate);
            continue;
        }
        if (isSpace(unit.front()))
            continue; // a space at the break goes away
        // A line of nothing but spaces is dropped instead of being emitted as a blank row before
        // the unit.
        if (!line.empty() && std::any_of(line.begin(), line.end(), [](char32_t c) { return !isSpace(c); }))
            flush();
        line.clear();
        if (fits(unit)) {
            line = unit;
            continue;
        }
        // A word wider than the line: break it between characters.
        for (char32_t c : unit) {
            // The first character goes in even if it alone is too wide, so each step makes
            // progress, and a combining mark stays with its base past the edge. What is left over
            // becomes the open line that later units may join.
            std::vector<char32_t> next = line;
            next.push_back(c);
            if (!line.empty() && !isCombining(c) && !fits(next))
                flush();
            line.push_back(c);
        }
    }
    trimTrailingSpaces(line);
    lines->push_back(encodeUtf8(line));
}

struct Layout {
    TTF_Font* font = nullptr;
    std::vector<std::string> lines;
    int lineSkip = 0;
    int width = 0, height = 0; // ceil of the box
};

Layout layoutText(const std::string& utf8, const TextStyle& style, const std::vector<Face>& chain, LateFonts* late)
{
    Layout out;
    const std::vector<char32_t> cps = decodeUtf8(utf8);
    out.font = pickFont(cps, chain, style.font, style.size, nullptr, late);
    // Starting with one paragraph, empty text gives one empty line and "a\n" gives two. Carriage
    // returns are dropped, so "\r\n" breaks once.
    std::vector<std::vector<char32_t>> paragraphs(1);
    for (char32_t c : cps) {
        if (c == '\n')
            paragraphs.emplace_back();
        else if (c != '\r')
            paragraphs.back().push_back(c);
    }
    // Boxes beyond any screen are clamped so that sizes stay sane integers.
    constexpr float kMaxSide = 8192;
    const float boxW = std::min(style.width, kMaxSide), boxH = std::min(style.height, kMaxSide);
    // 0 stands for no wrapping, so a width between 0 and 1 is raised to 1 to keep it from reading
    // as that. Rounding down keeps lines inside the box: 100.5 wraps at 100, while the box itself
    // becomes 101 wide.
    const int wrap = boxW > 0 ? std::max(1, int(std::floor(boxW))) : 0;
    for (const auto& para : paragraphs) {
        if (out.font && wrap > 0)
            wrapParagraph(out.font, para, wrap, &out.lines);
        else
            out.lines.push_back(encodeUtf8(para));
    }
    int textWidth = 0;
    if (out.font) {
        out.lineSkip = TTF_FontLineSkip(out.font);
        for (const auto& l : out.lines)
            textWidth = std::max(textWidth, lineWidth(out.font, l));
    } else {
        // No font at all: a rough estimate keeps layouts usable.
        out.lineSkip = int(std::ceil(style.size * 1.2f));
        for (const auto& l : out.lines)
            textWidth = std::max(textWidth, int(std::ceil(decodeUtf8(l).size() * style.size * 0.6f)));
    }
    const bool empty = utf8.empty();
    // A side set in the style wins over the text's own size. Without one, three lines at a skip of
    // 20 are 60 high; empty text is 0 high although it has one line.
    out.width = boxW > 0 ? int(std::ceil(boxW)) : std::min(textWidth, int(kMaxSide));
    out.height =
        boxH > 0 ? int(std::ceil(boxH)) : (empty ? 0 : std::min(out.lineSkip * int(out.lines.size()), int(kMaxSide)));
    return out;
}

} // namespace

// The order decides ties: pickFont keeps the earlier of two fonts that cover a text equally.
// Entries that resolve to the same face take one place in the chain.
const std::vector<std::pair<std::string, std::string>>& TtfTextEngine::fallbackFonts()
{
    // Fallbacks for scripts the first fonts lack.
    static const std::vector<std::pair<std::string, std::string>> fallbacks = {
        {"Noto Sans CJK KR", "ko"},
        {"Noto Sans CJK JP", "ja"},
        {"Noto Sans CJK SC", "zh-cn"},
        // Noto Sans Thai has no '?', so a Thai question is drawn with Noto Looped Thai.
        {"Noto Sans Thai", "th"},
        {"Noto Looped Thai", "th"},
        {"Noto Sans Devanagari", "hi"},
        {"DejaVu Sans", "ru"},
        {"Noto Sans", "vi"},
        {"DejaVu Sans", "en"},
    };
    return fallbacks;
}

// Both pointers may be null. Without a locator a name can resolve only to a file found by path;
// without late every font counts as here.
TtfTextEngine::TtfTextEngine(std::vector<eng::FontFamily> families, std::unique_ptr<FontLocator> locator,
                             std::unique_ptr<LateFonts> late)
    : families_(std::move(families)), locator_(std::move(locator)), late_(std::move(late))
{}

// Order of the chain: the file the name points to, the application's preferred family, the
// locator's match for the name, then the fallbacks. It decides which font wins when several cover
// a text equally.
std::vector<Face> TtfTextEngine::buildChain(const std::string& name) const
{
    std::vector<Face> chain;
    auto add = [&chain](const Face& f) {
        if (!f.file.empty() && std::find(chain.begin(), chain.end(), f) == chain.end())
            chain.push_back(f);
    };
    std::string family = name;
    if (looksLikePath(name)) {
        eng::Files* files = eng::Files::getInstance();
        for (const char* ext : {"", ".ttf", ".otf", ".ttc"}) {
            const std::string full = files->fullPathForFilename(name + ext);
            if (!full.empty()) {
                add(Face{full, 0});
                break;
            }
        }
        // The base name also serves as a family, so a path whose file is missing can still lead to
        // an installed font.
        family = familyOfPath(name);
    }
    Face f;
    // The application's preferred family for a name comes first when it is installed, so that
    // the look does not depend on whatever else the machine has (a URW "Courier" clone is
    // much thinner than the family the application asks for).
    for (const auto& p : families_)
        if (strcasecmp(family.c_str(), p.name.c_str()) == 0 && locator_ && locator_->matchInstalled(p.family, &f))
            add(f);
    if (locator_ && locator_->match(family, nullptr, &f))
        add(f);
    for (const auto& [fallback, lang] : fallbackFonts())
        if (locator_ && locator_->match(fallback, lang.c_str(), &f))
            add(f);
    return chain;
}

// A chain is built once per name and not refreshed. Map references stay valid when other names are
// added, so the result outlives later calls.
const std::vector<Face>& TtfTextEngine::chainOf(const std::string& name)
{
    auto found = chains_.find(name);
    if (found == chains_.end())
        found = chains_.emplace(name, buildChain(name)).first;
    return found->second;
}

std::vector<std::string> TtfTextEngine::chainFor(const std::string& font)
{
    std::vector<std::string> files;
    for (const Face& f : chainOf(font))
        files.push_back(f.file);
    return files;
}

// Not a mere lookup: like measuring, it may open fonts and request one still to come. Empty when
// no font is here.
std::string TtfTextEngine::fontFileFor(const std::string& utf8, const std::string& font, float size)
{
    std::string file;
    pickFont(decodeUtf8(utf8), chainOf(font), font, size, &file, late_.get());
    return file;
}

std::vector<std::string> TtfTextEngine::layoutLines(const std::string& utf8, const TextStyle& style)
{
    return layoutText(utf8, style, chainOf(style.font), late_.get()).lines;
}

Size TtfTextEngine::measure(const std::string& utf8, const TextStyle& style)
{
    const Layout l = layoutText(utf8, style, chainOf(style.font), late_.get());
    return Size(float(l.width), float(l.height));
}
eng::RefPtr<eng::Texture> TtfTextEngine::render(const std::string& utf8, const TextStyle& style)
{
    const Layout l = layoutText(utf8, style, chainOf(style.font), late_.get());
    const int w = std::max(0, l.width), h = std::max(0, l.height);
    // White everywhere with alpha 0: only coverage is written below, so edges blend without a dark
    // fringe and the colour can be applied when drawn.
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4, 255);
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 0;
    // Lines taller together than the box overhang it: a block of 60 centred in 50 starts at -5,
    // and the pixel loop cuts both ends.
    const int block = l.lineSkip * int(l.lines.size());
    int y0 = 0;
    if (style.vAlign == TextVAlign::Center)
        y0 = (h - block) / 2;
    else if (style.vAlign == TextVAlign::Bottom)
        y0 = h - block;
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t li = 0; l.font && li < l.lines.size(); ++li) {
        const std::string& line = l.lines[li];
        if (line.empty())
            continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(l.font, line.c_str(), white);
        if (!rendered)
            continue;
        // On a little-endian machine this format lays the bytes out as R, G, B, A, which puts
        // alpha at offset 3.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        if (!rgba)
            continue;
        int x0 = 0;
        if (style.hAlign == TextHAlign::Center)
            x0 = (w - rgba->w) / 2;
        else if (style.hAlign == TextHAlign::Right)
            x0 = w - rgba->w;
        const int top = y0 + int(li) * l.lineSkip;
        SDL_LockSurface(rgba);
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            const int ty = top + y;
            if (ty < 0 || ty >= h)
                continue;
            for (int x = 0; x < rgba->w; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= w)
                    continue;
                const std::uint8_t a = src[std::size_t(y) * rgba->pitch + std::size_t(x) * 4 + 3];
                std::uint8_t& dst = pixels[(std::size_t(ty) * std::size_t(w) + std::size_t(tx)) * 4 + 3];
                // Coverage adds up where rows overlap, as tall glyphs can: 128 over 128 gives 191,
                // and the sum never passes 255.
                dst = std::uint8_t(a + dst * (255 - a) / 255);
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    return eng::Texture::createFromPixels(w, h, std::move(pixels), "label:" + utf8.substr(0, 32));
}

} // namespace text
