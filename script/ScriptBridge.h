#pragma once
// The call bridge: how every part of the host notifies the scripts. CallMethod(module, func, args)
// calls the function `func` of the global script table `module` with `args` (in array order, nils
// included) and returns its results, or none when no host is registered, the host has no script host
// (or it is closed or destroyed), or there is no such function. A script error is raised to the caller
// as lua::ScriptError. Main thread only; synchronous. Util::CallMethod is the same bridge under the
// name scripts and the application use.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/Value.h"

namespace Thistlecombe {

class ScriptBridge {
public:
    ScriptBridge() = delete;

    static std::optional<std::vector<lua::Value>> CallMethod(const std::string& module, const std::string& func,
                                                             std::span<const lua::Value> args);
    static std::optional<std::vector<lua::Value>> CallMethod(const std::string& module, const std::string& func,
                                                             std::initializer_list<lua::Value> args = {}) {
        return CallMethod(module, func, std::span<const lua::Value>(args.begin(), args.size()));
    }
};

}  // namespace Thistlecombe
