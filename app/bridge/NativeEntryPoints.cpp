// The host's calls into the game. Each stores one atomic field of the host bridge, so any
// thread may make them.
#include "app/bridge/NativeEntryPoints.h"

#include "app/bridge/hNetworkMessage.h"

extern "C" {

void Java_com_halvorn_Varnel_Varnel_doneCountryCode(VnHostEnv*, VnHostObject, std::int32_t code)
{
    if (hNetworkMessage* bridge = hNetworkMessage::SharedInstance())
        bridge->countryCode.store(code);
}

void Java_com_halvorn_Varnel_Varnel_doneLangageCode(VnHostEnv*, VnHostObject, std::int32_t code)
{
    if (hNetworkMessage* bridge = hNetworkMessage::SharedInstance())
        bridge->languageCode.store(code);
}

void Java_com_halvorn_Varnel_Varnel_doneNowVer(VnHostEnv*, VnHostObject, std::int32_t version)
{
    if (hNetworkMessage* bridge = hNetworkMessage::SharedInstance())
        bridge->nowVersion.store(version);
}

void Java_com_halvorn_Varnel_Varnel_doneGooPlayMessage(VnHostEnv*, VnHostObject, VnHostByteArray message)
{
    int length = vnByteArrayLength(message);
    const unsigned char* bytes = vnByteArrayData(message);
    if (length < 2 || !bytes)
        return;
    if (hNetworkMessage* bridge = hNetworkMessage::SharedInstance())
        bridge->RiceiveGooglePlayMsg(bytes, static_cast<std::size_t>(length));
}

} // extern "C"
