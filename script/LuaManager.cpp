#include "script/LuaManager.h"

#include <lua.hpp>

#include "app/AppConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "runtime/Looper.h"
#include "runtime/RoutineRunner.h"
#include "runtime/State.h"
#include "script/HostBindings.h"
#include "script/LuaLoader.h"

namespace Thistlecombe {

LuaManager::LuaManager() = default;
LuaManager::~LuaManager() = default;

void LuaManager::Awake() {
    // The loader first: made current, it is the one the state reads its scripts through.
    _loader = std::make_unique<LuaLoader>();
    _lua = std::make_unique<lua::State>(_loader.get());
    _lua->OpenLibs();
    lua_settop(_lua->L(), 0);
    BindHostClasses(*_lua);
    _runner = std::make_unique<lua::RoutineRunner>(*_lua, *this);
}

void LuaManager::InitStart() {
    _loader->AddSearchPath(AppConst::FrameworkRoot() + "/Lua");
    if (_loader->bundleMode()) {
        _loader->AddBundle("lua.abpack");
        _loader->AddBundle("runelib.abpack");
    }
    _lua->Start();
    _loop = &gameObject().AddComponent<lua::Looper>();
    _loop->SetState(*_lua);
}

void LuaManager::UseLooseScripts(const std::string& folder) {
    _loader->SetBundleMode(false);
    _loader->AddSearchPath(folder);
}

void LuaManager::DoFile(const std::string& filename) { _lua->DoFile(filename); }

std::optional<std::vector<lua::Value>> LuaManager::CallFunction(const std::string& funcName,
                                                                std::span<const lua::Value> args) {
    if (!_lua) return std::nullopt;
    return _lua->CallFunction(funcName, args);
}

void LuaManager::LuaGC() {
    if (_lua) _lua->Collect();
}

void LuaManager::Close() {
    // The state first: closing it from inside a script call is refused, and then nothing else may
    // have been taken apart either.
    if (_lua) _lua->Close();
    if (_loop) {
        engine().Destroy(*_loop);
        _loop = nullptr;
    }
    _runner.reset();
    _lua.reset();
    _loader.reset();
}

void LuaManager::OnDestroy() { Close(); }

}  // namespace Thistlecombe
