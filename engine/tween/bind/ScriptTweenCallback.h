#pragma once
// A script function as a tween callback (none for nil). Once the function's state has closed the
// callback does nothing, since a tween may outlive the scripts that made it; a script error is thrown
// on as lua::ScriptError with its traceback, for the tween to send to the engine log.

#include <optional>

#include "engine/tween/Tween.h"
#include "runtime/Function.h"

namespace lua {

inline engine::Tween::Callback ScriptTweenCallback(const std::optional<Function>& function) {
    if (!function) return {};
    return [f = *function] {
        if (f.IsAlive()) f.Call();
    };
}

}  // namespace lua
