#include "platform/LBSService.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/position/LocationService.h"
#include "script/ScriptBridge.h"

namespace {

const bool registered = engine::ComponentRegistry::Register<LBSService>();

// Counts one routine for its lifetime and stops the position service when the last one ends, on every
// way out (the routine ending, or being destroyed with its component).
class RoutineCount {
public:
    RoutineCount(int& count, engine::LocationService& location) : _count(count), _location(location) { ++_count; }
    ~RoutineCount() {
        if (--_count == 0) _location.Stop();
    }
    RoutineCount(const RoutineCount&) = delete;
    RoutineCount& operator=(const RoutineCount&) = delete;

private:
    int& _count;
    engine::LocationService& _location;
};

}  // namespace

void LBSService::GetLocation() {
    if (!engine().System<engine::LocationService>().isEnabledByUser()) return;
    StartRoutine(StartLocation());
}

engine::Routine LBSService::StartLocation() {
    auto& location = engine().System<engine::LocationService>();
    const RoutineCount count(_routines, location);
    location.Start(kAccuracyMeters, kUpdateDistanceMeters);
    int maxWait = kMaxWaitSeconds;
    while (location.status() == engine::LocationServiceStatus::Initializing && maxWait > 0) {
        co_await engine::Seconds{1};
        --maxWait;
    }
    // Timed out, failed, or stopped under this routine by another one: the scripts hear nothing.
    if (maxWait == 0 || location.status() != engine::LocationServiceStatus::Running) co_return;
    _city.clear();
    Thistlecombe::ScriptBridge::CallMethod("UserManager", "OnLbsSuccess", {lua::Value(_city)});
}
