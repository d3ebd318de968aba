// Thistlecombe.GameManager, the update controller, its record UpdateFile, and the accessor
// LuaHelper.GetGameManager.

#include <lua.hpp>

#include <cstdint>
#include <new>
#include <optional>
#include <string>

#include "app/GameManager.h"
#include "app/UpdateFile.h"
#include "engine/core/Behaviour.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Function.h"
#include "runtime/StackGuard.h"
#include "runtime/Value.h"
#include "script/LuaHelper.h"

namespace Thistlecombe {

namespace {

// A script function installed as updateState; kept so that reading the field gives it back.
struct ScriptReceiver {
    lua::Function fn;
    void operator()(const std::string& status, const std::string& desc, std::int64_t curSize,
                    std::int64_t totalSize) const {
        fn.Call(status, desc, curSize, totalSize);
    }
};

// A receiver of the host's (the splash view's) as scripts see it: a Lua function that calls it, so that
// a script can wrap it. The receiver is a copy, held by the closure's upvalue.
constexpr const char* kHostReceiverType = "Thistlecombe.HostUpdateState";

int CollectHostReceiver(lua_State* L) {
    static_cast<UpdateStateDelegate*>(lua_touserdata(L, 1))->~UpdateStateDelegate();
    return 0;
}

int CallHostReceiver(lua_State* L) {
    auto* receiver = static_cast<UpdateStateDelegate*>(lua_touserdata(L, lua_upvalueindex(1)));
    // Every C++ object is gone before a Lua error is raised.
    bool failed = false;
    {
        std::string error;
        try {
            std::size_t size = 0;
            const char* status = lua_tolstring(L, 1, &size);
            std::string statusText(status ? status : "", status ? size : 0);
            const char* desc = lua_tolstring(L, 2, &size);
            std::string descText(desc ? desc : "", desc ? size : 0);
            (*receiver)(statusText, descText, static_cast<std::int64_t>(lua_tonumber(L, 3)),
                        static_cast<std::int64_t>(lua_tonumber(L, 4)));
        } catch (const std::exception& e) {
            error = e.what();
            failed = true;
        }
        if (failed) lua_pushlstring(L, error.data(), error.size());
    }
    if (failed) return lua_error(L);
    return 0;
}

lua::Function HostReceiverFunction(lua_State* L, const UpdateStateDelegate& receiver) {
    lua::StackGuard guard(L);
    void* memory = lua_newuserdata(L, sizeof(UpdateStateDelegate));
    new (memory) UpdateStateDelegate(receiver);
    if (luaL_newmetatable(L, kHostReceiverType)) {
        lua_pushcfunction(L, &CollectHostReceiver);
        lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    lua_pushcclosure(L, &CallHostReceiver, 1);
    lua::Function fn = lua::Function::FromStack(L, -1, "updateState");
    lua_pop(L, 1);
    return fn;
}

// The host's receiver behind a function that HostReceiverFunction made, if `fn` is one.
std::optional<UpdateStateDelegate> HostReceiverOf(lua_State* L, const lua::Function& fn) {
    lua::StackGuard guard(L);
    if (!fn.Push(L)) return std::nullopt;
    std::optional<UpdateStateDelegate> receiver;
    if (lua_tocfunction(L, -1) == &CallHostReceiver && lua_getupvalue(L, -1, 1)) {
        receiver = *static_cast<UpdateStateDelegate*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return receiver;
}

// What scripts read as updateState: their own function, a function that calls the host's receiver, or
// nil when there is none.
lua::Function GetUpdateState(lua_State* L, const GameManager& gm) {
    if (!gm.updateState) return lua::Function();
    if (const auto* receiver = gm.updateState.target<ScriptReceiver>()) return receiver->fn;
    return HostReceiverFunction(L, gm.updateState);
}

// A function read from updateState and put back gives the host's receiver back itself.
void SetUpdateState(lua_State* L, GameManager& gm, lua::Function fn) {
    if (!fn.IsAlive()) gm.updateState = nullptr;
    else if (auto receiver = HostReceiverOf(L, fn)) gm.updateState = std::move(*receiver);
    else gm.updateState = ScriptReceiver{std::move(fn)};
}

void Bind(lua::Binder& b) {
    b.ValueType<UpdateFile>("Thistlecombe.UpdateFile")
        .Field("fileUrl", &UpdateFile::fileUrl)
        .Field("localFile", &UpdateFile::localFile)
        .Field("md5", &UpdateFile::md5);
    b.Class<GameManager>("Thistlecombe.GameManager")
        .Base<engine::Behaviour>()
        .StaticProperty("Initialize", [] { return GameManager::Initialize(); })
        .Method("CheckExtractResource", &GameManager::CheckExtractResource)
        .Method("ExtractResource", &GameManager::ExtractResource, {"gameName"})
        .Method("CheckResource", &GameManager::CheckResource, {"gameName"})
        .Method("UpdateResource", &GameManager::UpdateResource, {"gameName"})
        .Method("ResourceInited", &GameManager::ResourceInited, {"gameName"})
        .Property("updateState", [L = b.L()](const GameManager& gm) { return GetUpdateState(L, gm); },
                  [L = b.L()](GameManager& gm, lua::Function fn) { SetUpdateState(L, gm, std::move(fn)); })
        .Field("downloadedFiles", &GameManager::downloadedFiles)
        .Field("downloadFailedFiles", &GameManager::downloadFailedFiles)
        .Field("curFileCount", &GameManager::curFileCount)
        .Property("downloadingSize", [](const GameManager& gm) { return static_cast<double>(gm.downloadingSize); })
        .Property("receivedSize", [](const GameManager& gm) { return static_cast<double>(gm.receivedSize); })
        .Field("filesSize", &GameManager::filesSize)
        .Field("isDownloadSuccess", &GameManager::isDownloadSuccess)
        .Field("isCheckUpdateSuccess", &GameManager::isCheckUpdateSuccess)
        .Field("updateFiles", &GameManager::updateFiles);
    b.Class<LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetGameManager", [] { return LuaHelper::Service<GameManager>(); });
}

const lua::BindingRegistrar registrar{"Thistlecombe.GameManager", Bind};

}  // namespace

}  // namespace Thistlecombe
