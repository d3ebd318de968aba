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
        .Doc("Shapes the animation with an easing curve; returns the tween.", {{"ease", "engine.Ease"}})
        .Method("SetDelay", [](Tween& t, double seconds) { return Self(t.SetDelay(seconds)); }, {"seconds"})
        .Doc("Waits that many seconds before starting (ignored once started); returns the tween; raises an error "
             "for a negative delay.")
        .Method("SetLoops",
                [](Tween& t, int loops, std::optional<engine::LoopType> type) {
                    return Self(t.SetLoops(loops, type.value_or(engine::LoopType::Restart)));
                },
                {"loops", "loopType"})
        .Doc("Plays the animation `loops` times; returns the tween.",
             {{"loops", "plays, 0 taken as 1, -1 for endless"},
              {"loopType", "engine.LoopType: Restart (default), Yoyo or Incremental"}})
        .Method("SetIgnoreTimeScale", [](Tween& t, std::optional<bool> ignore) { return Self(t.SetIgnoreTimeScale(ignore.value_or(true))); },
                {"ignore"})
        .Doc("Runs on unscaled time, on while Time.timeScale is 0; returns the tween.",
             {{"ignore", "true or nil to ignore the time scale, false to follow it"}})
        .Method("SetTarget",
                [](Tween& t, engine::Object* target) {
                    if (!target) throw std::invalid_argument("Tween:SetTarget needs an object");
                    return Self(t.SetTarget(*target));
                },
                {"target"})
        .Doc("Ties the tween to an object: it ends silently when the object is destroyed, and Tweens.Kill(object) "
             "ends it; returns the tween.")
        .Method("OnUpdate", [](Tween& t, Script f) { return Self(t.OnUpdate(lua::ScriptTweenCallback(f))); }, {"action"})
        .Doc("Calls the function on every step, after the value is written; returns the tween.",
             {{"action", "function(), or nil"}})
        .Method("OnStepComplete", [](Tween& t, Script f) { return Self(t.OnStepComplete(lua::ScriptTweenCallback(f))); }, {"action"})
        .Doc("Calls the function after every loop, the last included; returns the tween.",
             {{"action", "function(), or nil"}})
        .Method("OnComplete", [](Tween& t, Script f) { return Self(t.OnComplete(lua::ScriptTweenCallback(f))); }, {"action"})
        .Doc("Calls the function once when the last loop ends (never for endless loops) or when killed with "
             "completion; returns the tween.",
             {{"action", "function(), or nil"}})
        .Method("OnKill", [](Tween& t, Script f) { return Self(t.OnKill(lua::ScriptTweenCallback(f))); }, {"action"})
        .Doc("Calls the function once when the tween ends in any way but the loss of its target; returns the "
             "tween.",
             {{"action", "function(), or nil"}})
        .Method("Pause", [](Tween& t) { t.Pause(); return Self(t); })
        .Doc("Stops advancing the tween until Play; returns it.")
        .Method("Play", [](Tween& t) { t.Play(); return Self(t); })
        .Doc("Lets a paused tween go on; returns it.")
        .Method("Kill", [](Tween& t, std::optional<bool> complete) { t.Kill(complete.value_or(false)); }, {"complete"})
        .Doc("Ends the tween; harmless on an ended one.",
             {{"complete", "true first jumps a finite tween to its end value and calls OnComplete"}})
        .Property("isActive", &Tween::IsActive)
        .Doc("Whether the tween has not ended.")
        .Property("isPlaying", &Tween::IsPlaying)
        .Doc("Whether the tween has not ended and is not paused.")
        .Property("isComplete", &Tween::IsComplete)
        .Doc("Whether the tween played its last loop to the end.")
        .Property("duration", &Tween::Duration)
        .Doc("Seconds one loop lasts.")
        .Property("delay", &Tween::Delay)
        .Doc("Seconds waited before the start.")
        .Property("loops", &Tween::Loops)
        .Doc("Plays in all; -1 for endless.")
        .Property("elapsed", &Tween::Elapsed)
        .Doc("Seconds played since the delay ended, over all loops.")
        .Property("completedLoops", [](const Tween& t) { return static_cast<double>(t.CompletedLoops()); })
        .Doc("Loops played to their end.")
        .Property("ease", &Tween::GetEase)
        .Doc("The easing curve (engine.Ease).")
        .Property("loopType", &Tween::GetLoopType)
        .Doc("How loops follow each other (engine.LoopType).");
}

const lua::BindingRegistrar registrar{"engine.Tween", Bind};

}  // namespace
