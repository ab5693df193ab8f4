/*
 * Loads libcurl at run time and fills a table of its functions. curlLibrary() runs open() once,
 * open() looks up the symbols through bind(), and global initialisation comes last, when the whole
 * table is filled. The outcome is kept for the rest of the run, so a failed load is not tried
 * again.
 */
#include "platform/curl/CurlLibrary.h"

#include <mutex>

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace curl {

namespace {

constexpr const char* kSoname = "libcurl.so.4";

// The cast is unchecked: the symbol name must belong to the field whose address is passed.
template <typename Fn>
bool bind(void* handle, const char* symbol, Fn* out)
{
    *out = reinterpret_cast<Fn>(dlsym(handle, symbol));
    if (!*out)
        eng::logWarn("http", "%s lacks %s: requests fail", kSoname, symbol);
    return *out != nullptr;
}

bool open(CurlLibrary* l)
{
    // RTLD_NOW resolves the library's undefined functions here, so a broken install fails now and
    // not in the middle of a transfer; RTLD_LOCAL keeps its symbols out of later lookups by other
    // libraries.
    void* h = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        eng::logWarn("http", "cannot open %s (%s): requests fail", kSoname, dlerror());
        return false;
    }
    // The handle stays open for the rest of the run: transfers may still be finishing when
    // the program ends.
    const bool ok = bind(h, "curl_global_init", &l->globalInit) && bind(h, "curl_easy_init", &l->easyInit) &&
                    bind(h, "curl_easy_setopt", &l->easySetopt) && bind(h, "curl_easy_getinfo", &l->easyGetinfo) &&
                    bind(h, "curl_easy_cleanup", &l->easyCleanup) && bind(h, "curl_easy_strerror", &l->easyStrerror) &&
                    bind(h, "curl_multi_init", &l->multiInit) && bind(h, "curl_multi_setopt", &l->multiSetopt) &&
                    bind(h, "curl_multi_add_handle", &l->multiAddHandle) &&
                    bind(h, "curl_multi_remove_handle", &l->multiRemoveHandle) &&
                    bind(h, "curl_multi_perform", &l->multiPerform) &&
                    bind(h, "curl_multi_info_read", &l->multiInfoRead) && bind(h, "curl_multi_poll", &l->multiPoll) &&
                    bind(h, "curl_multi_wakeup", &l->multiWakeup) && bind(h, "curl_multi_cleanup", &l->multiCleanup);
    if (!ok)
        return false;
    if (l->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        eng::logWarn("http", "%s did not initialise: requests fail", kSoname);
        return false;
    }
    return true;
}

} // namespace

const CurlLibrary* curlLibrary()
{
    static CurlLibrary library;
    static bool ready = false;
    static std::once_flag once;
    std::call_once(once, [] { ready = open(&library); });
    // A failed open may leave the table half filled, so callers get null instead of it.
    return ready ? &library : nullptr;
}

} // namespace curl
