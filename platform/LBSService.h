#pragma once
// Checks that the device's position service can be started and tells the scripts when it has:
// "UserManager"."OnLbsSuccess" with the city, which is always the empty string (the position is not
// turned into a place name). A component the application host adds to its own object; scripts reach
// it with LuaHelper.GetLBSService.
//
// Each GetLocation starts one routine: the service is started with an accuracy and an update distance
// of 10 metres, the routine waits up to 20 one-second steps while it initialises, and a service that
// then runs is success. The routines share the engine's one position service, which is stopped when
// the last of them ends, whatever its outcome (the component's destruction ends them too). Main thread.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"

class LBSService : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("LBSService")

    static constexpr const char* kNoCity = "无法获取";
    static constexpr int kMaxWaitSeconds = 20;
    static constexpr float kAccuracyMeters = 10;
    static constexpr float kUpdateDistanceMeters = 10;

    // Starts a start-up routine when the user has enabled the position service; otherwise nothing.
    void GetLocation();
    // "无法获取" until the position service has started once, then the empty string.
    const std::string& GetCity() const { return _city; }
    const std::string& GetJsonResult() const { return _jsonResult; }
    // The start-up routines running now.
    int RunningRoutines() const { return _routines; }

private:
    engine::Routine StartLocation();

    std::string _jsonResult;
    std::string _city = kNoCity;
    int _routines = 0;
};
