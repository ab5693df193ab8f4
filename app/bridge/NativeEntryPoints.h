#pragma once
// The native entry points the host application calls. They may run on any thread: each
// writes one atomic field or posts its work to the engine thread.
#include <cstdint>

#include "engine/services/HostCalls.h"

extern "C" {
void Java_com_halvorn_Varnel_Varnel_doneCountryCode(VnHostEnv* env, VnHostObject obj, std::int32_t code);
void Java_com_halvorn_Varnel_Varnel_doneLangageCode(VnHostEnv* env, VnHostObject obj, std::int32_t code);
void Java_com_halvorn_Varnel_Varnel_doneNowVer(VnHostEnv* env, VnHostObject obj, std::int32_t version);
void Java_com_halvorn_Varnel_Varnel_doneGooPlayMessage(VnHostEnv* env, VnHostObject obj, VnHostByteArray message);
// os key, image type, country, own app id, catalogue address; screen; start flag
void Java_com_halvorn_util_MoreManager_NativeMoreSet(VnHostEnv* env, VnHostObject obj, VnHostString osKey,
                                                     VnHostString imageType, VnHostString country,
                                                     VnHostString ownAppId, VnHostString catalogueUrl,
                                                     std::int32_t screen, std::int32_t start);
void Java_com_halvorn_util_MoreManager_NativeInstallPackage(VnHostEnv* env, VnHostObject obj, VnHostString appId);
}
