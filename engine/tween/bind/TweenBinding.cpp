// engine.Tween: one running tween, as scripts hold it. Every setting returns the tween, so settings
// chain: engine.Tweens.To(get, set, 1, 0.5):SetEase(engine.Ease.OutBack):OnComplete(done).

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/tween/Tween.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "engine/tween/bind/ScriptTweenCallback.h"

namespace {

using engine::Tween;
using Script = std::optional<lua::Function>;

std::shared_ptr<Tween> Self(Tween& t) { return t.shared_from_this(); }

void Bind(lua::Binder& b) {
    b.Class<Tween>("engine.Tween")
        .Method("SetEase", [](Tween& t, engine::Ease ease) { return Self(t.SetEase(ease)); }, {"ease"})
        .Method("SetDelay", [](Tween& t, double seconds) { return Self(t.SetDelay(seconds)); }, {"seconds"})
        .Method("SetLoops",
                [](Tween& t, int loops, std::optional<engine::LoopType> type) {
                    return Self(t.SetLoops(loops, type.value_or(engine::LoopType::Restart)));
                },
                {"loops", "loopType"})
        .Method("SetIgnoreTimeScale", [](Tween& t, std::optional<bool> ignore) { return Self(t.SetIgnoreTimeScale(ignore.value_or(true))); },
                {"ignore"})
        .Method("SetTarget",
                [](Tween& t, engine::Object* target) {
                    if (!target) throw std::invalid_argument("Tween:SetTarget needs an object");
                    return Self(t.SetTarget(*target));
                },
                {"target"})
        .Method("OnUpdate", [](Tween& t, Script f) { return Self(t.OnUpdate(lua::ScriptTweenCallback(f))); }, {"action"})
        .Method("OnStepComplete", [](Tween& t, Script f) { return Self(t.OnStepComplete(lua::ScriptTweenCallback(f))); }, {"action"})
        .Method("OnComplete", [](Tween& t, Script f) { return Self(t.OnComplete(lua::ScriptTweenCallback(f))); }, {"action"})
        .Method("OnKill", [](Tween& t, Script f) { return Self(t.OnKill(lua::ScriptTweenCallback(f))); }, {"action"})
        .Method("Pause", [](Tween& t) { t.Pause(); return Self(t); })
        .Method("Play", [](Tween& t) { t.Play(); return Self(t); })
        .Method("Kill", [](Tween& t, std::optional<bool> complete) { t.Kill(complete.value_or(false)); }, {"complete"})
        .Property("isActive", &Tween::IsActive)
        .Property("isPlaying", &Tween::IsPlaying)
        .Property("isComplete", &Tween::IsComplete)
        .Property("duration", &Tween::Duration)
        .Property("delay", &Tween::Delay)
        .Property("loops", &Tween::Loops)
        .Property("elapsed", &Tween::Elapsed)
        .Property("completedLoops", [](const Tween& t) { return static_cast<double>(t.CompletedLoops()); })
        .Property("ease", &Tween::GetEase)
        .Property("loopType", &Tween::GetLoopType);
}

const lua::BindingRegistrar registrar{"engine.Tween", Bind};

}  // namespace
