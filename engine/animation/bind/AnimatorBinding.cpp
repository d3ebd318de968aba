// engine.Animator and engine.AnimatorController: named states of a controller played on UI objects,
// float parameters, manual mode (speed 0) and playing at a normalised time.

#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<AnimatorController>("engine.AnimatorController")
        .Base<Object>()
        .Property("stateCount", [](const AnimatorController& c) { return static_cast<int>(c.states().size()); })
        .Doc("Number of named states the controller has.")
        .Method("HasState", [](const AnimatorController& c, const std::string& name) { return c.FindState(name).has_value(); },
                {"name"})
        .Doc("Whether the controller has a state of that name.");
    b.Class<Animator>("engine.Animator")
        .Base<Behaviour>()
        .Property("runtimeAnimatorController", &Animator::runtimeAnimatorController, &Animator::SetController)
        .Doc("The controller played (nil for none); setting one plays its default state from 0 with default parameters.")
        .Property("speed", &Animator::speed, &Animator::SetSpeed)
        .Doc("Multiplies the playing speed; negative runs backwards, 0 is the manual mode in which only Play(state, 0, t) moves the pose.")
        .Property("normalizedTime", &Animator::normalizedTime)
        .Doc("The current state's time: 0 at the start of its clip, 1 at its end (beyond 1 for looping clips).")
        .Property("currentStateName", &Animator::currentStateName)
        .Doc("Name of the current state, \"\" without a controller.")
        // Play(state) continues the current state or starts another at 0; Play(state, layer, t) plays at t.
        .Method("Play", [](Animator& a, const std::string& state) { a.Play(state); }, {"stateName"})
        .Doc("Plays the state: on from its current time when it is the current state, else from 0.")
        .Method("Play", [](Animator& a, const std::string& state, int /*layer*/) { a.Play(state); }, {"stateName", "layer"})
        .Doc("Plays the state as Play(stateName) does.", {{"layer", "ignored: an animator has one layer"}})
        .Method("Play", [](Animator& a, const std::string& state, int /*layer*/, double normalizedTime) {
            a.Play(state, normalizedTime);
        }, {"stateName", "layer", "normalizedTime"})
        .Doc("Plays the state from the given time, shown in this frame's pass; times before 0 or past 1 hold the first or last pose.",
             {{"layer", "ignored: an animator has one layer"}, {"normalizedTime", "0 = start of the clip, 1 = its end"}})
        .Method("HasState", [](const Animator& a, const std::string& state) { return a.HasState(state); }, {"stateName"})
        .Doc("Whether the animator's controller has a state of that name.")
        .Method("IsInState", [](const Animator& a, const std::string& state) { return a.IsInState(state); }, {"stateName"})
        .Doc("Whether that state is the current one.")
        .Method("SetFloat", [](Animator& a, const std::string& name, float value) { a.SetFloat(name, value); }, {"name", "value"})
        .Doc("Sets a float parameter of the controller (\"Speed\" multiplies the speed of the states that use it).")
        .Method("GetFloat", [](const Animator& a, const std::string& name) { return a.GetFloat(name); }, {"name"})
        .Doc("The value of a float parameter of the controller.")
        .Method("Update", [](Animator& a, double deltaTime) { a.Step(deltaTime); }, {"deltaTime"})
        .Doc("Moves the current state on by deltaTime seconds and sets the pose now, as each frame does.");
}

const lua::BindingRegistrar registrar{"engine.Animator", Bind};

}  // namespace
