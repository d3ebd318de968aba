// The phone's position hardware, as its settings file describes it, for the engine's position service
// on a simulated Android phone or iPhone.

#include "engine/core/Application.h"
#include "engine/position/LocationService.h"
#include "sdk/javaplugin/SimulatedPhone.h"

namespace javaplugin::detail {

namespace {

// Only phones have position hardware.
std::optional<engine::PositionDevice> PhoneDevice() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    if (platform != engine::RuntimePlatform::Android && platform != engine::RuntimePlatform::IPhonePlayer)
        return std::nullopt;
    const PhoneSettings::Location location = SimulatedPhone::Settings().location;
    engine::PositionDevice device;
    device.enabledByUser = location.enabled;
    device.secondsToInitialise = location.secondsToInitialise;
    device.outcome = location.outcome == PhoneSettings::Location::Outcome::Failed ? engine::PositionDevice::Outcome::Failed
                                                                                 : engine::PositionDevice::Outcome::Running;
    device.latitude = location.latitude;
    device.longitude = location.longitude;
    return device;
}

const bool registered = [] {
    engine::LocationService::SetDevice(&PhoneDevice);
    return true;
}();

}  // namespace

}  // namespace javaplugin::detail
