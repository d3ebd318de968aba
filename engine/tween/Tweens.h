#pragma once
// The tweening library as seen from anywhere on the main thread: the tweens of the current engine
// (Engine::tweens(), TweenManager.h). Throws std::logic_error, like Engine::Current, when there is none.
// Shortcuts for transforms and UI graphics are in TweenShortcuts.h.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Tweens {
public:
    template <TweenValue T>
    static std::shared_ptr<Tween> To(std::function<std::type_identity_t<T>()> getter,
                                     std::function<void(std::type_identity_t<T>)> setter, T end, double duration) {
        return TweenManager::Of(Engine::Current()).To<T>(std::move(getter), std::move(setter), end, duration);
    }
    // Ends every tween of `target`; returns how many there were (see TweenManager::Kill).
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    static int TotalActiveTweens();
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);
};

}  // namespace engine
