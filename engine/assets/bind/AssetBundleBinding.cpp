// engine.AssetBundle and engine.AssetType: bundles loaded from memory and the assets in them.

#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ByteString.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Enum<AssetType>("engine.AssetType", {{"Text", AssetType::Text}, {"Prefab", AssetType::Prefab},
                                           {"Sprite", AssetType::Sprite}, {"Texture", AssetType::Texture},
                                           {"Audio", AssetType::Audio}, {"Manifest", AssetType::Manifest},
                                           {"Controller", AssetType::Controller}});
    b.Class<AssetBundle>("engine.AssetBundle")
        .Base<Object>()
        // The bundle belongs to the engine like any asset; nil (after an engine log error) for bad bytes.
        .StaticMethod("LoadFromMemory", [](const lua::ByteString& bytes) -> AssetBundle* {
            auto bundle = AssetBundle::LoadFromMemory(bytes.ToVector(), "<script bytes>");
            return bundle ? &Engine::Current().AddAsset(std::move(bundle)) : nullptr;
        }, {"binary"})
        .Method("GetAllAssetNames", &AssetBundle::GetAllAssetNames)
        .Method("Contains", [](const AssetBundle& a, const std::string& name) { return a.Contains(name); }, {"name"})
        .Method("LoadAsset", [](AssetBundle& a, const std::string& name, AssetType type) { return a.LoadAsset(name, type); },
                {"name", "type"})
        .Method("LoadAssetAsync", [](AssetBundle& a, const std::string& name, AssetType type) {
            return a.LoadAssetAsync(name, type);
        }, {"name", "type"})
        .Method("Unload", &AssetBundle::Unload, {"unloadAllLoadedObjects"})
        .Property("isUnloaded", &AssetBundle::isUnloaded);
}

const lua::BindingRegistrar registrar{"engine.AssetBundle", Bind};

}  // namespace
