#include "platform/IMSDKHelper.h"

#include "engine/core/Application.h"
#include "platform/GMEIMSDK.h"
#include "platform/SimulationIMSDK.h"

std::shared_ptr<IIMSDK> IMSDKHelper::CreateIMSDK() {
    const auto platform = engine::Application::platform();
    if (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer)
        return std::make_shared<GMEIMSDK>();
    return std::make_shared<SimulationIMSDK>();
}
