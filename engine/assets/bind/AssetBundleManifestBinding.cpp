// engine.AssetBundleManifest: every bundle of a module and what each depends on.

#include "engine/assets/AssetBundleManifest.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<AssetBundleManifest>("engine.AssetBundleManifest")
        .Base<Object>()
        .Method("GetAllAssetBundles", &AssetBundleManifest::GetAllAssetBundles)
        .Doc("Every bundle path the manifest lists.")
        .Method("GetDirectDependencies", [](const AssetBundleManifest& m, const std::string& bundle) {
            return m.GetDirectDependencies(bundle);
        }, {"assetBundleName"})
        .Doc("The bundles that bundle names as its own dependencies.",
             {{"assetBundleName", "a bundle path the manifest lists"}})
        .Method("GetAllDependencies", [](const AssetBundleManifest& m, const std::string& bundle) {
            return m.GetAllDependencies(bundle);
        }, {"assetBundleName"})
        .Doc("Every bundle that bundle needs, directly or through others.",
             {{"assetBundleName", "a bundle path the manifest lists"}});
}

const lua::BindingRegistrar registrar{"engine.AssetBundleManifest", Bind};

}  // namespace
