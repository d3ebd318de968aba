#include "platform/WxPlatformSDK.h"

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaPlayer.h"

void WxPlatformSDK::Init() {
    engine::AndroidJavaClass(JavaClassName).CallStatic("init", engine::AndroidJavaPlayer::CurrentActivity());
}

std::string WxPlatformSDK::GetName() { return IsInstalledWeixin() ? "wx" : "lowmeadow"; }

bool WxPlatformSDK::IsInstalledWeixin() {
    return engine::AndroidJavaClass(JavaClassName).CallStatic<bool>("installedWeixin");
}

void WxPlatformSDK::Login() {
    engine::AndroidJavaClass(JavaClassName).CallStatic("sendAuthRequest", engine::AndroidJavaPlayer::CurrentActivity());
}
