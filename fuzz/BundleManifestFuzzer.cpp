// Feeds any text to the bundle manifest reader and asks an accepted manifest for the dependencies of
// every bundle it lists: reading must succeed or throw ParseError, and no query may loop, recurse
// without bound or name a bundle twice or the bundle itself.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/assets/AssetBundleManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::AssetBundleManifest;
    std::unique_ptr<AssetBundleManifest> manifest;
    try {
        manifest = AssetBundleManifest::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const AssetBundleManifest::ParseError&) {
        return 0;
    }
    const auto& bundles = manifest->GetAllAssetBundles();
    const std::set<std::string> listed(bundles.begin(), bundles.end());
    if (listed.size() != bundles.size()) __builtin_trap();
    for (const std::string& bundle : bundles) {
        for (const std::string& dep : manifest->GetDirectDependencies(bundle))
            if (!listed.contains(dep)) __builtin_trap();
        const auto all = manifest->GetAllDependencies(bundle);
        const std::set<std::string> distinct(all.begin(), all.end());
        if (distinct.size() != all.size() || distinct.contains(bundle)) __builtin_trap();
        for (const std::string& dep : all)
            if (!listed.contains(dep)) __builtin_trap();
    }
    return 0;
}
