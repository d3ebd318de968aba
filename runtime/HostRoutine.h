#pragma once
// A routine the host made for a script to run: host code returns one (TextureUtility.CaptureByCamera
// does) and the script starts it on a behaviour of its choosing, which then owns the run:
//
//   local routine = TextureUtility.CaptureByCamera(camera, rect, function(bytes) ... end)
//   behaviour:StartCoroutine(routine)      -- runs from now on; ends with the behaviour
//   behaviour:StopCoroutine(routine)       -- or earlier, on request
//
// Scripts hold it as a shared plain object. A routine runs at most once: starting it again is an error,
// and one that was never started is thrown away without running when the last reference goes. Main
// thread only.

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace lua {

class HostRoutine {
public:
    // `name` says what it does, for messages ("TextureUtility.CaptureByCamera").
    HostRoutine(engine::Routine routine, std::string name);

    const std::string& name() const { return _name; }
    bool started() const { return !_routine.has_value(); }
    // True once a started routine has finished, failed or been stopped (its owner going stops it too).
    bool isDone() const { return started() && _run.IsDone(); }

    // Starts it on `owner`. Throws std::logic_error, starting nothing, when it has been started before,
    // and std::invalid_argument when `owner` is inactive (it would never run).
    void Start(engine::Behaviour& owner);
    // Stops the run on `owner`; nothing when it is not running there.
    void Stop(engine::Behaviour& owner);

private:
    std::optional<engine::Routine> _routine;
    engine::RoutineRef _run;
    engine::Handle<engine::Behaviour> _owner;
    std::string _name;
};

}  // namespace lua
