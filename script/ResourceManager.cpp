#include "script/ResourceManager.h"

#include "engine/AsciiCase.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleManifest.h"
#include "engine/Debug.h"
#include "engine/WebRequest.h"
#include "log/OneLog.h"

namespace Thistlecombe {

ResourceManager::ResourceManager(ResourceManagerSettings settings) : _settings(std::move(settings)) {}

ResourceManager::~ResourceManager() = default;

void ResourceManager::Initialize(const std::string& manifestName, std::function<void()> initOK) {
    _baseDownloadingUrl = _settings.baseUrl;
    StartRoutine(LoadManifest(manifestName, std::move(initOK)));
}

engine::AssetBundleManifest* ResourceManager::GetManifest(const std::string& name) const {
    const auto it = _assetBundleManifests.find(engine::ToLowerAscii(name));
    return it == _assetBundleManifests.end() ? nullptr : it->second;
}

engine::Routine ResourceManager::LoadManifest(std::string manifestName, std::function<void()> initOK) {
    const std::string url = _baseDownloadingUrl + _settings.hallName + "/" + manifestName;
    std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    co_await request->Send();
    if (request->IsError()) {
        OneLog::Error("www error : " + request->Error() + " url : " + url);
        co_return;
    }
    auto bundle = engine::AssetBundle::LoadFromMemory(request->Bytes(), url);
    request->Dispose();
    if (!bundle) co_return;
    auto* manifest = bundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest", engine::AssetType::Manifest);
    if (manifest) {
        const std::string key = engine::ToLowerAscii(manifestName);
        _assetBundleManifests[key] = manifest;
        _allManifests[key] = manifest->GetAllAssetBundles();
    }
    _manifestBundles.push_back(std::move(bundle));
    if (initOK) initOK();
}

}  // namespace Thistlecombe
