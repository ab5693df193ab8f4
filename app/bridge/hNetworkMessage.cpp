#include "app/bridge/hNetworkMessage.h"

#include <atomic>
#include <new>

#include "engine/services/HostCalls.h"

namespace {

// The host may report before the engine thread first asks for the bridge, so creation is
// made safe against a race between the two.
std::atomic<hNetworkMessage*> g_network{nullptr};

// Texts pass through 128-byte buffers on the host side. A cut never splits a UTF-8
// character: half a character is no valid host string.
std::string hostText(const std::string& text)
{
    constexpr std::size_t kMaxBytes = 127;
    if (text.size() <= kMaxBytes)
        return text;
    std::size_t end = kMaxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end; // text[end] continues the character before it: cut before that character
    return text.substr(0, end);
}

void callNetwork(const char* method, const char* sig, const eng::HostArgs& args)
{
    eng::HostCalls::getInstance()->callStatic(hostbridge::kNetworkClass, method, sig, args);
}

} // namespace

hNetworkMessage* hNetworkMessage::SharedInstance()
{
    hNetworkMessage* current = g_network.load();
    if (current)
        return current;
    auto* fresh = new (std::nothrow) hNetworkMessage();
    if (!fresh)
        return nullptr;
    if (g_network.compare_exchange_strong(current, fresh))
        return fresh;
    fresh->release(); // another thread won
    return current;
}

hNetworkMessage::~hNetworkMessage()
{
    hNetworkMessage* self = this;
    g_network.compare_exchange_strong(self, nullptr);
}

void hNetworkMessage::JniMessage(int code, int value)
{
    callNetwork("doJniMessage", hostbridge::kMessageSig, {code, value, 0});
}

void hNetworkMessage::JniGooglePlayMsg(int code, int value)
{
    callNetwork("doJniMessageInt", hostbridge::kMessageSig, {code, value, 0});
}

void hNetworkMessage::analytics_ScreenName(const std::string& name)
{
    callNetwork("doAnalytics_ScreenName", hostbridge::kScreenNameSig, {hostText(name)});
}

void hNetworkMessage::analytics_Event(const std::string& category, const std::string& action, const std::string& label)
{
    callNetwork("doAnalytics_Event", hostbridge::kEventSig, {hostText(category), hostText(action), hostText(label)});
}

void hNetworkMessage::moregameCall(const std::string& package)
{
    callNetwork("doGameCall", hostbridge::kGameCallSig, {hostText(package)});
}

void hNetworkMessage::RiceiveGooglePlayMsg(const unsigned char* bytes, std::size_t length)
{
    if (!bytes || length < 2)
        return;
    if (bytes[0] == 'g')
        signedIn.store(bytes[1] != 0);
}
