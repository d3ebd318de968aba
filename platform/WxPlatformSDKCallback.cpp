#include "platform/WxPlatformSDKCallback.h"

#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<WxPlatformSDKCallback>("WxPlatformSDKCallback");
}  // namespace

void WxPlatformSDKCallback::OnAuthSuccess(const std::string& token) {
    if (_onSuccess) _onSuccess(token);
}

void WxPlatformSDKCallback::OnAuthFail(const std::string& msg) {
    if (_onFail) _onFail(LoginFailPrefix + msg);
}

void WxPlatformSDKCallback::OnShareSuccess(const std::string& msg) {
    if (_onShare) _onShare(SharePrefix + msg);
}
