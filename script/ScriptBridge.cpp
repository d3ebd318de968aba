#include "script/ScriptBridge.h"

#include "script/HostServices.h"
#include "script/LuaManager.h"

namespace Thistlecombe {

std::optional<std::vector<lua::Value>> ScriptBridge::CallMethod(const std::string& module, const std::string& func,
                                                                 std::span<const lua::Value> args) {
    const HostServices* services = HostServices::Current();
    if (!services) return std::nullopt;
    LuaManager* lua = services->Get<LuaManager>();
    if (!lua) return std::nullopt;
    std::string name;
    name.reserve(module.size() + 1 + func.size());
    name.append(module).append(1, '.').append(func);
    return lua->CallFunction(name, args);
}

}  // namespace Thistlecombe
