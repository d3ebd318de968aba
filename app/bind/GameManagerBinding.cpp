// Thistlecombe.GameManager, the update controller, its record UpdateFile, and the accessor
// LuaHelper.GetGameManager.

#include <cstdint>
#include <string>

#include "app/GameManager.h"
#include "app/UpdateFile.h"
#include "engine/core/Behaviour.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Function.h"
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

// What scripts read as updateState: their own function, or nil (none, or a receiver of the host's).
lua::Function GetUpdateState(const GameManager& gm) {
    const auto* receiver = gm.updateState.target<ScriptReceiver>();
    return receiver ? receiver->fn : lua::Function();
}

void SetUpdateState(GameManager& gm, lua::Function fn) {
    if (fn.IsAlive()) gm.updateState = ScriptReceiver{std::move(fn)};
    else gm.updateState = nullptr;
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
        .Property("updateState", &GetUpdateState, &SetUpdateState)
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
