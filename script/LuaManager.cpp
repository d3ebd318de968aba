#include "script/LuaManager.h"

#include <lua.hpp>

#include <mutex>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Looper.h"
#include "runtime/RoutineRunner.h"
#include "runtime/State.h"
#include "script/LuaLoader.h"

namespace Thistlecombe {

namespace {
// The open state of the script host, for InterruptScripts from other threads. Set and cleared on the
// main thread under the lock, so an interrupt never reaches a state that is closing.
std::mutex openStateMutex;
lua::State* openState = nullptr;
}  // namespace

LuaManager::LuaManager(ScriptHostSettings settings) : _settings(std::move(settings)) {}
LuaManager::~LuaManager() = default;

void LuaManager::Awake() {
    // The loader first: made current, it is the one the state reads its scripts through.
    _loader = std::make_unique<LuaLoader>(_settings);
    _lua = std::make_unique<lua::State>(_loader.get());
    _lua->OpenLibs();
    lua_settop(_lua->L(), 0);
    lua::BindingRegistry::BindAll(*_lua);
    _runner = std::make_unique<lua::RoutineRunner>(*_lua, *this);
    _lua->SetCallBudget(_settings.callBudget);
    _lua->SetMemoryBudget(_settings.memoryBudget);
    _lua->SetInterruptible(true);
    std::lock_guard lock(openStateMutex);
    openState = _lua.get();
}

void LuaManager::InterruptScripts() {
    std::lock_guard lock(openStateMutex);
    if (openState) openState->RequestInterrupt();
}

void LuaManager::ClearInterrupt() {
    if (_lua) _lua->ClearInterrupt();
}

void LuaManager::InitStart() {
    if (!_loader || !_lua) throw std::logic_error("InitStart: the script host is closed");
    _loader->AddSearchPath(_settings.frameworkRoot + "/Lua");
    if (_loader->bundleMode()) {
        _loader->AddBundle("lua.abpack");
        _loader->AddBundle("runelib.abpack");
    }
    _lua->Start();
    auto& loop = gameObject().AddComponent<lua::Looper>();
    loop.SetState(*_lua);
    _loop = engine::Handle<lua::Looper>(loop);
}

void LuaManager::UseLooseScripts(const std::string& folder) {
    if (!_loader) throw std::logic_error("UseLooseScripts: the script host is closed");
    _loader->SetBundleMode(false);
    _loader->AddSearchPath(folder);
}

void LuaManager::DoFile(const std::string& filename) {
    if (!_lua) throw std::logic_error("DoFile: the script host is closed");
    _lua->DoFile(filename);
}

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
    if (auto* loop = _loop.TryGet()) engine().Destroy(*loop);
    _loop = nullptr;
    _runner.reset();
    {
        std::lock_guard lock(openStateMutex);
        if (openState == _lua.get()) openState = nullptr;
    }
    _lua.reset();
    _loader.reset();
}

void LuaManager::OnDestroy() { Close(); }

}  // namespace Thistlecombe
