#pragma once
// The device's position service of one engine (engine.System<LocationService>()): the user's
// permission, start with a desired accuracy and update distance, stop, the status and the last
// position. It works through the platform's position device (SetDevice; the simulated phone installs
// one that is there on Android and iOS); without a device it is not enabled by the user and a start
// fails.
//
//   auto& location = engine.System<engine::LocationService>();
//   if (location.isEnabledByUser()) location.Start(10, 10);
//   ... status() moves from Initializing to Running (lastData() set) or Failed ...
//   location.Stop();
//
// A start puts the service into Initializing at once; from then on the status changes only in the
// frame's poll phase (FrameOrder::kPosition), so within a frame every read gives the same answer. The
// device is asked once, at the start: a service the user has not enabled fails in the next poll, an
// enabled one leaves Initializing once the device's time to initialise has passed. Main thread only.

#include <functional>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameHook.h"
#include "engine/position/LocationInfo.h"
#include "engine/position/LocationServiceStatus.h"
#include "engine/position/PositionDevice.h"

namespace engine {

class Engine;

class LocationService : public EngineSystem {
public:
    // The platform's position device as it is now; none when the platform has none.
    using DeviceProvider = std::function<std::optional<PositionDevice>()>;

    explicit LocationService(Engine& engine);

    // Whether the user lets the app use the position (asks the device).
    bool isEnabledByUser() const;
    // Starts the service (from Stopped or Failed; a start while it initialises or runs changes
    // nothing): Initializing now, then Running or Failed.
    void Start(float desiredAccuracyInMeters = 10, float updateDistanceInMeters = 10);
    // Stops the service; the last position stays readable.
    void Stop();
    LocationServiceStatus status() const { return _status; }
    // The last fix; zeros before the first one.
    const LocationInfo& lastData() const { return _lastData; }
    float desiredAccuracyInMeters() const { return _desiredAccuracy; }
    float updateDistanceInMeters() const { return _updateDistance; }

    // Installs the platform's position device (an empty function removes it) and returns the one
    // installed before. Safe from any thread, also from a static initialiser.
    static DeviceProvider SetDevice(DeviceProvider provider);

private:
    void Poll();

    Engine& _engine;
    FrameHook _hook;
    LocationServiceStatus _status = LocationServiceStatus::Stopped;
    LocationInfo _lastData;
    float _desiredAccuracy = 10;
    float _updateDistance = 10;
    // A start waiting for the next poll, and the device as that start found it.
    bool _startRequested = false;
    std::optional<PositionDevice> _device;
    double _initialisedAt = 0;
};

}  // namespace engine
