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
        .Doc("Starts the position service when the user has enabled it and waits up to 20 s for it; once it runs, "
             "\"UserManager\".\"OnLbsSuccess\"(city) follows.")
        .Method("GetCity", &LBSService::GetCity)
        .Doc("\"无法获取\" until the position service has started once, then the empty string (no place names are "
             "looked up).")
        .Method("GetJsonResult", &LBSService::GetJsonResult)
        .Doc("Always the empty string.");
    b.Class<RealIpService>("RealIpService")
        .Base<engine::Behaviour>()
        .Method("StartGetRealIp", &RealIpService::StartGetRealIp)
        .Doc("Starts one lookup of the device's public IP address on the run's lookup page; "
             "\"UserManager\".\"OnGetRealIpSuccess\"(ip) follows when it finds one.")
        .Method("IsRealIpAvailable", &RealIpService::IsRealIpAvailable)
        .Doc("Whether a lookup has found a public IP address.")
        .Method("GetRealIp", &RealIpService::GetRealIp)
        .Doc("The public IP address the last lookup found, or nil.");
    b.Class<LocationUtility>("LocationUtility")
        .StaticMethod("getDistance", &LocationUtility::getDistance, {"lat1", "lng1", "lat2", "lng2"})
        .Doc("Metres between two positions on the earth (haversine on a sphere of the WGS-84 equatorial radius).",
             {{"lat1", "latitude of the first position, degrees"},
              {"lng1", "longitude of the first position, degrees"},
              {"lat2", "latitude of the second position, degrees"},
              {"lng2", "longitude of the second position, degrees"}});
    b.Class<LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetRealIpService", [] { return LuaHelper::Service<RealIpService>(); })
        .Doc("The public IP lookup service, or nil when the host has none.")
        .StaticMethod("GetLBSService", [] { return LuaHelper::Service<LBSService>(); })
        .Doc("The position service check, or nil when the host has none.");
}

const lua::BindingRegistrar registrar{"LBSService", Bind};

}  // namespace
