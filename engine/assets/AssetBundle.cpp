#include "engine/assets/AssetBundle.h"

#include <fstream>
#include <iterator>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/AsciiCase.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/image/ImageDecoder.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/assets/SceneLoader.h"
#include "engine/image/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/image/Texture2D.h"
#include "engine/core/UntrustedJson.h"

namespace engine {

namespace {

constexpr const char* kIndexEntry = "bundle.json";

// A problem with the bundle's data, reported once by the load entry points.
struct BadBundle : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const std::string& RequireString(const nlohmann::json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) throw BadBundle(where + " needs a text \"" + key + "\"");
    return it->get_ref<const std::string&>();
}

}  // namespace

std::unique_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes, const std::string& label,
                                                         std::string* error) {
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->_label = label;
    bundle->lifeToken()->typeName = "AssetBundle";
    try {
        auto archive = std::make_unique<ZipArchive>(
            ZipArchive::FromMemory(std::move(bytes), ZipArchive::Names::SafeOnly, label));
        if (!archive->Contains(kIndexEntry)) throw BadBundle("no bundle.json in the archive");
        const auto indexBytes = archive->Read(kIndexEntry, kMaxIndexSize);
        const std::string_view indexText(reinterpret_cast<const char*>(indexBytes.data()), indexBytes.size());
        nlohmann::json index;
        try {
            index = detail::UntrustedJson::Parse(indexText);
        } catch (const detail::UntrustedJson::Error& e) {
            throw BadBundle("bundle.json is not valid JSON at " +
                            detail::UntrustedJson::LineColumn(indexText, e.offset()) + ": " + e.reason());
        }
        if (!index.is_object()) throw BadBundle("bundle.json is not a JSON object");

        bundle->SetName(RequireString(index, "name", "bundle.json"));
        auto assets = index.find("assets");
        if (assets == index.end() || !assets->is_array()) throw BadBundle("bundle.json needs an \"assets\" array");
        if (assets->size() > kMaxAssets)
            throw BadBundle("bundle.json lists " + std::to_string(assets->size()) + " assets, more than the " +
                            std::to_string(kMaxAssets) + " a bundle may hold");
        bundle->_assets.reserve(assets->size());
        bundle->_names.reserve(assets->size());
        bundle->_byName.reserve(assets->size());
        for (std::size_t i = 0; i < assets->size(); ++i) {
            nlohmann::json& entry = (*assets)[i];
            const std::string where = "asset " + std::to_string(i);
            if (!entry.is_object()) throw BadBundle(where + " is not a JSON object");
            AssetInfo info;
            const std::string name = RequireString(entry, "name", where);
            info.type = RequireString(entry, "type", where);
            info.file = RequireString(entry, "file", where);
            if (!ZipArchive::IsSafeEntryName(name))
                throw BadBundle(where + ": name '" + name + "' is absolute or leaves its folder");
            if (!ParseAssetType(info.type)) throw BadBundle(where + ": unknown type '" + info.type + "'");
            if (!archive->Contains(info.file))
                throw BadBundle(where + ": file '" + info.file + "' is not in the archive");
            info.name = ToLowerAscii(name);
            if (!bundle->_byName.emplace(info.name, bundle->_assets.size()).second)
                throw BadBundle(where + ": name '" + name + "' appears twice");
            info.entry = std::move(entry);  // moved, not copied: copying a JSON value is recursive
            ++bundle->_namedBy[info.file];
            bundle->_names.push_back(info.name);
            bundle->_assets.push_back(std::move(info));
        }
        if (auto deps = index.find("dependencies"); deps != index.end()) {
            if (!deps->is_array()) throw BadBundle("\"dependencies\" is not an array");
            for (auto& dep : *deps) {
                if (!dep.is_string()) throw BadBundle("\"dependencies\" holds a value that is not text");
                bundle->_dependencies.push_back(dep.get<std::string>());
            }
        }
        bundle->_archive = std::move(archive);
    } catch (const std::exception& e) {
        std::string reason = e.what();
        if (reason.starts_with(label + ": ")) reason.erase(0, label.size() + 2);  // zip errors name the archive too
        if (error) *error = std::move(reason);
        else Debug::LogError("AssetBundle " + label + ": cannot load: " + reason);
        return nullptr;
    }
    return bundle;
}

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("AssetBundle " + path + ": cannot open the file");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(std::move(bytes), path);
}

const AssetInfo* AssetBundle::FindAsset(std::string_view assetName) const {
    const auto it = _byName.find(ToLowerAscii(assetName));
    return it == _byName.end() ? nullptr : &_assets[it->second];
}

bool AssetBundle::Charge(std::uint64_t bytes, const AssetInfo& asset, const char* what) const {
    if (bytes <= _inflateBudget && _inflatedBytes <= _inflateBudget - bytes) {
        _inflatedBytes += bytes;
        return true;
    }
    Debug::LogError("AssetBundle " + _label + ": cannot " + what + " '" + asset.name + "': the bundle's inflated bytes would pass its budget of " +
                    std::to_string(_inflateBudget) + " (" + std::to_string(_inflatedBytes) + " used)");
    return false;
}

std::shared_ptr<std::vector<std::uint8_t>> AssetBundle::Inflate(const AssetInfo& asset) const {
    if (!_archive) {
        Debug::LogError("AssetBundle " + _label + ": '" + asset.name + "' requested after the bundle was unloaded");
        return nullptr;
    }
    const auto named = _namedBy.find(asset.file);
    const bool shared = named != _namedBy.end() && named->second > 1;
    if (shared) {
        if (auto it = _kept.find(asset.file); it != _kept.end()) return it->second;
    }
    const std::uint64_t left = _inflateBudget - std::min(_inflateBudget, _inflatedBytes);
    std::vector<std::uint8_t> bytes;
    try {
        // Never more than the budget leaves is allocated: a larger entry is refused unread.
        bytes = _archive->Read(asset.file, std::min(left, ZipArchive::kMaxEntrySize));
    } catch (const ZipError& e) {
        const std::string budget = left < ZipArchive::kMaxEntrySize ? " (the bundle's inflate budget of " +
                                                                           std::to_string(_inflateBudget) + " bytes leaves " +
                                                                           std::to_string(left) + ")"
                                                                     : "";
        Debug::LogError("AssetBundle " + _label + ": cannot read '" + asset.name + "': " + e.what() + budget);
        return nullptr;
    }
    if (!Charge(bytes.size(), asset, "read")) return nullptr;
    auto kept = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    if (shared) _kept.emplace(asset.file, kept);
    return kept;
}

std::optional<std::vector<std::uint8_t>> AssetBundle::ReadAsset(const AssetInfo& asset) const {
    auto bytes = Inflate(asset);
    if (!bytes) return std::nullopt;
    if (!_kept.contains(asset.file)) return std::move(*bytes);
    if (!Charge(bytes->size(), asset, "copy")) return std::nullopt;
    return *bytes;
}

std::optional<std::vector<std::uint8_t>> AssetBundle::LoadTextAsset(std::string_view assetName) const {
    const AssetInfo* asset = FindAsset(assetName);
    if (!asset || asset->type != "text") return std::nullopt;
    return ReadAsset(*asset);
}

std::optional<std::vector<std::uint8_t>> AssetBundle::LoadAssetBytes(std::string_view assetName) const {
    const AssetInfo* asset = FindAsset(assetName);
    if (!asset) return std::nullopt;
    return ReadAsset(*asset);
}

namespace {

// [a, b, ...] of `count` finite numbers from a sprite entry's field, or nullopt when absent.
std::optional<std::vector<float>> Numbers(const nlohmann::json& entry, const char* key, std::size_t count) {
    auto it = entry.find(key);
    if (it == entry.end()) return std::nullopt;
    if (!it->is_array() || it->size() != count)
        throw BadBundle(std::string("\"") + key + "\" must be an array of " + std::to_string(count) + " numbers");
    std::vector<float> values;
    for (auto& v : *it) {
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            throw BadBundle(std::string("\"") + key + "\" holds a value that is not a finite number");
        values.push_back(v.get<float>());
    }
    return values;
}

}  // namespace

Object* AssetBundle::Remember(const std::string& key, Object& object) {
    _made[key] = Handle<Object>(object);
    return &object;
}

Object* AssetBundle::Make(Engine& engine, const AssetInfo& asset, AssetType type) {
    const std::string key = AssetTypeName(type) + " " + asset.name;
    if (auto it = _made.find(key); it != _made.end()) {
        if (Object* alive = it->second.TryGet()) return alive;
    }
    // A text asset owns its bytes; everything else is decoded from the inflated entry as it is.
    std::optional<std::vector<std::uint8_t>> owned;
    std::shared_ptr<std::vector<std::uint8_t>> inflated;
    if (type == AssetType::Text) {
        owned = ReadAsset(asset);
        if (!owned) return nullptr;
    } else {
        inflated = Inflate(asset);
        if (!inflated) return nullptr;
    }
    const std::vector<std::uint8_t>& view = owned ? *owned : *inflated;
    const std::string_view text(reinterpret_cast<const char*>(view.data()), view.size());
    auto keep = [&](auto owned) -> auto& {
        auto& ref = engine.AddAsset(std::move(owned));
        _loaded.push_back({&engine, Handle<Object>(ref)});
        return ref;
    };
    switch (type) {
        case AssetType::Text: return Remember(key, keep(std::make_unique<TextAsset>(std::move(*owned), asset.name)));
        case AssetType::Prefab:
            return Remember(key, keep(std::make_unique<PrefabAsset>(Prefab::FromText(text, _label + ":" + asset.name))));
        case AssetType::Texture: return Remember(key, keep(Texture2D::FromImage(view, asset.name)));
        case AssetType::Sprite: {
            const auto rect = Numbers(asset.entry, "rect", 4);
            const auto pivot = Numbers(asset.entry, "pivot", 2);
            const auto border = Numbers(asset.entry, "border", 4);  // left, bottom, right, top; absent: none
            auto texture = Texture2D::FromImage(view, asset.name);
            // Checked before the texture becomes an asset, so a bad entry leaves nothing behind.
            const Rect r = rect ? Rect{(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]}
                                : Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
            const Vector2 p = pivot ? Vector2{(*pivot)[0], (*pivot)[1]} : Vector2{0.5f, 0.5f};
            const Vector4 b = border ? Vector4{(*border)[0], (*border)[1], (*border)[2], (*border)[3]} : Vector4{};
            auto sprite = std::make_unique<Sprite>(*texture, r, p, asset.name, b);
            Texture2D& tex = keep(std::move(texture));
            Remember(AssetTypeName(AssetType::Texture) + " " + asset.name, tex);
            return Remember(key, keep(std::move(sprite)));
        }
        // A long sound keeps the inflated entry and is streamed from it.
        case AssetType::Audio: return Remember(key, keep(AudioClip::FromFile(std::shared_ptr<const std::vector<std::uint8_t>>(inflated), asset.name)));
        case AssetType::Manifest: return Remember(key, keep(AssetBundleManifest::Parse(text, "AssetBundleManifest")));
        case AssetType::Controller: {
            // Named after its asset, so that scene and prefab files can name it.
            auto controller = AnimatorController::FromText(text, _label + ":" + asset.name);
            controller->SetName(asset.name);
            return Remember(key, keep(std::move(controller)));
        }
    }
    return nullptr;
}

Object* AssetBundle::LoadAsset(std::string_view assetName, AssetType type) {
    Engine& engine = Engine::Current();
    const AssetInfo* asset = FindAsset(assetName);
    if (!asset) return nullptr;
    const AssetType stored = *ParseAssetType(asset->type);
    if (stored != type && !(stored == AssetType::Sprite && type == AssetType::Texture)) return nullptr;
    try {
        if (stored == AssetType::Sprite && type == AssetType::Texture) {
            auto* sprite = dynamic_cast<Sprite*>(Make(engine, *asset, AssetType::Sprite));
            return sprite ? sprite->texture() : nullptr;
        }
        return Make(engine, *asset, type);
    } catch (const std::exception& e) {
        Debug::LogError("AssetBundle " + _label + ": cannot load " + asset->type + " '" + asset->name + "': " + e.what());
        return nullptr;
    }
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName, AssetType type) {
    Handle<AssetBundle> self(this);
    return AssetBundleRequest::Start(Engine::Current(), [self, name = std::string(assetName), type]() -> Object* {
        AssetBundle* bundle = self.TryGet();
        if (!bundle) {
            Debug::LogError("AssetBundle: '" + name + "' requested from a bundle destroyed before the load ran");
            return nullptr;
        }
        return bundle->LoadAsset(name, type);
    });
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    _archive.reset();
    _made.clear();
    _kept.clear();
    auto loaded = std::move(_loaded);
    _loaded.clear();
    if (!unloadAllLoadedObjects) return;
    for (auto& entry : loaded)
        if (Object* object = entry.object.TryGet()) entry.engine->DestroyImmediate(*object);
}

}  // namespace engine
