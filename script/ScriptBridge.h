#pragma once
// The call bridge: how every part of the host notifies the scripts. CallMethod(module, func, args)
// calls the function `func` of the global script table `module` with `args` (in array order, nils
// included) and returns its results, or none when no host is registered, the host has no script host
// (or it is closed or destroyed), or there is no such function. A script error is raised to the caller
// as lua::ScriptError. Main thread only; synchronous. Util::CallMethod, the name scripts and the
// application use, is this same call.
//
// The names are resolved once per script host (lua::State::CallMethod keeps them), so a call costs a
// lookup of the script host, two raw table reads and the protected call itself. The table and the
// function are read on every call: a function a script has replaced is the one the next call reaches.

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/Value.h"

namespace Thistlecombe {

class ScriptBridge {
public:
    ScriptBridge() = delete;

    static std::optional<std::vector<lua::Value>> CallMethod(std::string_view module, std::string_view func,
                                                             std::span<const lua::Value> args);
    static std::optional<std::vector<lua::Value>> CallMethod(std::string_view module, std::string_view func,
                                                             std::initializer_list<lua::Value> args = {}) {
        return CallMethod(module, func, std::span<const lua::Value>(args.begin(), args.size()));
    }
    static std::optional<std::vector<lua::Value>> CallMethod(std::string_view module, std::string_view func,
                                                             const std::vector<lua::Value>& args) {
        return CallMethod(module, func, std::span<const lua::Value>(args));
    }
};

}  // namespace Thistlecombe
