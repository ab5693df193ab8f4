/*
 * Answers font requests through fontconfig and remembers the results by kind, family and language.
 * prepareFontconfig can start the library and fill that memory on a thread of its own; match and
 * matchInstalled join that thread through ensureFontconfig before they touch fontconfig or the
 * map. The lookups ending in Now do the real work, and remembered() runs them only for a question
 * not seen before. At exit the session joins the thread once more before it finishes fontconfig.
 */
#include "platform/text/FontconfigLocator.h"

#include <map>
#include <mutex>
#include <thread>

#include <strings.h>

#include <fontconfig/fontconfig.h>

namespace text {

namespace {

// The thread prepareFontconfig started; any other use of fontconfig waits for it first, so
// fontconfig is never used from two threads at once. Made before fontconfig is started, so it
// is still there when fontconfig is finished at exit.
struct Preparer {
    // Guards the thread and the started flag, so that two callers do not both join the thread.
    std::mutex mutex;
    std::thread thread;
    bool started = false;
    void join()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A thread that joined itself would wait for its own end.
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
            thread.join();
    }
    // Destroying a std::thread that is still joinable terminates the program.
    ~Preparer() { join(); }
};

Preparer& preparer()
{
    static Preparer p;
    return p;
}

// fontconfig is finished at exit once it was started (leak checkers stay quiet).
struct Session {
    bool ready = FcInit();
    ~Session()
    {
        preparer().join();
        if (ready)
            FcFini();
    }
};

// Does not wait for the preparing thread, which itself comes through here; other users go through
// ensureFontconfig.
bool startFontconfig()
{
    static Session session;
    return session.ready;
}

bool ensureFontconfig()
{
    preparer().join();
    return startFontconfig();
}

// A request that found nothing is remembered too, with found false, and is not asked again.
struct Answer {
    bool found = false;
    FontFace face;
};
// Keyed by kind, family and language.
std::map<std::string, Answer>& answers()
{
    static std::map<std::string, Answer> known;
    return known;
}

// The NUL keeps family and language apart: "Sans" with "ja" and "Sansja" with no language get
// different keys. A null language and an empty one share a key.
std::string answerKey(char kind, const std::string& family, const char* lang)
{
    return std::string(1, kind) + family + '\0' + (lang ? lang : "");
}

bool faceFromPattern(FcPattern* p, FontFace* out)
{
    FcChar8* file = nullptr;
    if (!p || FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file)
        return false;
    int index = 0;
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    // The string belongs to the pattern, so it is copied before the caller destroys that pattern.
    out->file = reinterpret_cast<const char*>(file);
    out->index = index;
    return true;
}

// The caller owns the result and must destroy it. An empty family adds no family name, which
// leaves the choice to fontconfig's configuration.
FcPattern* regularPattern(const std::string& family)
{
    FcPattern* pat = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    return pat;
}

bool matchNow(const std::string& family, const char* lang, FontFace* out)
{
    if (!startFontconfig())
        return false;
    FcPattern* pat = regularPattern(family);
    FcLangSet* ls = nullptr;
    if (lang) {
        ls = FcLangSetCreate();
        FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>(lang));
        FcPatternAddLangSet(pat, FC_LANG, ls);
    }
    // Both substitutions have to be done before matching or sorting, the configuration's rules
    // first and then the defaults.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    bool found = false;
    if (!lang) {
        FcPattern* m = FcFontMatch(nullptr, pat, &result);
        found = faceFromPattern(m, out);
        if (m)
            FcPatternDestroy(m);
    } else {
        // The best-sorted font whose languages include the wanted one.
        FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
        // Stops at the first font that fits. FcLangEqual is strict: a font that has the language
        // only for another territory is passed over.
        for (int i = 0; set && i < set->nfont && !found; ++i) {
            FcLangSet* has = nullptr;
            if (FcPatternGetLangSet(set->fonts[i], FC_LANG, 0, &has) == FcResultMatch &&
                FcLangSetHasLang(has, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual)
                found = faceFromPattern(set->fonts[i], out);
        }
        if (set)
            FcFontSetDestroy(set);
    }
    // The pattern took its own copy of the language set, so both have to be destroyed.
    if (ls)
        FcLangSetDestroy(ls);
    FcPatternDestroy(pat);
    return found;
}

bool matchInstalledNow(const std::string& family, FontFace* out)
{
    // FcFontMatch alone always answers something: only a font of that very family counts.
    if (!startFontconfig())
        return false;
    FcPattern* pat = regularPattern(family);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, pat, &result);
    FcChar8* got = nullptr;
    // Case is ignored, so "dejavu sans" finds "DejaVu Sans". Only the font's first family name is
    // compared, and it must be read before the match is destroyed.
    const bool same = m && FcPatternGetString(m, FC_FAMILY, 0, &got) == FcResultMatch && got &&
                      strcasecmp(reinterpret_cast<const char*>(got), family.c_str()) == 0;
    const bool found = same && faceFromPattern(m, out);
    if (m)
        FcPatternDestroy(m);
    FcPatternDestroy(pat);
    return found;
}

// Calls match only when the key is new, and writes *out only when a font was found. The map has no
// lock: callers have either joined the preparing thread or are running on it.
template <typename Match>
bool remembered(const std::string& key, FontFace* out, Match match)
{
    auto& known = answers();
    auto found = known.find(key);
    if (found == known.end()) {
        Answer a;
        a.found = match(&a.face);
        found = known.emplace(key, a).first;
    }
    if (found->second.found)
        *out = found->second.face;
    return found->second.found;
}

} // namespace

bool FontconfigLocator::match(const std::string& family, const char* lang, FontFace* out)
{
    if (!ensureFontconfig())
        return false;
    return remembered(answerKey('m', family, lang), out, [&](FontFace* face) { return matchNow(family, lang, face); });
}

bool FontconfigLocator::matchInstalled(const std::string& family, FontFace* out)
{
    if (!ensureFontconfig())
        return false;
    return remembered(answerKey('i', family, nullptr), out,
                      [&](FontFace* face) { return matchInstalledNow(family, face); });
}

// Only the first call has an effect; the list of a later one is ignored.
void prepareFontconfig(std::vector<std::pair<std::string, std::string>> fonts)
{
    Preparer& p = preparer();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.started)
        return;
    p.started = true;
    p.thread = std::thread([fonts = std::move(fonts)] {
        // Not ensureFontconfig: another thread may be holding the mutex in join() while it waits
        // for this one, and locking it here would leave both stuck.
        if (!startFontconfig())
            return;
        for (const auto& font : fonts) {
            const std::string& family = font.first;
            const char* l = font.second.empty() ? nullptr : font.second.c_str();
            FontFace face;
            // The face itself is dropped; the call is made to fill the map.
            remembered(answerKey('m', family, l), &face, [&](FontFace* f) { return matchNow(family, l, f); });
        }
    });
}

} // namespace text
