#include "tools/pack/ModulePacker.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/AsciiCase.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetType.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/image/ImageDecoder.h"
#include "engine/io/FileRead.h"
#include "engine/io/XorScramble.h"
#include "engine/io/ZipArchive.h"
#include "tools/pack/BundleBuilder.h"

namespace thistle::pack {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes ReadSource(const fs::path& srcdir, const std::string& file, const std::string& what) {
    const fs::path path = srcdir / file;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw std::runtime_error(what + ": the file '" + file + "' is missing in " + srcdir.string());
    std::string reason;
    auto bytes = engine::ReadFileBytes(path, &reason);
    if (!bytes) throw std::runtime_error(what + ": cannot read " + path.string() + ": " + reason);
    return std::move(*bytes);
}

std::string StripExtension(const std::string& bundle) {
    return bundle.substr(0, bundle.size() - ModuleDescription::kBundleExtension.size());
}

// What can be checked of an asset's data without the host: pictures and sounds decode, a prefab is a
// JSON object with a named "prefab" object, a manifest parses. (A prefab's components are checked when
// the host loads it: host components are not known here.)
void CheckContent(const BundleAsset& asset, const Bytes& bytes, const std::string& what) {
    const auto type = engine::ParseAssetType(asset.type);
    try {
        switch (*type) {
            case engine::AssetType::Sprite:
            case engine::AssetType::Texture: {
                const auto image = engine::ImageDecoder::Decode(bytes);
                if (asset.extra.contains("rect") && asset.extra["rect"].is_array() && asset.extra["rect"].size() == 4) {
                    const auto& r = asset.extra["rect"];
                    if (!r[0].is_number() || !r[1].is_number() || !r[2].is_number() || !r[3].is_number() ||
                        r[0].get<double>() < 0 || r[1].get<double>() < 0 || r[2].get<double>() <= 0 ||
                        r[3].get<double>() <= 0 || r[0].get<double>() + r[2].get<double>() > image.width ||
                        r[1].get<double>() + r[3].get<double>() > image.height)
                        throw std::runtime_error("the rect " + r.dump() + " is not inside the " + std::to_string(image.width) +
                                                 " x " + std::to_string(image.height) + " picture");
                }
                break;
            }
            case engine::AssetType::Audio: engine::AudioDecoder::Read(bytes); break;
            case engine::AssetType::Prefab: {
                const auto j = nlohmann::json::parse(bytes.begin(), bytes.end());
                if (!j.is_object() || !j.contains("prefab") || !j["prefab"].is_object() || !j["prefab"].contains("name"))
                    throw std::runtime_error("not a prefab file ({\"prefab\": {\"name\": ...}})");
                break;
            }
            case engine::AssetType::Manifest:
                engine::AssetBundleManifest::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
                break;
            case engine::AssetType::Controller:
                engine::AnimatorController::FromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                                     asset.name);
                break;
            case engine::AssetType::Text: break;
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(what + ": " + asset.file + ": " + e.what());
    }
}

Bytes Scrambled(Bytes bytes, const std::string& key) {
    engine::XorScramble(bytes, key);
    return bytes;
}

}  // namespace

std::vector<std::string> ModulePacker::ListScripts(const fs::path& folder) {
    std::vector<std::string> scripts;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw std::runtime_error("the script folder " + folder.string() + " is missing");
    for (auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".lua") continue;
        scripts.push_back(fs::relative(entry.path(), folder).generic_string());
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

Bytes ModulePacker::PackScripts(const fs::path& folder, const std::string& name, PackProgress* progress, std::size_t* count) {
    const auto scripts = ListScripts(folder);
    // Asset names are case-insensitive: two files that differ only in case would clash in the bundle.
    std::map<std::string, std::string> lowered;
    for (const auto& script : scripts) {
        if (!engine::ZipArchive::IsSafeEntryName(script)) throw std::runtime_error("cannot pack '" + script + "': unsafe name");
        auto [it, fresh] = lowered.emplace(engine::ToLowerAscii(script), script);
        if (!fresh) throw std::runtime_error("'" + it->second + "' and '" + script + "' differ only in case");
    }
    BundleBuilder bundle(name);
    for (const auto& script : scripts) {
        bundle.AddAsset({.name = script, .type = "text", .file = script},
                        ReadSource(folder, script, "script bundle '" + name + "'"));
        if (progress) progress->Step(script);
    }
    if (count) *count = scripts.size();
    return bundle.Build();
}

ModuleLayout ModulePacker::Pack(const fs::path& srcdir, const ModuleDescription& description, const std::string& key,
                                PackProgress& progress) {
    std::size_t total = 0;
    for (const auto& s : description.scriptBundles) total += ListScripts(srcdir / s.folder).size();
    for (const auto& b : description.bundles) total += b.assets.size();
    progress.SetTotal(total);

    ModuleLayout layout;
    nlohmann::json manifest = {{"bundles", nlohmann::json::array()}};
    for (const auto& s : description.scriptBundles) {
        layout.Add(s.bundle, Scrambled(PackScripts(srcdir / s.folder, StripExtension(s.bundle), &progress), key));
        manifest["bundles"].push_back({{"name", s.bundle}});
    }
    for (const auto& b : description.bundles) {
        BundleBuilder bundle(StripExtension(b.name));
        for (const auto& asset : b.assets) {
            const std::string what = "asset '" + asset.name + "' of bundle '" + b.name + "'";
            Bytes bytes = ReadSource(srcdir, asset.file, what);
            CheckContent(asset, bytes, what);
            bundle.AddAsset(asset, std::move(bytes));
            progress.Step(asset.file);
        }
        for (const auto& dep : b.dependencies) bundle.AddDependency(dep);
        layout.Add(b.name, Scrambled(bundle.Build(), key));
        manifest["bundles"].push_back({{"name", b.name}, {"dependencies", b.dependencies}});
    }

    // The manifest as the engine reads it, checked by the engine's own parser.
    const std::string manifestText = manifest.dump(2);
    try {
        engine::AssetBundleManifest::Parse(manifestText);
    } catch (const engine::AssetBundleManifest::ParseError& e) {
        throw std::runtime_error("the bundle manifest of '" + description.module + "' would not load: " + e.what());
    }
    BundleBuilder manifestBundle(description.module);
    manifestBundle.AddAsset({.name = kManifestAsset, .type = "manifest", .file = std::string(kManifestAsset) + ".json"},
                            Bytes(manifestText.begin(), manifestText.end()));
    layout.Add(description.module, manifestBundle.Build());
    return layout;
}

}  // namespace thistle::pack
