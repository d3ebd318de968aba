#pragma once
// A component with an enabled flag and the per-frame lifecycle: OnEnable, Start (before its first
// Update), Update, LateUpdate, OnDisable, OnApplicationPause. Behaviours own routines: C++20
// coroutines that the engine resumes frame by frame and ends, running their destructors, when they are
// stopped, when the object is deactivated or when the behaviour is destroyed.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    ENGINE_TYPE_NAME("Behaviour")

    // Starts `routine`: its first step runs at once, up to its first wait. Returns a reference that
    // tells whether it has finished and can stop it.
    RoutineRef StartRoutine(Routine routine);
    void StopRoutine(const RoutineRef& routine);
    void StopAllRoutines();

protected:
    Behaviour() = default;

    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // `paused` is true when the application goes to the background, false when it comes back.
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    // The routines this behaviour started (some may have finished), so that stopping them costs what
    // this behaviour runs, not what the whole engine runs.
    std::vector<std::weak_ptr<detail::RoutineState>> _routines;
    bool _enabled = true;
    bool _started = false;
    bool _enableNotified = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace engine
