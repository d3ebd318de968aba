#pragma once
// Plays the states of an AnimatorController on an object and the objects below it. One state is
// current; its clip's curves set their properties (AnimatedProperty.h) on the targets once a frame, in
// the update phase after the behaviours' Update and the tweens (AnimatorSystem, FrameOrder::kAnimators).
//
// Time is normalised: 0 is the start of the state's clip, 1 its end. Each frame the current state moves
// by deltaTime × speed × the state's speed × its speed parameter, divided by the clip's length. A clip
// that does not loop stops at 1 going forwards and at 0 going backwards (negative speed); a looping one
// wraps. Any time has a pose: before 0 the clip's first pose, past 1 its last (a looping clip wraps).
// `speed` 0 is the manual mode: nothing moves by itself, and Play(state, t) sets the pose directly.
// A Play takes effect in the same frame's pass, at exactly the time asked for.
//
// Scene and prefab files give the controller inline or by the name of a loaded controller asset (an
// asset of a bundle, "anim/card.json"), resolved when the animator is enabled or plays:
//
//   {"type": "Animator", "fields": {"controller": {"states": [...], "clips": [...]}, "speed": 1}}
//   {"type": "Animator", "fields": {"controller": "anim/card.json"}}
//
// A state or parameter that the controller does not have is an engine warning and changes nothing; a
// curve whose target object or component is missing is skipped, with one warning. Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"

namespace engine {

class AnimatorSystem;
class CloneMap;
class FieldReader;
class GameObject;

class Animator : public Behaviour {
public:
    ENGINE_TYPE_NAME("Animator")
    Animator() = default;
    ~Animator() override;
    static void ReadFields(Animator& animator, FieldReader& fields);
    // A clone plays the same controller from the same state, time and parameter values.
    static void CopyFields(const Animator& from, Animator& to, const CloneMap& map);

    // The controller played; nullptr for none (or while a named one is not loaded yet).
    AnimatorController* runtimeAnimatorController() const;
    // Plays `controller` from its default state at time 0, with its parameters at their defaults.
    void SetController(AnimatorController* controller);
    // Plays the loaded controller asset named `name` (case-insensitive) once it is found.
    void SetControllerName(std::string name);
    const std::string& controllerName() const { return _controllerName; }

    float speed() const { return _speed; }
    // Throws std::invalid_argument for NaN.
    void SetSpeed(float speed);

    // Plays `state`: from its current time when it is the current state, else from 0.
    void Play(std::string_view state);
    // Plays `state` at `normalizedTime` (any finite value; NaN throws std::invalid_argument).
    void Play(std::string_view state, double normalizedTime);
    bool HasState(std::string_view state) const;
    bool IsInState(std::string_view state) const;
    // The current state's name, "" without a controller.
    std::string currentStateName() const;
    // The current state's normalised time (unbounded for looping clips).
    double normalizedTime() const { return _time; }

    void SetFloat(std::string_view parameter, float value);
    float GetFloat(std::string_view parameter) const;

    // Moves the current state by `deltaTime` seconds and sets the pose: what each frame does.
    void Step(double deltaTime);
    // Number of curves that set a property in the last Step.
    std::size_t appliedCurves() const { return _applied; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;
    struct Target {
        Handle<GameObject> object;
        Handle<Component> component;  // the RectTransform, Graphic, Image or CanvasGroup the property is on
        bool warned = false;
    };

    void Bind(AnimatorController* controller);
    // Resolves a named controller when none is bound; true when one is.
    bool Resolve();
    // The index of `state` in the controller, or none (with a warning) when there is no controller or no such state.
    std::optional<int> StateToPlay(std::string_view state);
    const AnimatorState* CurrentState() const;
    const AnimationClip* CurrentClip() const;
    Component* TargetOf(std::size_t curve, const ClipCurve& c);
    void ApplyPose();
    std::string Describe() const;

    Handle<AnimatorController> _controller;
    std::shared_ptr<AnimatorController> _inline;  // a controller read from the scene file, owned here
    std::string _controllerName;
    bool _nameWarned = false;
    float _speed = 1;
    int _state = AnimatorState::kNone;
    double _time = 0;
    bool _justPlayed = false;
    std::vector<float> _parameters;
    std::vector<std::vector<Target>> _targets;  // per clip, per curve
    std::size_t _applied = 0;
    AnimatorSystem* _system = nullptr;  // set while registered
    std::size_t _slot = 0;
};

}  // namespace engine
