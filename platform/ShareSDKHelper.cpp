#include "platform/ShareSDKHelper.h"

#include "engine/core/Application.h"
#include "platform/AndroidShareSDK.h"
#include "platform/PCShareSDK.h"
#include "platform/iOSShareSDK.h"

std::shared_ptr<IShareSDK> ShareSDKHelper::CreateShareSDK() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android: return std::make_shared<AndroidShareSDK>();
        case engine::RuntimePlatform::IPhonePlayer: return std::make_shared<iOSShareSDK>();
        default: return std::make_shared<PCShareSDK>();
    }
}
