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
        .Doc("Adds the script search path, registers the script bundles and starts the state and the looper; the "
             "host calls it once before the main script.")
        .Method("DoFile", &LuaManager::DoFile, {"filename"})
        .Doc("Runs a script file; errors from loading or running it are raised.",
             {{"filename", "the script's module path, as \"Logic/Game\""}})
        .Method("CallFunction",
                [](LuaManager& m, const std::string& funcName, std::optional<std::vector<lua::Value>> args) {
                    return args ? m.CallFunction(funcName, *args) : m.CallFunction(funcName);
                },
                {"funcName", "args"})
        .Doc("The results of the script function called with `args`, or nil when there is no such function; a "
             "script error is raised.",
             {{"funcName", "dotted name, as \"Game.OnInitOK\""}, {"args", "list of arguments, or nil for none"}})
        .Method("LuaGC", &LuaManager::LuaGC)
        .Doc("Runs a full garbage collection of the script state.")
        .Method("Close", &LuaManager::Close)
        .Doc("Destroys the looper and closes the script state; no script runs afterwards.");
}

const lua::BindingRegistrar registrar{"Thistlecombe.LuaManager", Bind};

}  // namespace

}  // namespace Thistlecombe
