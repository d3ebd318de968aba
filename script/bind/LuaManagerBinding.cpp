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
                    return m.CallFunction(funcName, args.value_or(std::vector<lua::Value>{}));
                },
                {"funcName", "args"})
        .Method("LuaGC", &LuaManager::LuaGC)
        .Method("Close", &LuaManager::Close);
}

const lua::BindingRegistrar registrar{"Thistlecombe.LuaManager", Bind};

}  // namespace

}  // namespace Thistlecombe
