#pragma once
// The WeChat plug-in's answers as events: OnSuccess with the authorisation code unchanged, OnFail with
// "微信登陆失败 : " and the plug-in's reason (an empty reason too), OnShare with "微信分享 : " and the
// share result. An answer that arrives while its event has no subscriber is dropped. The user session
// manager adds this component to its own object, so that the plug-in's messages to that object reach
// it. Does nothing at start.

#include <string>

#include "platform/IPlatformSDKCallback.h"
#include "engine/core/TypeName.h"

class WxPlatformSDKCallback : public IPlatformSDKCallback {
public:
    static constexpr const char* LoginFailPrefix = "微信登陆失败 : ";
    static constexpr const char* SharePrefix = "微信分享 : ";

    ENGINE_TYPE_NAME("WxPlatformSDKCallback")

    void OnAuthSuccess(const std::string& token) override;
    void OnAuthFail(const std::string& msg) override;
    void OnShareSuccess(const std::string& msg) override;
};
