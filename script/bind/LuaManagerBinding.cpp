// Thistlecombe.LuaManager: the script host, as the scripts see it.

#include <optional>
#include <string>
#include <vector>

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "script/LuaManager.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.Class<LuaManager>("Thistlecombe.LuaManager")
        .Base<engine::Behaviour>()
        .Method("InitStart", &LuaManager::InitStart)
        .Method("DoFile", &LuaManager::DoFile, {"filename"})
        .Method("CallFunction",
                [](LuaManager& m, const std::string& funcName, std::optional<std::vector<lua::Value>> args) {
                    return args ? m.CallFunction(funcName, *args) : m.CallFunction(funcName);
                },
                {"funcName", "args"})
        .Method("LuaGC", &LuaManager::LuaGC)
        .Method("Close", &LuaManager::Close);
}

const lua::BindingRegistrar registrar{"Thistlecombe.LuaManager", Bind};

}  // namespace

}  // namespace Thistlecombe
