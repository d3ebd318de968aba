#pragma once
// The running tweens of one engine (TweenManager::Of, a startup system), advanced once a frame in the
// update phase, after the behaviours' Update (FrameOrder::kTweens), in the order they were made. A tween made while tweens are advancing (in a
// callback) first moves in the next frame; one made earlier in a frame moves by that frame's time.
// Ended tweens are dropped after each frame's pass. Main thread only.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameHook.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/detail/ValueTrack.h"

namespace engine {

// The value types a tween interpolates.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
                     std::same_as<T, Vector3> || std::same_as<T, Color>;

class Engine;

class TweenManager : public EngineSystem {
public:
    // A manager advanced by hand (Update), outside any engine.
    TweenManager() = default;
    // The manager of `engine`, advanced by its frames.
    explicit TweenManager(Engine& engine);
    static TweenManager& Of(Engine& engine);

    // A tween of the value that `getter` reads and `setter` writes, to `end` in `duration` seconds with
    // the default ease. T is the type of `end`: float, int, Vector2, Vector3 or Color.
    // The manager keeps the tween until it ends; keep the returned pointer to act on it later.
    template <TweenValue T>
    std::shared_ptr<Tween> To(std::function<std::type_identity_t<T>()> getter,
                              std::function<void(std::type_identity_t<T>)> setter, T end, double duration) {
        return Add(std::make_shared<Tween>(
            std::make_unique<detail::ValueTrack<T>>(std::move(getter), std::move(setter), end), duration, _defaultEase));
    }

    // Starts advancing `tween` each frame; returns it.
    std::shared_ptr<Tween> Add(std::shared_ptr<Tween> tween);

    // Advances every running tween by one frame: `scaledDelta` is game time, `unscaledDelta` the time
    // for tweens that ignore the time scale.
    void Update(double scaledDelta, double unscaledDelta);

    // Ends the tweens whose target is `target` (with completion when `complete`, see Tween::Kill);
    // returns how many were running.
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);
    // The running tweens of `target`.
    std::vector<std::shared_ptr<Tween>> TweensOf(const Object& target) const;
    // Tweens not ended (paused ones included).
    std::size_t ActiveCount() const;

    // The ease of new tweens; OutQuad unless changed.
    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

private:
    int KillWhere(const std::function<bool(const Tween&)>& match, bool complete);
    // Drops the ended tweens, unless a pass over the list is under way.
    void DropEnded();

    std::vector<std::shared_ptr<Tween>> _tweens;
    Ease _defaultEase = Ease::OutQuad;
    bool _updating = false;
    int _walking = 0;  // passes over the list under way; ended tweens are dropped when none is
    FrameHook _hook;
};

}  // namespace engine
