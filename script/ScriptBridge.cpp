#include "script/ScriptBridge.h"

#include "runtime/State.h"
#include "script/HostServices.h"
#include "script/LuaManager.h"

namespace Thistlecombe {

std::optional<std::vector<lua::Value>> ScriptBridge::CallMethod(std::string_view module, std::string_view func,
                                                                 std::span<const lua::Value> args) {
    const HostServices* services = HostServices::Current();
    if (!services) return std::nullopt;
    const LuaManager* manager = services->Get<LuaManager>();
    if (!manager) return std::nullopt;
    lua::State* state = manager->lua();
    if (!state) return std::nullopt;
    // Passed on as a span remade from its two halves: copied whole, the span that came in on the stack
    // is read back with one 16-byte load from two 8-byte stores, which stalls the call.
    return state->CallMethod(module, func, std::span<const lua::Value>(args.data(), args.size()));
}

}  // namespace Thistlecombe
