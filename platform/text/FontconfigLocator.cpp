#include "platform/text/FontconfigLocator.h"

#include <strings.h>

#include <fontconfig/fontconfig.h>

namespace text {

namespace {

// fontconfig is finished at exit once it was started (leak checkers stay quiet).
struct Session {
    bool ready = FcInit();
    ~Session()
    {
        if (ready)
            FcFini();
    }
};

bool ensureFontconfig()
{
    static Session session;
    return session.ready;
}

bool faceFromPattern(FcPattern* p, FontFace* out)
{
    FcChar8* file = nullptr;
    if (!p || FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file)
        return false;
    int index = 0;
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    out->file = reinterpret_cast<const char*>(file);
    out->index = index;
    return true;
}

FcPattern* regularPattern(const std::string& family)
{
    FcPattern* pat = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    return pat;
}

} // namespace

bool FontconfigLocator::match(const std::string& family, const char* lang, FontFace* out)
{
    if (!ensureFontconfig())
        return false;
    FcPattern* pat = regularPattern(family);
    FcLangSet* ls = nullptr;
    if (lang) {
        ls = FcLangSetCreate();
        FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>(lang));
        FcPatternAddLangSet(pat, FC_LANG, ls);
    }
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
        for (int i = 0; set && i < set->nfont && !found; ++i) {
            FcLangSet* has = nullptr;
            if (FcPatternGetLangSet(set->fonts[i], FC_LANG, 0, &has) == FcResultMatch &&
                FcLangSetHasLang(has, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual)
                found = faceFromPattern(set->fonts[i], out);
        }
        if (set)
            FcFontSetDestroy(set);
    }
    if (ls)
        FcLangSetDestroy(ls);
    FcPatternDestroy(pat);
    return found;
}

bool FontconfigLocator::matchInstalled(const std::string& family, FontFace* out)
{
    // FcFontMatch alone always answers something: only a font of that very family counts.
    if (!ensureFontconfig())
        return false;
    FcPattern* pat = regularPattern(family);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, pat, &result);
    FcChar8* got = nullptr;
    const bool same = m && FcPatternGetString(m, FC_FAMILY, 0, &got) == FcResultMatch && got &&
                      strcasecmp(reinterpret_cast<const char*>(got), family.c_str()) == 0;
    const bool found = same && faceFromPattern(m, out);
    if (m)
        FcPatternDestroy(m);
    FcPatternDestroy(pat);
    return found;
}

} // namespace text
