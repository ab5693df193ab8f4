#pragma once
// Calls from the game to the host application's static methods, looked up by
// (class path, method name, type signature), e.g. ("com/x/Y", "doIt", "(III)V").
// A call whose method is not registered does nothing. Host-to-game native entry points
// take the opaque HostEnv / HostObject handles below.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using HostArg = std::variant<int, std::string>;
using HostArgs = std::vector<HostArg>;
using HostMethod = std::function<std::string(const HostArgs&)>; // returns a string for "()L...;" methods

class HostCalls {
public:
    static HostCalls* getInstance();
    void registerMethod(const std::string& cls, const std::string& method, const std::string& sig, HostMethod fn);
    void clear();
    bool has(const std::string& cls, const std::string& method, const std::string& sig) const;
    // Does nothing (returns false) when not registered. The string result is for methods
    // returning a string.
    bool callStatic(const std::string& cls, const std::string& method, const std::string& sig, const HostArgs& args,
                    std::string* result = nullptr);
    // Called with each registered call made (the driver's `host` events).
    void setCallObserver(
        std::function<void(const std::string&, const std::string&, const std::string&, const HostArgs&)> fn);
};

} // namespace eng

// Opaque handles of the native entry points (the host's environment and calling object),
// and a host byte array.
extern "C" {
typedef struct VnHostEnv_ VnHostEnv;
typedef struct VnHostObject_* VnHostObject;
typedef struct VnHostByteArray_* VnHostByteArray;
typedef struct VnHostString_* VnHostString;

// What the handles point to when the stand-in host (or a test) makes the call: the bytes
// and text stay owned by the caller for the duration of the call.
struct VnHostByteArray_ {
    const unsigned char* bytes;
    int length;
};
struct VnHostString_ {
    const char* utf8;
};

// The environment every native entry point receives (one for the process).
VnHostEnv* vnHostEnv();
// Owned copies, for callers that keep a handle beyond one call; release what vnNew* made.
// A null or negative-length source gives an empty array; null handles read as empty.
VnHostByteArray vnNewByteArray(const void* data, int length);
int vnByteArrayLength(VnHostByteArray array);
const unsigned char* vnByteArrayData(VnHostByteArray array); // null when empty
void vnReleaseByteArray(VnHostByteArray array);
// Host strings (UTF-8). vnGetStringUTFChars of a null handle is null.
VnHostString vnNewStringUTF(const char* utf8);
const char* vnGetStringUTFChars(VnHostString s);
void vnReleaseString(VnHostString s);
}

namespace eng {

// A host string that lives for one scope: made from our text, released on destruction.
class HostString {
public:
    explicit HostString(const std::string& text);
    ~HostString();
    HostString(const HostString&) = delete;
    HostString& operator=(const HostString&) = delete;
    VnHostString get() const { return handle_; }
    std::string str() const;
    // Our copy of a host string handed to an entry point (empty for null).
    static std::string toStd(VnHostString s);

private:
    VnHostString handle_;
};

} // namespace eng
