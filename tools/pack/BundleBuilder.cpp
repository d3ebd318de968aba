#include "tools/pack/BundleBuilder.h"

#include <stdexcept>

#include "engine/core/AsciiCase.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetType.h"
#include "engine/io/ZipArchive.h"
#include "engine/io/ZipWriter.h"

namespace thistle::pack {

namespace {
constexpr const char* kIndexName = "bundle.json";
}  // namespace

void BundleBuilder::AddAsset(BundleAsset asset, std::vector<std::uint8_t> bytes) {
    if (!engine::ParseAssetType(asset.type))
        throw std::invalid_argument("asset '" + asset.name + "' has the unknown type '" + asset.type + "'");
    if (!engine::ZipArchive::IsSafeEntryName(asset.file) || asset.file == kIndexName)
        throw std::invalid_argument("asset '" + asset.name + "': the file name '" + asset.file + "' is unsafe or reserved");
    if (asset.name.empty() || asset.name.find('\0') != std::string::npos)
        throw std::invalid_argument("an asset of file '" + asset.file + "' has an empty or unsafe name");
    auto [it, fresh] = _lowerNames.emplace(engine::ToLowerAscii(asset.name), asset.name);
    if (!fresh)
        throw std::invalid_argument("bundle '" + _name + "': the asset names '" + it->second + "' and '" + asset.name +
                                    "' are the same (names ignore case)");
    if (_files.emplace(asset.file, std::move(bytes)).second) _fileOrder.push_back(asset.file);
    _assets.push_back(std::move(asset));
}

std::vector<std::uint8_t> BundleBuilder::Build() const {
    nlohmann::json index = {{"name", _name}, {"assets", nlohmann::json::array()}, {"dependencies", _dependencies}};
    for (const auto& asset : _assets) {
        nlohmann::json entry = asset.extra.is_object() ? asset.extra : nlohmann::json::object();
        entry["name"] = asset.name;
        entry["type"] = asset.type;
        entry["file"] = asset.file;
        index["assets"].push_back(std::move(entry));
    }
    engine::ZipWriter writer;
    writer.Add(kIndexName, std::string_view(index.dump(2)));
    for (const auto& file : _fileOrder) writer.Add(file, _files.at(file));
    std::vector<std::uint8_t> bytes = writer.ToBytes();

    std::string reason;
    if (!engine::AssetBundle::LoadFromMemory(bytes, _name, &reason))
        throw std::runtime_error("bundle '" + _name + "' would not load: " + reason);
    return bytes;
}

}  // namespace thistle::pack
