#pragma once
// A script function as a tween callback. When the function's state has closed the callback does
// nothing (the tween may outlive the scripts that made it); a script error is thrown on, as
// lua::ScriptError with the traceback, for the tween to send to the engine log.

#include <optional>

#include "engine/Tween.h"
#include "runtime/Function.h"

namespace lua::detail {

class ScriptTweenCallback {
public:
    // No callback for nil.
    static engine::Tween::Callback From(const std::optional<Function>& function) {
        if (!function) return {};
        return [f = *function] {
            if (f.IsAlive()) f.Call();
        };
    }
};

}  // namespace lua::detail
