// The position and public-IP services (LBSService, RealIpService, with their LuaHelper accessors) and
// LocationUtility.

#include "engine/core/Behaviour.h"
#include "platform/LBSService.h"
#include "platform/LocationUtility.h"
#include "platform/RealIpService.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "script/LuaHelper.h"

namespace {

using Thistlecombe::LuaHelper;

void Bind(lua::Binder& b) {
    b.Class<LBSService>("LBSService")
        .Base<engine::Behaviour>()
        .Method("GetLocation", &LBSService::GetLocation)
        .Method("GetCity", &LBSService::GetCity)
        .Method("GetJsonResult", &LBSService::GetJsonResult);
    b.Class<RealIpService>("RealIpService")
        .Base<engine::Behaviour>()
        .Method("StartGetRealIp", &RealIpService::StartGetRealIp)
        .Method("IsRealIpAvailable", &RealIpService::IsRealIpAvailable)
        .Method("GetRealIp", &RealIpService::GetRealIp);
    b.Class<LocationUtility>("LocationUtility")
        .StaticMethod("getDistance", &LocationUtility::getDistance, {"lat1", "lng1", "lat2", "lng2"});
    b.Class<LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetRealIpService", [] { return LuaHelper::Service<RealIpService>(); })
        .StaticMethod("GetLBSService", [] { return LuaHelper::Service<LBSService>(); });
}

const lua::BindingRegistrar registrar{"LBSService", Bind};

}  // namespace
