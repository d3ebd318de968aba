#include "script/ResourceManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/AsciiCase.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/core/Debug.h"
#include "engine/web/UriFormatError.h"
#include "engine/web/WebRequest.h"
#include "engine/io/XorScramble.h"
#include "engine/io/ZipArchive.h"
#include "log/OneLog.h"

namespace Thistlecombe {

// Removes a bundle's request list when its asset load routine ends any other way than through its
// last step: the routine was refused at its start, stopped with its owner, or ended by an exception.
// Otherwise later requests for the bundle would be queued behind a routine that no longer runs.
class ResourceManager::RequestListGuard {
public:
    RequestListGuard(ResourceManager& owner, std::string path) : _owner(&owner), _path(std::move(path)) {}
    RequestListGuard(RequestListGuard&& other) noexcept
        : _owner(std::exchange(other._owner, nullptr)), _path(std::move(other._path)) {}
    RequestListGuard(const RequestListGuard&) = delete;
    RequestListGuard& operator=(const RequestListGuard&) = delete;
    RequestListGuard& operator=(RequestListGuard&&) = delete;
    ~RequestListGuard() {
        if (_owner) _owner->m_LoadRequests.erase(_path);
    }
    // Removes the list now; the guard has nothing left to do.
    void Finish() {
        if (_owner) std::exchange(_owner, nullptr)->m_LoadRequests.erase(_path);
    }

private:
    ResourceManager* _owner;  // the routine that holds the guard ends before its owner goes
    std::string _path;
};

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<engine::Object*> Alive(const std::vector<engine::Handle<engine::Object>>& handles) {
    std::vector<engine::Object*> objects;
    objects.reserve(handles.size());
    for (const auto& handle : handles) objects.push_back(handle.TryGet());
    return objects;
}

}  // namespace

ResourceManager::ResourceManager(ResourceManagerSettings settings) : _settings(std::move(settings)) {
    if (_settings.bundleKey.empty()) throw std::invalid_argument("ResourceManager: the bundle key is empty");
}

ResourceManager::~ResourceManager() = default;

void ResourceManager::Initialize(const std::string& manifestName, std::function<void()> initOK) {
    m_BaseDownloadingURL = _settings.baseUrl;
    auto recordManifest = [this, key = engine::ToLowerAscii(manifestName),
                           initOK = std::move(initOK)](const std::vector<engine::Object*>& objects) {
        auto* manifest = objects.empty() ? nullptr : dynamic_cast<engine::AssetBundleManifest*>(objects.front());
        if (manifest) {
            m_AssetBundleManifests[key] = manifest;
            m_AllManifests[key] = manifest->GetAllAssetBundles();
        }
        if (initOK) initOK();
    };
    LoadAsset<engine::AssetBundleManifest>(manifestName, {"AssetBundleManifest"}, std::move(recordManifest));
}

void ResourceManager::LoadPrefab(const std::string& abName, const std::string& assetName, AssetsCallback action) {
    LoadAsset<engine::PrefabAsset>(abName, {assetName}, std::move(action));
}
void ResourceManager::LoadPrefab(const std::string& abName, std::vector<std::string> assetNames, AssetsCallback action) {
    LoadAsset<engine::PrefabAsset>(abName, std::move(assetNames), std::move(action));
}
void ResourceManager::LoadPrefab(const std::string& abName, std::vector<std::string> assetNames, lua::Function func,
                                 lua::Value param) {
    LoadAsset<engine::PrefabAsset>(abName, std::move(assetNames), {}, std::move(func), std::move(param));
}
void ResourceManager::LoadSprite(const std::string& abName, std::vector<std::string> assetNames, AssetsCallback action) {
    LoadAsset<engine::Sprite>(abName, std::move(assetNames), std::move(action));
}
void ResourceManager::LoadSprite(const std::string& abName, std::vector<std::string> assetNames, lua::Function func,
                                 lua::Value param) {
    LoadAsset<engine::Sprite>(abName, std::move(assetNames), {}, std::move(func), std::move(param));
}
void ResourceManager::LoadTexture(const std::string& abName, std::vector<std::string> assetNames, AssetsCallback action) {
    LoadAsset<engine::Texture2D>(abName, std::move(assetNames), std::move(action));
}
void ResourceManager::LoadTexture(const std::string& abName, std::vector<std::string> assetNames, lua::Function func,
                                  lua::Value param) {
    LoadAsset<engine::Texture2D>(abName, std::move(assetNames), {}, std::move(func), std::move(param));
}
void ResourceManager::LoadTextAsset(const std::string& abName, std::vector<std::string> assetNames,
                                    AssetsCallback action) {
    LoadAsset<engine::TextAsset>(abName, std::move(assetNames), std::move(action));
}
void ResourceManager::LoadTextAsset(const std::string& abName, std::vector<std::string> assetNames, lua::Function func,
                                    lua::Value param) {
    LoadAsset<engine::TextAsset>(abName, std::move(assetNames), {}, std::move(func), std::move(param));
}

std::optional<std::string> ResourceManager::GetRealAssetPath(const std::string& abName) const {
    if (!EndsWith(abName, _settings.bundleExtension)) return abName;
    const std::string name = engine::ToLowerAscii(abName);
    if (name.find('/') != std::string::npos) return name;
    if (const auto it = m_AllManifests.find(_settings.hallName); it != m_AllManifests.end()) {
        for (const std::string& path : it->second) {
            const auto slash = path.rfind('/');
            if ((slash == std::string::npos ? path : path.substr(slash + 1)) == name) return path;
        }
    }
    LogError("GetRealAssetPath Error:>>" + name);
    return std::nullopt;
}

std::string ResourceManager::RequireRealAssetPath(const std::string& abName) const {
    const std::optional<std::string> path = GetRealAssetPath(abName);
    if (!path)
        throw std::invalid_argument("the asset bundle '" + abName + "' is not listed in the " + _settings.hallName +
                                    " manifest");
    // The path becomes part of a URL below the hall folder: it must stay inside it and mean no query,
    // fragment or escape.
    if (!engine::ZipArchive::IsSafeEntryName(*path) || path->find_first_of("?#%") != std::string::npos)
        throw std::invalid_argument("the asset bundle path '" + *path + "' leaves the " + _settings.hallName +
                                    " folder or is not a plain path");
    return *path;
}

AssetBundleInfo* ResourceManager::GetLoadedAssetBundle(const std::string& path) const {
    const auto it = m_LoadedAssetBundles.find(path);
    if (it == m_LoadedAssetBundles.end()) return nullptr;
    if (const auto deps = m_Dependencies.find(path); deps != m_Dependencies.end()) {
        for (const std::string& dependency : deps->second)
            if (!m_LoadedAssetBundles.contains(dependency)) return nullptr;
    }
    return it->second.get();
}

engine::AssetBundleManifest* ResourceManager::GetManifest(const std::string& name) const {
    const auto it = m_AssetBundleManifests.find(engine::ToLowerAscii(name));
    return it == m_AssetBundleManifests.end() ? nullptr : it->second.TryGet();
}

std::vector<std::string> ResourceManager::GetRecordedDependencies(const std::string& path) const {
    const auto it = m_Dependencies.find(path);
    return it == m_Dependencies.end() ? std::vector<std::string>{} : it->second;
}

void ResourceManager::LoadAsset(engine::AssetType type, const std::string& abName, std::vector<std::string> assetNames,
                                AssetsCallback action, lua::Function func, lua::Value param) {
    std::string path = RequireRealAssetPath(abName);
    LoadAssetRequest request{type, std::move(assetNames), std::move(func), std::move(action), std::move(param)};
    if (const auto it = m_LoadRequests.find(path); it != m_LoadRequests.end()) {
        it->second.push_back(std::move(request));  // the routine running for the bundle serves it
        return;
    }
    m_LoadRequests[path].push_back(std::move(request));
    StartRoutine(OnLoadAsset(type, path, RequestListGuard(*this, path)));
}

engine::Routine ResourceManager::OnLoadAsset(engine::AssetType type, std::string path, RequestListGuard guard) {
    // Requests are served by index: a callback may add more, and the list may move as it grows.
    for (std::size_t index = 0;; ++index) {
        auto list = m_LoadRequests.find(path);
        if (list == m_LoadRequests.end() || index >= list->second.size()) break;
        // A callback may have unloaded the bundle since the last request: it is loaded again.
        if (!GetLoadedAssetBundle(path)) {
            co_await OnLoadAssetBundle(path, type, {});
            if (!GetLoadedAssetBundle(path)) {
                guard.Finish();
                LogError("OnLoadAsset--->>>" + path);
                co_return;
            }
        }
        LoadAssetRequest request = std::move(m_LoadRequests.at(path).at(index));
        engine::Handle<engine::AssetBundle> bundle(GetLoadedAssetBundle(path)->m_AssetBundle.get());
        std::vector<engine::Handle<engine::Object>> results;
        results.reserve(request.assetNames.size());
        for (const std::string& assetName : request.assetNames) {
            engine::Object* asset = nullptr;
            if (bundle) {
                auto load = bundle->LoadAssetAsync(assetName, request.assetType);
                co_await *load;
                asset = load->asset();
            }
            results.emplace_back(asset);
        }
        Deliver(request, results);
        if (AssetBundleInfo* info = GetLoadedAssetBundle(path)) ++info->m_ReferencedCount;
    }
    guard.Finish();
}

void ResourceManager::Deliver(LoadAssetRequest& request, const std::vector<engine::Handle<engine::Object>>& results) {
    // Each callback sees what is still alive when it runs: an earlier one may have destroyed assets.
    if (AssetsCallback action = std::exchange(request.sharpFunc, {})) {
        try {
            action(Alive(results));
        } catch (const std::exception& error) {
            engine::Debug::LogException(error);
        }
    }
    if (lua::Function func = std::exchange(request.luaFunc, {}); func.IsAlive()) {
        try {
            func.Call(lua::Value(Alive(results)), request.param);
        } catch (const std::exception& error) {
            engine::Debug::LogException(error);
        }
        func.Release();
    }
}

engine::Routine ResourceManager::OnLoadAssetBundle(std::string path, engine::AssetType type,
                                                   std::vector<std::string> loading) {
    const std::string url = m_BaseDownloadingURL + _settings.hallName + "/" + path;
    if (type != engine::AssetType::Manifest) {
        engine::AssetBundleManifest* manifest = GetManifest(_settings.hallName);
        const std::vector<std::string> dependencies =
            manifest ? manifest->GetAllDependencies(path) : std::vector<std::string>{};
        if (!dependencies.empty()) {
            m_Dependencies[path] = dependencies;
            loading.push_back(path);
            for (const std::string& dependency : dependencies) {
                if (const auto it = m_LoadedAssetBundles.find(dependency); it != m_LoadedAssetBundles.end()) {
                    ++it->second->m_ReferencedCount;
                } else if (!m_LoadRequests.contains(dependency) &&
                           std::find(loading.begin(), loading.end(), dependency) == loading.end()) {
                    co_await OnLoadAssetBundle(dependency, type, loading);
                }
            }
        }
    }
    std::unique_ptr<engine::WebRequest> request;
    try {
        request = engine::WebRequest::Get(url);
    } catch (const engine::UriFormatError& error) {
        LogError("www error : " + std::string(error.what()) + " url : " + url);
        co_return;
    }
    co_await request->Send();
    if (request->IsError()) {
        LogError("www error : " + request->Error() + " url : " + url);
    } else {
        std::vector<std::uint8_t> bytes = request->Bytes();
        request->Dispose();
        if (type != engine::AssetType::Manifest) engine::XorScramble(bytes, _settings.bundleKey);
        if (auto bundle = engine::AssetBundle::LoadFromMemory(std::move(bytes), path)) Store(path, std::move(bundle));
    }
    request->Dispose();
}

void ResourceManager::Store(const std::string& path, std::unique_ptr<engine::AssetBundle> bundle) {
    // Two routines can fetch the same bundle at once (as a dependency of two bundles). The first one
    // stored stays, so that assets already handed out from it keep their bundle.
    if (m_LoadedAssetBundles.contains(path)) {
        bundle->Unload(false);
        return;
    }
    m_LoadedAssetBundles.emplace(path, std::make_unique<AssetBundleInfo>(std::move(bundle)));
}

void ResourceManager::UnloadAssetBundle(const std::string& abName, bool isThorough) {
    const std::string path = RequireRealAssetPath(abName);
    engine::Debug::Log(std::to_string(m_LoadedAssetBundles.size()) + " assetbundle(s) in memory before unloading " + path);
    UnloadAssetBundleInternal(path, isThorough);
    UnloadDependencies(path, isThorough);
    engine::Debug::Log(std::to_string(m_LoadedAssetBundles.size()) + " assetbundle(s) in memory after unloading " + path);
    CleanAudioPool();
}

void ResourceManager::UnloadAssetBundleInternal(const std::string& path, bool isThorough) {
    AssetBundleInfo* info = GetLoadedAssetBundle(path);
    if (!info) return;
    info->m_AssetBundle->Unload(isThorough);
    m_LoadedAssetBundles.erase(path);
    engine::Debug::Log(path + " has been unloaded successfully");
}

void ResourceManager::UnloadDependencies(const std::string& path, bool isThorough) {
    const auto it = m_Dependencies.find(path);
    if (it == m_Dependencies.end()) return;
    const std::vector<std::string> dependencies = std::move(it->second);
    m_Dependencies.erase(it);
    for (const std::string& dependency : dependencies) UnloadAssetBundleInternal(dependency, isThorough);
}

void ResourceManager::CleanAudioPool() {
    // No source keeps playing a clip of an unloaded bundle.
    if (_settings.cleanAudioPool) _settings.cleanAudioPool();
}

void ResourceManager::LogError(const std::string& line) const {
    if (_settings.errorLog) _settings.errorLog(line);
    else OneLog::Error(line);
}

}  // namespace Thistlecombe
