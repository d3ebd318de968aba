#include "platform/IPlatformSDKCallback.h"

IPlatformSDKCallback::IPlatformSDKCallback() {
    RegisterMessage("OnAuthSuccess", [this](const std::string& text) { OnAuthSuccess(text); });
    RegisterMessage("OnAuthFail", [this](const std::string& text) { OnAuthFail(text); });
    RegisterMessage("OnShareSuccess", [this](const std::string& text) { OnShareSuccess(text); });
}
