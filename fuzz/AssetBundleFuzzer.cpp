// Feeds bytes to the asset bundle reader, as an archive or as an index with files packed into one
// (FuzzBundleInput.h). A bundle that loads must answer for every asset it lists, its prefab assets go
// on to the prefab reader, and every asset is made as its type (pictures, sounds, manifests decoded).
// Failures must be engine log errors, never exceptions or crashes, and unloading with true must leave
// no asset behind.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoader.h"
#include "fuzz/FuzzBundleInput.h"
#include "fuzz/FuzzProbe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* const engine = [] {
        engine::Debug::SetEcho(false);
        fuzz::FuzzProbe::Register();
        return new engine::Engine();
    }();

    auto bytes = fuzz::FuzzBundleInput::ToArchive(data, size);
    if (!bytes) return 0;
    auto bundle = engine::AssetBundle::LoadFromMemory(std::move(*bytes), "fuzz.abpack");
    if (!bundle) return 0;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        const engine::AssetInfo* asset = bundle->FindAsset(name);
        if (!asset || asset->name != name) __builtin_trap();
        const auto content = bundle->LoadAssetBytes(name);
        if (asset->type == "text" && bundle->LoadTextAsset(name) != content) __builtin_trap();
        if (content && asset->type == "prefab") {
            try {
                engine::Prefab::FromText(std::string_view(reinterpret_cast<const char*>(content->data()), content->size()),
                                         name);
            } catch (const engine::SceneError&) {
            }
        }
    }
    for (const std::string& name : bundle->GetAllAssetNames()) {
        const auto type = engine::ParseAssetType(bundle->FindAsset(name)->type);
        if (!type) __builtin_trap();
        engine::Object* first = bundle->LoadAsset(name, *type);
        if (first && bundle->LoadAsset(name, *type) != first) __builtin_trap();
    }
    bundle->Unload(true);
    if (engine->AssetCount() != 0) __builtin_trap();
    if (!bundle->GetAllAssetNames().empty() && bundle->LoadAssetBytes(bundle->GetAllAssetNames().front()))
        __builtin_trap();
    return 0;
}
