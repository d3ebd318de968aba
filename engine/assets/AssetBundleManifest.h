#pragma once
// The bundle manifest: every bundle of a module with the bundles it depends on. It is the asset
// "AssetBundleManifest" (type "manifest") of the module's manifest bundle, a JSON file:
//
//   {"bundles": [{"name": "ui/hall.abpack", "dependencies": ["common/atlas.abpack"]},
//                {"name": "common/atlas.abpack"}]}
//
// Bundle names are safe relative paths (ZipArchive::IsSafeEntryName), listed once each, at most
// kMaxBundles of them; a dependency must be a listed bundle. The file is untrusted: dependency cycles
// are allowed and every query stays finite on them. An engine asset (Engine::AddAsset); main thread only.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class AssetBundleManifest : public Object {
public:
    static constexpr std::size_t kMaxBundles = 32768;
    static constexpr std::size_t kMaxDependencies = std::size_t{1} << 20;  // over all bundles

    class ParseError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Throws ParseError with the reason (and, for bad JSON, the line and column).
    static std::unique_ptr<AssetBundleManifest> Parse(std::string_view text, std::string name = "AssetBundleManifest");

    ENGINE_TYPE_NAME("AssetBundleManifest")
    // Every bundle in the order the manifest lists them.
    const std::vector<std::string>& GetAllAssetBundles() const { return _bundles; }
    // The bundles `bundle` names itself, in its order; empty for a bundle the manifest does not list.
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    // Every bundle reachable from `bundle` through dependencies, each once and never `bundle` itself;
    // a bundle comes after everything it depends on except where a cycle makes that impossible. Empty for
    // a bundle the manifest does not list.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

private:
    AssetBundleManifest(std::string name) : Object(std::move(name)) {}

    std::vector<std::string> _bundles;
    std::vector<std::vector<std::size_t>> _dependencies;  // per bundle, indexes into _bundles
    std::unordered_map<std::string, std::size_t> _byName;
};

}  // namespace engine
