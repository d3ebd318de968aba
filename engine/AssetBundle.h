#pragma once
// An asset bundle: a zip archive holding "bundle.json" and the asset files it lists.
//
//   {"name": "lua",
//    "assets": [{"name": "Logic/Game.lua", "type": "text", "file": "Logic/Game.lua"}],
//    "dependencies": ["common.abpack"]}
//
// Asset names are case-insensitive: they are stored and listed in lower case, and every lookup
// lower-cases its argument. An asset name or file that is absolute or leaves its folder, a duplicate
// name, an unknown type or a missing file makes the whole bundle unloadable, and so does a bundle.json
// over kMaxIndexSize, nested deeper than any JSON a loader reads, or listing more than kMaxAssets. The
// bytes handed in are the plain archive: descrambling is the caller's business. Main thread only.
//
// The asset types are "text", "prefab", "sprite", "texture", "audio" and "manifest"; this class reads
// text assets and hands out the raw bytes of any asset for the loaders of the other types.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ZipArchive.h"

namespace engine {

struct AssetInfo {
    std::string name;  // lower case
    std::string type;
    std::string file;  // the entry in the archive
    nlohmann::json entry;  // the whole entry of bundle.json, for fields of its type
};

class AssetBundle {
public:
    // Limits on what a bundle's index may hold. bundle.json is read into memory whole (and its parsed
    // form is several times larger), so its size is capped before it is inflated.
    static constexpr std::uint64_t kMaxIndexSize = std::uint64_t{4} << 20;
    static constexpr std::size_t kMaxAssets = 32768;

    // The bundle, or nullptr when the bytes are not a valid bundle: after an engine log error naming
    // `label`, or, when `error` is given, with the reason stored there and nothing logged.
    static std::unique_ptr<AssetBundle> LoadFromMemory(std::vector<std::uint8_t> bytes,
                                                       const std::string& label = "<memory>",
                                                       std::string* error = nullptr);
    static std::unique_ptr<AssetBundle> LoadFromFile(const std::string& path);

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const { return _name; }
    // Lower-case names in the order bundle.json lists them.
    const std::vector<std::string>& GetAllAssetNames() const { return _names; }
    const std::vector<std::string>& dependencies() const { return _dependencies; }
    bool Contains(std::string_view assetName) const { return FindAsset(assetName) != nullptr; }
    // The asset's description, or nullptr when the bundle has no such asset.
    const AssetInfo* FindAsset(std::string_view assetName) const;

    // The bytes of a text asset; nullopt when there is no such asset or it is not a text asset, and
    // (after an engine log error) when the bundle is unloaded or the file is damaged.
    std::optional<std::vector<std::uint8_t>> LoadTextAsset(std::string_view assetName) const;
    // The bytes of an asset of any type, with the same failures.
    std::optional<std::vector<std::uint8_t>> LoadAssetBytes(std::string_view assetName) const;

    // Releases the archive; later loads fail. `unloadAllLoadedObjects` is for the asset types that
    // make engine objects: with true they are destroyed too (text assets are plain bytes).
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return !_archive; }

private:
    AssetBundle() = default;
    std::optional<std::vector<std::uint8_t>> ReadAsset(const AssetInfo& asset) const;

    std::string _label;
    std::string _name;
    std::vector<std::string> _names;
    std::vector<std::string> _dependencies;
    std::vector<AssetInfo> _assets;  // in _names order
    std::unordered_map<std::string, std::size_t> _byName;  // lower-case name to its index in _assets
    std::unique_ptr<ZipArchive> _archive;
};

}  // namespace engine
