#pragma once
// The component that receives a login platform's answers. The platform's plug-in sends them as engine
// messages to the object that carries this component: "OnAuthSuccess" (the authorisation code),
// "OnAuthFail" (the failure text) and "OnShareSuccess" (the share result text); each reaches the
// handler of the same name, which the concrete callback turns into one of the three events. The
// events combine their subscribers (StringDelegate); reading and setting one replaces all of them.
// Main thread only.

#include <string>

#include "engine/core/Behaviour.h"
#include "platform/StringDelegate.h"
#include "engine/core/TypeName.h"

class IPlatformSDKCallback : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("IPlatformSDKCallback")

    const StringDelegate& OnSuccess() const { return _onSuccess; }
    void SetOnSuccess(StringDelegate handler) { _onSuccess = std::move(handler); }
    const StringDelegate& OnFail() const { return _onFail; }
    void SetOnFail(StringDelegate handler) { _onFail = std::move(handler); }
    const StringDelegate& OnShare() const { return _onShare; }
    void SetOnShare(StringDelegate handler) { _onShare = std::move(handler); }
    // Adds one subscriber to an event, keeping those already there.
    void AddOnSuccess(StringDelegate::Handler handler) { _onSuccess += std::move(handler); }
    void AddOnFail(StringDelegate::Handler handler) { _onFail += std::move(handler); }
    void AddOnShare(StringDelegate::Handler handler) { _onShare += std::move(handler); }

    virtual void OnAuthSuccess(const std::string& token) = 0;
    virtual void OnAuthFail(const std::string& msg) = 0;
    virtual void OnShareSuccess(const std::string& msg) = 0;

protected:
    IPlatformSDKCallback();

    StringDelegate _onSuccess;
    StringDelegate _onFail;
    StringDelegate _onShare;
};
