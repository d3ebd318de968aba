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
        .Doc("The address the file is downloaded from.")
        .Field("localFile", &UpdateFile::localFile)
        .Doc("The path in the data folder the file is written to.")
        .Field("md5", &UpdateFile::md5)
        .Doc("The MD5 digest the manifest gives for the file, in lower-case hexadecimal.");
    b.Class<GameManager>("Thistlecombe.GameManager")
        .Base<engine::Behaviour>()
        .StaticProperty("Initialize", [] { return GameManager::Initialize(); })
        .Doc("True once the hall has started its first script; never cleared.")
        .Method("CheckExtractResource", &GameManager::CheckExtractResource)
        .Doc("Runs the hall start-up (extract, check, update, initialise) again from its first step, as the splash "
             "view's retry does.")
        .Method("ExtractResource", &GameManager::ExtractResource, {"gameName"})
        .Doc("Copies a module's packaged files into its data folder when it has none there; "
             "\"DownloadManager\".\"ExtractCompleted\" or \"ExtractFailed\" follows.",
             {{"gameName", "the module, one plain folder name"}})
        .Method("CheckResource", &GameManager::CheckResource, {"gameName"})
        .Doc("Fetches a module's files.txt from the check server (10 s at most) and lists the files whose MD5 "
             "differs in updateFiles; \"DownloadManager\".\"CheckCompleted\"({filesSize, count}), \"CheckTimeOut\" "
             "or \"CheckFailed\" follows.",
             {{"gameName", "the module, one plain folder name"}})
        .Method("UpdateResource", &GameManager::UpdateResource, {"gameName"})
        .Doc("Downloads the files the last check listed, one after another; "
             "\"DownloadManager\".\"UpdateProgress\", \"NodeUpdateCompleted\", \"UpdateCompleted\" or "
             "\"DownloadFailed\" follow.",
             {{"gameName", "unused: the last check's list is downloaded, whichever module it was for"}})
        .Method("ResourceInited", &GameManager::ResourceInited, {"gameName"})
        .Doc("Loads a module's bundle manifest, then calls \"DownloadManager\".\"ResourceInited\".",
             {{"gameName", "the module, one plain folder name"}})
        .Property("updateState", [L = b.L()](const GameManager& gm) { return GetUpdateState(L, gm); },
                  [L = b.L()](GameManager& gm, lua::Function fn) { SetUpdateState(L, gm, std::move(fn)); })
        .Doc("function(status, desc, curSize, totalSize) receiving the hall start-up's reports, or nil; the splash "
             "view's receiver reads as a function too.")
        .Field("downloadedFiles", &GameManager::downloadedFiles)
        .Doc("Local paths of the files downloaded in the current update step.")
        .Field("downloadFailedFiles", &GameManager::downloadFailedFiles)
        .Doc("Local paths of the files whose download failed in the current update step.")
        .Field("curFileCount", &GameManager::curFileCount)
        .Doc("Downloads started in the current update step.")
        .Property("downloadingSize", [](const GameManager& gm) { return static_cast<double>(gm.downloadingSize); })
        .Doc("Bytes received so far of the file being downloaded.")
        .Property("receivedSize", [](const GameManager& gm) { return static_cast<double>(gm.receivedSize); })
        .Doc("Bytes of the files already downloaded in the current update step.")
        .Field("filesSize", &GameManager::filesSize)
        .Doc("Bytes of all the files the last check listed.")
        .Field("isDownloadSuccess", &GameManager::isDownloadSuccess)
        .Doc("False once a download of the current update step has failed.")
        .Field("isCheckUpdateSuccess", &GameManager::isCheckUpdateSuccess)
        .Doc("The last check's result: false after a time-out or a failure.")
        .Field("updateFiles", &GameManager::updateFiles)
        .Doc("The files the last check listed, in manifest order.");
    b.Class<LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetGameManager", [] { return LuaHelper::Service<GameManager>(); })
        .Doc("The resource update controller, or nil when the host has none.");
}

const lua::BindingRegistrar registrar{"Thistlecombe.GameManager", Bind};

}  // namespace

}  // namespace Thistlecombe
