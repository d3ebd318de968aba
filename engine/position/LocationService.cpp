#include "engine/position/LocationService.h"

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"

namespace engine {

namespace {

struct DeviceSlot {
    std::mutex mutex;
    LocationService::DeviceProvider provider;
};

DeviceSlot& Slot() {
    static DeviceSlot slot;
    return slot;
}

std::optional<PositionDevice> CurrentDevice() {
    LocationService::DeviceProvider provider;
    {
        std::lock_guard lock(Slot().mutex);
        provider = Slot().provider;
    }
    return provider ? provider() : std::nullopt;
}

}  // namespace

LocationService::LocationService(Engine& engine)
    : _engine(engine), _hook(engine.AddFrameHook(FramePhase::Poll, [this] { Poll(); }, FrameOrder::kPosition)) {}

bool LocationService::isEnabledByUser() const {
    const auto device = CurrentDevice();
    return device && device->enabledByUser;
}

void LocationService::Start(float desiredAccuracyInMeters, float updateDistanceInMeters) {
    if (_startRequested || _status == LocationServiceStatus::Initializing || _status == LocationServiceStatus::Running)
        return;
    _desiredAccuracy = desiredAccuracyInMeters;
    _updateDistance = updateDistanceInMeters;
    _device = CurrentDevice();
    _startRequested = true;
    _status = LocationServiceStatus::Initializing;
}

void LocationService::Stop() {
    _startRequested = false;
    _status = LocationServiceStatus::Stopped;
}

LocationService::DeviceProvider LocationService::SetDevice(DeviceProvider provider) {
    std::lock_guard lock(Slot().mutex);
    std::swap(Slot().provider, provider);
    return provider;
}

void LocationService::Poll() {
    const double now = _engine.time().realtimeSinceStartup;
    if (_startRequested) {
        _startRequested = false;
        if (!_device || !_device->enabledByUser) {
            _status = LocationServiceStatus::Failed;
            return;
        }
        _initialisedAt = now + _device->secondsToInitialise;
        return;
    }
    if (_status != LocationServiceStatus::Initializing || now < _initialisedAt) return;
    if (_device->outcome == PositionDevice::Outcome::Failed) {
        _status = LocationServiceStatus::Failed;
        return;
    }
    _status = LocationServiceStatus::Running;
    _lastData.latitude = static_cast<float>(_device->latitude);
    _lastData.longitude = static_cast<float>(_device->longitude);
    _lastData.altitude = static_cast<float>(_device->altitude);
    _lastData.horizontalAccuracy = _device->horizontalAccuracy;
    _lastData.verticalAccuracy = _device->horizontalAccuracy;
    _lastData.timestamp = WallClock::NowSeconds();
}

}  // namespace engine
