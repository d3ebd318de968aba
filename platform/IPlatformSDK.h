#pragma once
// The login platform as the user session manager sees it: set-up, its name, whether its client app is
// installed, and the start of a login whose answer comes later to the platform's callback component
// (IPlatformSDKCallback). WxPlatformSDK, for WeChat, is the one implementation.

#include <string>

class IPlatformSDK {
public:
    virtual ~IPlatformSDK() = default;

    virtual void Init() = 0;
    virtual std::string GetName() = 0;
    virtual bool IsInstalledWeixin() = 0;
    virtual void Login() = 0;
};
