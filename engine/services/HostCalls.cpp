/*
 * Keeps a process-wide table of host methods and runs them by exact class, method and signature.
 * callStatic finds the entry, checks the arguments against the signature, passes text through
 * temporary host strings, runs the method and then tells the observer. The C functions below
 * supply those strings and byte arrays as heap copies, each freed by its matching release
 * function.
 */
#include "engine/services/HostCalls.h"

#include <cstring>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

// The handles only need something to point at; the field is not read.
struct VnHostEnv_ {
    int unused = 0;
};
struct VnHostObject_ {
    int unused = 0;
};

namespace eng {

namespace {

using Key = std::tuple<std::string, std::string, std::string>;
using Observer = std::function<void(const std::string&, const std::string&, const std::string&, const HostArgs&)>;

struct Registry {
    std::map<Key, HostMethod> methods;
    Observer observer;
};

// Built on first use, so it is ready even for a caller that runs during static initialization.
// HostCalls itself holds no state.
Registry& registry()
{
    static Registry r;
    return r;
}

// Parameter kinds of a type signature such as "(ILjava/lang/String;)V": 'I' for an int,
// 'S' for a string. False for anything we cannot pass.
bool parameterKinds(const std::string& sig, std::string* kinds)
{
    // "(ILjava/lang/String;)V" gives "IS" and "()V" gives an empty list. The string type is 18
    // characters long, hence the step below.
    kinds->clear();
    if (sig.empty() || sig[0] != '(')
        return false;
    std::size_t i = 1;
    while (i < sig.size() && sig[i] != ')') {
        if (sig[i] == 'I') {
            kinds->push_back('I');
            ++i;
        } else if (sig.compare(i, 18, "Ljava/lang/String;") == 0) {
            kinds->push_back('S');
            i += 18;
        } else {
            return false;
        }
    }
    // True only if the loop stopped at ')'; a signature that ends early fails. What follows the
    // ')' is not checked.
    return i < sig.size();
}

bool argsMatch(const std::string& kinds, const HostArgs& args)
{
    // Comparing the sizes first keeps kinds[i] in range below.
    if (kinds.size() != args.size())
        return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        bool isString = std::holds_alternative<std::string>(args[i]);
        if (isString != (kinds[i] == 'S'))
            return false;
    }
    return true;
}

} // namespace

// The text passes as a C string, so it ends at its first zero byte.
HostString::HostString(const std::string& text) : handle_(vnNewStringUTF(text.c_str())) {}
HostString::~HostString() { vnReleaseString(handle_); }
std::string HostString::str() const { return toStd(handle_); }

std::string HostString::toStd(VnHostString s)
{
    const char* chars = vnGetStringUTFChars(s);
    return chars ? std::string(chars) : std::string();
}

HostCalls* HostCalls::getInstance()
{
    static HostCalls instance;
    return &instance;
}

void HostCalls::registerMethod(const std::string& cls, const std::string& method, const std::string& sig, HostMethod fn)
{
    registry().methods[Key(cls, method, sig)] = std::move(fn);
}

// The observer stays installed.
void HostCalls::clear() { registry().methods.clear(); }

bool HostCalls::has(const std::string& cls, const std::string& method, const std::string& sig) const
{
    return registry().methods.count(Key(cls, method, sig)) != 0;
}

bool HostCalls::callStatic(const std::string& cls, const std::string& method, const std::string& sig,
                           const HostArgs& args, std::string* result)
{
    Registry& r = registry();
    auto it = r.methods.find(Key(cls, method, sig));
    // An entry registered with an empty function counts as not callable, since invoking it would
    // throw.
    if (it == r.methods.end() || !it->second)
        return false;
    std::string kinds;
    if (!parameterKinds(sig, &kinds) || !argsMatch(kinds, args)) {
        logWarn("host", "%s.%s%s called with arguments that do not fit its signature", cls.c_str(), method.c_str(),
                sig.c_str());
        return false;
    }
    // Text goes through a host string for the duration of the call, as on the phone.
    std::vector<std::unique_ptr<HostString>> hostStrings;
    HostArgs passed;
    passed.reserve(args.size());
    for (const HostArg& arg : args) {
        if (const std::string* s = std::get_if<std::string>(&arg)) {
            hostStrings.push_back(std::make_unique<HostString>(*s));
            // str() makes a separate copy, so the method gets ordinary strings rather than
            // handles.
            passed.emplace_back(hostStrings.back()->str());
        } else {
            passed.push_back(arg);
        }
    }
    // Copy first: the method may re-register or clear the registry.
    HostMethod fn = it->second;
    std::string answer = fn(passed);
    if (result)
        *result = HostString(answer).str();
    // The host strings end with the call, before the observer runs.
    hostStrings.clear();
    // r refers to the static registry, so it stays valid even if the method cleared the table. The
    // observer is read after the call, so one set by the method already sees this call. It
    // receives the caller's original arguments.
    if (r.observer)
        r.observer(cls, method, sig, args);
    return true;
}

void HostCalls::setCallObserver(Observer fn) { registry().observer = std::move(fn); }

} // namespace eng

extern "C" {

VnHostEnv* vnHostEnv()
{
    static VnHostEnv env;
    return &env;
}

VnHostByteArray vnNewByteArray(const void* data, int length)
{
    // Starts out empty, so a null source or a length of 0 or less still returns a handle that must
    // be released.
    auto* array = new VnHostByteArray_{nullptr, 0};
    if (data && length > 0) {
        auto* copy = new unsigned char[static_cast<std::size_t>(length)];
        std::memcpy(copy, data, static_cast<std::size_t>(length));
        array->bytes = copy;
        array->length = length;
    }
    return array;
}

// The one test for emptiness; vnByteArrayData relies on it, so length and data agree.
int vnByteArrayLength(VnHostByteArray array) { return array && array->bytes && array->length > 0 ? array->length : 0; }

const unsigned char* vnByteArrayData(VnHostByteArray array)
{
    return vnByteArrayLength(array) > 0 ? array->bytes : nullptr;
}

void vnReleaseByteArray(VnHostByteArray array)
{
    if (!array)
        return;
    // Only for arrays from vnNewByteArray: both the bytes and the struct must come from new. Null
    // bytes of an empty array are fine for delete[].
    delete[] array->bytes;
    delete array;
}

VnHostString vnNewStringUTF(const char* utf8)
{
    // A null source becomes an empty string, not a null handle. "abc" takes 4 bytes, the last for
    // the terminator.
    std::size_t n = utf8 ? std::strlen(utf8) : 0;
    auto* copy = new char[n + 1];
    if (n)
        std::memcpy(copy, utf8, n);
    copy[n] = '\0';
    return new VnHostString_{copy};
}

const char* vnGetStringUTFChars(VnHostString s) { return s ? s->utf8 : nullptr; }

void vnReleaseString(VnHostString s)
{
    if (!s)
        return;
    delete[] s->utf8;
    delete s;
}

} // extern "C"
