#include "engine/AssetBundle.h"

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/UntrustedJson.h"

namespace engine {

namespace {

constexpr const char* kIndexEntry = "bundle.json";
const std::set<std::string, std::less<>> kAssetTypes = {"text", "prefab", "sprite", "texture", "audio", "manifest"};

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

        bundle->_name = RequireString(index, "name", "bundle.json");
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
            if (!kAssetTypes.contains(info.type)) throw BadBundle(where + ": unknown type '" + info.type + "'");
            if (!archive->Contains(info.file))
                throw BadBundle(where + ": file '" + info.file + "' is not in the archive");
            info.name = ToLowerAscii(name);
            if (!bundle->_byName.emplace(info.name, bundle->_assets.size()).second)
                throw BadBundle(where + ": name '" + name + "' appears twice");
            info.entry = std::move(entry);  // moved, not copied: copying a JSON value is recursive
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

std::optional<std::vector<std::uint8_t>> AssetBundle::ReadAsset(const AssetInfo& asset) const {
    if (!_archive) {
        Debug::LogError("AssetBundle " + _label + ": '" + asset.name + "' requested after the bundle was unloaded");
        return std::nullopt;
    }
    try {
        return _archive->Read(asset.file);
    } catch (const ZipError& e) {
        Debug::LogError("AssetBundle " + _label + ": cannot read '" + asset.name + "': " + e.what());
        return std::nullopt;
    }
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

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    (void)unloadAllLoadedObjects;  // nothing this class loads is an engine object yet
    _archive.reset();
}

}  // namespace engine
