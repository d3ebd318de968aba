#pragma once
// Loads assets out of the hall's asset bundles for the scripts and the host's own services. Reads the
// hall's bundle manifest once (Initialize), resolves short bundle names to the paths it lists, loads a
// bundle's dependencies before the bundle, descrambles every bundle but the manifest bundle, and hands
// the loaded assets to a callback in a later frame.
//
//   resources.Initialize("hall", [] { ... });                  // the manifest is in
//   resources.LoadPrefab("ui_main.abpack", {"MainPanel"}, [](const auto& objects) { ... });

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetType.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "script/ResourceManagerSettings.h"

namespace engine {
class AssetBundleManifest;
class Object;
}  // namespace engine

namespace Thistlecombe {

class ResourceManager : public engine::Behaviour {
public:
    using AssetsCallback = std::function<void(const std::vector<engine::Object*>&)>;

    explicit ResourceManager(ResourceManagerSettings settings);
    ~ResourceManager() override;
    std::string TypeName() const override { return "Thistlecombe.ResourceManager"; }

    // Loads the manifest bundle `manifestName` from the hall folder and records its manifest, then
    // calls `initOK` (if set). A manifest bundle that cannot be loaded leaves `initOK` uncalled.
    void Initialize(const std::string& manifestName, std::function<void()> initOK);

    // The manifest recorded under `name` (lower case), or nullptr.
    engine::AssetBundleManifest* GetManifest(const std::string& name) const;

private:
    engine::Routine LoadManifest(std::string manifestName, std::function<void()> initOK);

    ResourceManagerSettings _settings;
    std::string _baseDownloadingUrl;
    std::map<std::string, std::vector<std::string>> _allManifests;
    std::map<std::string, engine::AssetBundleManifest*> _assetBundleManifests;
    std::vector<std::unique_ptr<engine::Object>> _manifestBundles;
};

}  // namespace Thistlecombe
