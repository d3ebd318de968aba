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
        .Method("HasState", [](const AnimatorController& c, const std::string& name) { return c.FindState(name).has_value(); });
    b.Class<Animator>("engine.Animator")
        .Base<Behaviour>()
        .Property("runtimeAnimatorController", &Animator::runtimeAnimatorController, &Animator::SetController)
        .Property("speed", &Animator::speed, &Animator::SetSpeed)
        .Property("normalizedTime", &Animator::normalizedTime)
        .Property("currentStateName", &Animator::currentStateName)
        // Play(state) continues the current state or starts another at 0; Play(state, layer, t) plays at t.
        .Method("Play", [](Animator& a, const std::string& state) { a.Play(state); })
        .Method("Play", [](Animator& a, const std::string& state, int /*layer*/) { a.Play(state); })
        .Method("Play", [](Animator& a, const std::string& state, int /*layer*/, double normalizedTime) {
            a.Play(state, normalizedTime);
        })
        .Method("HasState", [](const Animator& a, const std::string& state) { return a.HasState(state); })
        .Method("IsInState", [](const Animator& a, const std::string& state) { return a.IsInState(state); })
        .Method("SetFloat", [](Animator& a, const std::string& name, float value) { a.SetFloat(name, value); })
        .Method("GetFloat", [](const Animator& a, const std::string& name) { return a.GetFloat(name); })
        .Method("Update", [](Animator& a, double deltaTime) { a.Step(deltaTime); });
}

const lua::BindingRegistrar registrar{"engine.Animator", Bind};

}  // namespace
