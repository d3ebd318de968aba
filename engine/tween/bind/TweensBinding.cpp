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
        .StaticMethod("ToInt", &To<int>, names)
        .StaticMethod("ToVector2", &To<engine::Vector2>, names)
        .StaticMethod("ToVector3", &To<engine::Vector3>, names)
        .StaticMethod("ToColor", &To<engine::Color>, names)
        .StaticMethod("Kill",
                      [](engine::Object* target, std::optional<bool> complete) {
                          return target ? Tweens::Kill(*target, complete.value_or(false)) : 0;
                      },
                      {"target", "complete"})
        .StaticMethod("KillAll", [](std::optional<bool> complete) { return Tweens::KillAll(complete.value_or(false)); },
                      {"complete"})
        .StaticProperty("totalActiveTweens", &Tweens::TotalActiveTweens)
        .StaticProperty("defaultEase", &Tweens::DefaultEase, &Tweens::SetDefaultEase);
}

const lua::BindingRegistrar registrar{"engine.Tweens", Bind};

}  // namespace
