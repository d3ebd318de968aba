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
        .Method("GetDirectDependencies", [](const AssetBundleManifest& m, const std::string& bundle) {
            return m.GetDirectDependencies(bundle);
        }, {"assetBundleName"})
        .Method("GetAllDependencies", [](const AssetBundleManifest& m, const std::string& bundle) {
            return m.GetAllDependencies(bundle);
        }, {"assetBundleName"});
}

const lua::BindingRegistrar registrar{"engine.AssetBundleManifest", Bind};

}  // namespace
