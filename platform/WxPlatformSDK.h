#pragma once
// WeChat login through the app's Android plug-in: every operation is a static call of
// com.tallowgrove.app.WeixinUtil through the engine's Java bridge, with the current activity fetched
// anew for each call. Holds no state. A Java exception raised by a call (AndroidJavaException; where
// there is no Java side, java.lang.ClassNotFoundException) reaches the caller unchanged. Main thread.

#include <string>

#include "platform/IPlatformSDK.h"

class WxPlatformSDK : public IPlatformSDK {
public:
    static constexpr const char* JavaClassName = "com.tallowgrove.app.WeixinUtil";

    // "init"(activity): the plug-in sets up its WeChat support.
    void Init() override;
    // "wx" when WeChat is installed, "lowmeadow" otherwise; asks the plug-in on every call.
    std::string GetName() override;
    // "installedWeixin"().
    bool IsInstalledWeixin() override;
    // "sendAuthRequest"(activity): the answer comes later as OnAuthSuccess or OnAuthFail to the
    // callback component's object.
    void Login() override;
};
