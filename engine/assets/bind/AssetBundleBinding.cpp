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
        .Doc("A bundle read from the bytes of its plain (descrambled) zip archive, or nil after an engine log "
             "error when they are no valid bundle.",
             {{"binary", "the archive's bytes"}})
        .Method("GetAllAssetNames", &AssetBundle::GetAllAssetNames)
        .Doc("The bundle's asset names, lower case, in the order its bundle.json lists them.")
        .Method("Contains", [](const AssetBundle& a, const std::string& name) { return a.Contains(name); }, {"name"})
        .Doc("Whether the bundle holds an asset of that name (any case).")
        .Method("LoadAsset", [](AssetBundle& a, const std::string& name, AssetType type) { return a.LoadAsset(name, type); },
                {"name", "type"})
        .Doc("The asset made as `type`, owned by the engine, or nil when there is no such asset of that type, the "
             "bundle is unloaded or the data does not decode.",
             {{"name", "asset name, any case"}, {"type", "engine.AssetType; Texture of a sprite gives its texture"}})
        .Method("LoadAssetAsync", [](AssetBundle& a, const std::string& name, AssetType type) {
            return a.LoadAssetAsync(name, type);
        }, {"name", "type"})
        .Doc("The same load, run in the next frame: a request whose asset is set once it is done.",
             {{"name", "asset name, any case"}, {"type", "engine.AssetType"}})
        .Method("Unload", &AssetBundle::Unload, {"unloadAllLoadedObjects"})
        .Doc("Releases the archive: later loads fail.",
             {{"unloadAllLoadedObjects", "true destroys every asset made from the bundle at once; false keeps "
               "them usable"}})
        .Property("isUnloaded", &AssetBundle::isUnloaded)
        .Doc("Whether Unload has been called.");
}

const lua::BindingRegistrar registrar{"engine.AssetBundle", Bind};

}  // namespace
