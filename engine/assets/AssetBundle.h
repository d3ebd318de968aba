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
// The asset types are "text", "prefab", "sprite", "texture", "audio", "manifest" and "controller"
// (AssetType.h).
// LoadAsset and LoadAssetAsync make engine assets of them, owned by the current engine
// (Engine::AddAsset): a TextAsset, a PrefabAsset, a Sprite (with its Texture2D), a Texture2D, an
// AudioClip, an AssetBundleManifest or an AnimatorController (named after its asset). A sprite entry
// may give its rectangle and pivot,
//
//   {"name": "ui/logo.png", "type": "sprite", "file": "ui/logo.png", "rect": [0, 0, 64, 32], "pivot": [0.5, 0]}
//
// (the whole picture and its centre when absent). An asset is made once and handed out again while it
// lives. LoadTextAsset and LoadAssetBytes hand out plain bytes and need no engine.
//
// What a bundle inflates is bounded: every entry it reads and every copy of a shared entry it hands
// out counts against its inflate budget (kMaxInflatedBytes unless set), and a read that would pass it
// is refused, after an engine log error, before anything is allocated. An entry that several assets
// name is inflated once and kept while the bundle is loaded: a sprite atlas named by every sprite of
// it is one inflated picture, and sixteen names of one huge entry are not sixteen copies of it.
//
// A bundle is an engine object itself (its name is the "name" of bundle.json), so that pending loads
// and scripts hold it by handle.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetType.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/io/ZipArchive.h"
#include "engine/core/TypeName.h"

namespace engine {

struct AssetInfo {
    std::string name;  // lower case
    std::string type;
    std::string file;  // the entry in the archive
    nlohmann::json entry;  // the whole entry of bundle.json, for fields of its type
};

class Engine;

class AssetBundle : public Object {
public:
    // Limits on what a bundle's index may hold. bundle.json is read into memory whole (and its parsed
    // form is several times larger), so its size is capped before it is inflated.
    static constexpr std::uint64_t kMaxIndexSize = std::uint64_t{4} << 20;
    static constexpr std::size_t kMaxAssets = 32768;
    // The bytes one bundle may inflate while it is loaded, entries and copies of shared ones together.
    static constexpr std::uint64_t kMaxInflatedBytes = std::uint64_t{512} << 20;

    // The bundle, or nullptr when the bytes are not a valid bundle: after an engine log error naming
    // `label`, or, when `error` is given, with the reason stored there and nothing logged.
    static std::unique_ptr<AssetBundle> LoadFromMemory(std::vector<std::uint8_t> bytes,
                                                       const std::string& label = "<memory>",
                                                       std::string* error = nullptr);
    static std::unique_ptr<AssetBundle> LoadFromFile(const std::string& path);

    ENGINE_TYPE_NAME("AssetBundle")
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

    // The asset `assetName` made as `type` (a "texture" request of a sprite asset gives the sprite's
    // texture), owned by the current engine. nullptr when the bundle has no such asset of that type and,
    // after an engine log error naming the bundle and the asset, when the bundle is unloaded or the
    // asset's data does not decode. Throws std::logic_error when no engine is current.
    Object* LoadAsset(std::string_view assetName, AssetType type);
    template <class T>
    T* LoadAsset(std::string_view assetName, AssetType type) {
        return dynamic_cast<T*>(LoadAsset(assetName, type));
    }
    // The same load, run in the poll phase of the current engine's next frame (AssetBundleRequest.h).
    // Throws std::logic_error when no engine is current.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName, AssetType type);

    // Releases the archive; later loads fail, and pending asynchronous loads complete with none. With
    // `unloadAllLoadedObjects` true, every asset made from the bundle is destroyed at once, so handles to
    // it read as destroyed; with false they stay usable, owned by their engine.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return !_archive; }

    // The inflate budget (kMaxInflatedBytes for a new bundle) and what has been counted against it.
    void SetInflateBudget(std::uint64_t bytes) { _inflateBudget = bytes; }
    std::uint64_t inflateBudget() const { return _inflateBudget; }
    std::uint64_t inflatedBytes() const { return _inflatedBytes; }

private:
    struct Loaded {
        Engine* engine;  // the owner; alive while the handle is
        Handle<Object> object;
    };

    AssetBundle() = default;
    // The entry's bytes: inflated (and, for an entry several assets name, kept), counted against the
    // budget. nullptr after an engine log error.
    std::shared_ptr<std::vector<std::uint8_t>> Inflate(const AssetInfo& asset) const;
    // Counts `bytes` against the budget; false (after an engine log error naming `what`) when they
    // would pass it.
    bool Charge(std::uint64_t bytes, const AssetInfo& asset, const char* what) const;
    // The bytes for an owner of its own: moved out of a fresh inflation, or a counted copy of a kept one.
    std::optional<std::vector<std::uint8_t>> ReadAsset(const AssetInfo& asset) const;
    Object* Make(Engine& engine, const AssetInfo& asset, AssetType type);
    Object* Remember(const std::string& key, Object& object);

    std::string _label;
    std::vector<std::string> _names;
    std::vector<std::string> _dependencies;
    std::vector<AssetInfo> _assets;  // in _names order
    std::unordered_map<std::string, std::size_t> _byName;  // lower-case name to its index in _assets
    std::unique_ptr<ZipArchive> _archive;
    std::vector<Loaded> _loaded;  // everything made from the bundle, for Unload(true)
    std::unordered_map<std::string, Handle<Object>> _made;  // "<type> <name>" to the asset handed out
    std::unordered_map<std::string, std::size_t> _namedBy;  // entry to how many assets name it
    std::uint64_t _inflateBudget = kMaxInflatedBytes;
    mutable std::uint64_t _inflatedBytes = 0;
    mutable std::unordered_map<std::string, std::shared_ptr<std::vector<std::uint8_t>>> _kept;  // shared entries
};

}  // namespace engine
