#pragma once
// Loads assets out of the hall's asset bundles for the scripts and the host's own services. Reads the
// hall's bundle manifest once (Initialize), resolves short bundle names to the paths it lists, loads a
// bundle's dependencies before the bundle, descrambles every bundle but the manifest bundle, and hands
// the loaded assets to a callback in a later frame. Created by the application host, which calls
// Initialize through the update controller; the scripts reach it through LuaHelper.GetResourceManager.
//
//   resources.Initialize("hall", [] { ... });                  // the manifest is in
//   resources.LoadPrefab("ui_main.abpack", "MainPanel", [](const auto& objects) { ... });
//
// Bundles are read with web requests from baseUrl + "hall/" + path. There is one asset load routine
// per bundle path at a time: its request list (m_LoadRequests) is the queue, and requests added while
// it runs are served by it, in the order they were made. A bundle that cannot be fetched or read is
// not stored; the requests waiting for it are dropped after an error line, without a callback.
// Callbacks run inside the manager's routines; one that throws (a script error included) goes to the
// engine log as an exception and the queue goes on. Main thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "runtime/Function.h"
#include "runtime/Value.h"
#include "script/AssetBundleInfo.h"
#include "script/ResourceManagerSettings.h"
#include "engine/core/TypeName.h"

namespace engine {
class AssetBundleManifest;
class AudioClip;
class Object;
class PrefabAsset;
class Sprite;
class TextAsset;
class Texture2D;
}  // namespace engine

namespace Thistlecombe {

class ResourceManager : public engine::Behaviour {
public:
    // Receives the loaded objects in the order of the asset names, nullptr where the bundle holds no
    // such asset (or it has been destroyed since it was loaded).
    using AssetsCallback = std::function<void(const std::vector<engine::Object*>&)>;

    // One asset request waiting in a bundle's queue.
    struct LoadAssetRequest {
        engine::AssetType assetType = engine::AssetType::Prefab;
        std::vector<std::string> assetNames;
        lua::Function luaFunc;     // called with (objects, param), then released; may be unset
        AssetsCallback sharpFunc;  // called with the objects; may be empty
        lua::Value param;          // handed back to luaFunc
    };

    // Throws std::invalid_argument when settings.bundleKey is empty.
    explicit ResourceManager(ResourceManagerSettings settings);
    ~ResourceManager() override;
    ENGINE_TYPE_NAME("Thistlecombe.ResourceManager")

    // Loads the manifest bundle `manifestName` from the hall folder and records its manifest, then
    // calls `initOK` (if set). A manifest bundle that cannot be loaded leaves `initOK` uncalled.
    void Initialize(const std::string& manifestName, std::function<void()> initOK);

    // The four load families. `abName` is a bundle path, a short name (the last segment of a path the
    // hall manifest lists) or a name without ".abpack" used as it is. A short name the manifest does
    // not list, or a path that leaves the hall folder, throws std::invalid_argument and loads nothing.
    void LoadPrefab(const std::string& abName, const std::string& assetName, AssetsCallback action);
    void LoadPrefab(const std::string& abName, std::vector<std::string> assetNames, AssetsCallback action);
    void LoadPrefab(const std::string& abName, std::vector<std::string> assetNames, lua::Function func, lua::Value param);
    void LoadSprite(const std::string& abName, std::vector<std::string> assetNames, AssetsCallback action);
    void LoadSprite(const std::string& abName, std::vector<std::string> assetNames, lua::Function func, lua::Value param);
    void LoadTexture(const std::string& abName, std::vector<std::string> assetNames, AssetsCallback action);
    void LoadTexture(const std::string& abName, std::vector<std::string> assetNames, lua::Function func, lua::Value param);
    void LoadTextAsset(const std::string& abName, std::vector<std::string> assetNames, AssetsCallback action);
    void LoadTextAsset(const std::string& abName, std::vector<std::string> assetNames, lua::Function func, lua::Value param);

    // The typed load behind the four families; T is engine::PrefabAsset, Sprite, Texture2D, TextAsset,
    // AudioClip or AssetBundleManifest. Throws as the families do.
    template <class T>
    void LoadAsset(const std::string& abName, std::vector<std::string> assetNames, AssetsCallback action,
                   lua::Function func = {}, lua::Value param = {}) {
        LoadAsset(AssetTypeOf<T>(), abName, std::move(assetNames), std::move(action), std::move(func), std::move(param));
    }

    // Unloads the bundle (if it counts as loaded) and every dependency recorded for it, with engine log
    // lines counting the stored bundles before and after. With `isThorough` every asset loaded from
    // those bundles is destroyed; otherwise the assets stay usable. Throws like the loads.
    void UnloadAssetBundle(const std::string& abName, bool isThorough = false);

    // The bundle path `abName` stands for: unchanged without ".abpack"; lower-cased when it holds a "/";
    // otherwise the first path of the hall manifest whose last segment it is. nullopt (after the error
    // line "GetRealAssetPath Error:>>" + name) for a short name the manifest does not list.
    std::optional<std::string> GetRealAssetPath(const std::string& abName) const;
    // The stored bundle at `path`, but only while every dependency recorded for it is stored too.
    AssetBundleInfo* GetLoadedAssetBundle(const std::string& path) const;
    // The manifest recorded under `name` (lower case), or nullptr (also once it has been destroyed).
    engine::AssetBundleManifest* GetManifest(const std::string& name) const;
    // The dependencies recorded for `path` when it was last loaded; empty when none are.
    std::vector<std::string> GetRecordedDependencies(const std::string& path) const;
    // How many bundles are stored, the manifest bundle included.
    std::size_t LoadedBundleCount() const { return m_LoadedAssetBundles.size(); }
    // Whether an asset request list for `path` exists (its load routine is running).
    bool HasLoadRequests(const std::string& path) const { return m_LoadRequests.contains(path); }

    template <class T>
    static constexpr engine::AssetType AssetTypeOf() {
        if constexpr (std::is_same_v<T, engine::PrefabAsset>) return engine::AssetType::Prefab;
        else if constexpr (std::is_same_v<T, engine::Sprite>) return engine::AssetType::Sprite;
        else if constexpr (std::is_same_v<T, engine::Texture2D>) return engine::AssetType::Texture;
        else if constexpr (std::is_same_v<T, engine::TextAsset>) return engine::AssetType::Text;
        else if constexpr (std::is_same_v<T, engine::AudioClip>) return engine::AssetType::Audio;
        else if constexpr (std::is_same_v<T, engine::AssetBundleManifest>) return engine::AssetType::Manifest;
        else static_assert(sizeof(T) == 0, "not an asset type a bundle holds");
    }

private:
    class RequestListGuard;

    void LoadAsset(engine::AssetType type, const std::string& abName, std::vector<std::string> assetNames,
                   AssetsCallback action, lua::Function func, lua::Value param);
    // GetRealAssetPath, refusing what it cannot resolve and paths that leave the hall folder.
    std::string RequireRealAssetPath(const std::string& abName) const;
    engine::Routine OnLoadAsset(engine::AssetType type, std::string path, RequestListGuard guard);
    // `loading` lists the bundles whose load routines wait for this one, so that a dependency cycle in
    // the manifest ends.
    engine::Routine OnLoadAssetBundle(std::string path, engine::AssetType type, std::vector<std::string> loading);
    void Deliver(LoadAssetRequest& request, const std::vector<engine::Handle<engine::Object>>& results);
    void Store(const std::string& path, std::unique_ptr<engine::AssetBundle> bundle);
    void UnloadAssetBundleInternal(const std::string& path, bool isThorough);
    void UnloadDependencies(const std::string& path, bool isThorough);
    // The audio pool keeps sources playing clips from bundles; it is emptied after every unload.
    void CleanAudioPool();
    void LogError(const std::string& line) const;

    ResourceManagerSettings _settings;
    std::string m_BaseDownloadingURL;
    std::map<std::string, std::vector<std::string>> m_AllManifests;
    std::map<std::string, engine::Handle<engine::AssetBundleManifest>> m_AssetBundleManifests;
    std::map<std::string, std::vector<std::string>> m_Dependencies;
    std::map<std::string, std::unique_ptr<AssetBundleInfo>> m_LoadedAssetBundles;
    std::map<std::string, std::vector<LoadAssetRequest>> m_LoadRequests;
};

}  // namespace Thistlecombe
