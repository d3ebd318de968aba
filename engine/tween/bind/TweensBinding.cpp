// engine.Tweens: making tweens of script values, and ending the tweens of a target. A value is read
// and written through two script functions; one function a value type (To for numbers, ToInt for
// integers rounded half to even, ToVector2, ToVector3, ToColor).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/tween/Tweens.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using engine::Tween;
using engine::Tweens;

template <class T>
std::shared_ptr<Tween> To(std::function<T()> getter, std::function<void(T)> setter, T end, double duration) {
    return Tweens::To<T>(std::move(getter), std::move(setter), end, duration);
}

void Bind(lua::Binder& b) {
    const std::vector<std::string> names{"getter", "setter", "endValue", "duration"};
    b.Class<Tweens>("engine.Tweens")
        .StaticMethod("To", &To<float>, names)
        .Doc("A tween of a number from its value at the start to `endValue` over `duration` seconds.",
             {{"getter", "function() returning the value"}, {"setter", "function(value) writing it"},
              {"duration", "seconds, 0 or more"}})
        .StaticMethod("ToInt", &To<int>, names)
        .Doc("A tween of an integer (rounded half to even) from its value at the start to `endValue`.",
             {{"getter", "function() returning the value"}, {"setter", "function(value) writing it"},
              {"duration", "seconds, 0 or more"}})
        .StaticMethod("ToVector2", &To<engine::Vector2>, names)
        .Doc("A tween of an engine.Vector2 from its value at the start to `endValue`.",
             {{"getter", "function() returning the value"}, {"setter", "function(value) writing it"},
              {"duration", "seconds, 0 or more"}})
        .StaticMethod("ToVector3", &To<engine::Vector3>, names)
        .Doc("A tween of an engine.Vector3 from its value at the start to `endValue`.",
             {{"getter", "function() returning the value"}, {"setter", "function(value) writing it"},
              {"duration", "seconds, 0 or more"}})
        .StaticMethod("ToColor", &To<engine::Color>, names)
        .Doc("A tween of an engine.Color from its value at the start to `endValue`.",
             {{"getter", "function() returning the value"}, {"setter", "function(value) writing it"},
              {"duration", "seconds, 0 or more"}})
        .StaticMethod("Kill",
                      [](engine::Object* target, std::optional<bool> complete) {
                          return target ? Tweens::Kill(*target, complete.value_or(false)) : 0;
                      },
                      {"target", "complete"})
        .Doc("Ends every tween whose target is the object and returns how many there were; 0 for nil.",
             {{"complete", "true first jumps each finite tween to its end value and calls OnComplete"}})
        .StaticMethod("KillAll", [](std::optional<bool> complete) { return Tweens::KillAll(complete.value_or(false)); },
                      {"complete"})
        .Doc("Ends every tween and returns how many there were.",
             {{"complete", "true first jumps each finite tween to its end value and calls OnComplete"}})
        .StaticProperty("totalActiveTweens", &Tweens::TotalActiveTweens)
        .Doc("How many tweens are running.")
        .StaticProperty("defaultEase", &Tweens::DefaultEase, &Tweens::SetDefaultEase)
        .Doc("The easing curve new tweens start with (engine.Ease).");
}

const lua::BindingRegistrar registrar{"engine.Tweens", Bind};

}  // namespace
