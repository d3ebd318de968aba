#pragma once
// Builds one asset bundle (engine/assets/AssetBundle.h): a zip archive of "bundle.json" and the asset files
// it lists. The archive is checked by loading it with the engine's own loader before it is handed out,
// so a bundle the host would refuse is refused here, at build time, with the engine's reason.
//
//   BundleBuilder bundle("ui/hall");
//   bundle.AddAsset({.name = "HallScreen", .type = "prefab", .file = "ui/HallScreen.json"}, bytes);
//   bundle.AddDependency("common/art.abpack");
//   std::vector<std::uint8_t> plain = bundle.Build();

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace thistle::pack {

struct BundleAsset {
    std::string name;  // the asset's name, any case (the engine lists it in lower case)
    std::string type;  // "text", "prefab", "sprite", "texture", "audio", "manifest" or "controller"
    std::string file;  // the entry of the archive that holds its data
    // Further fields of the bundle.json entry, such as a sprite's "rect" and "pivot".
    nlohmann::json extra = nlohmann::json::object();
};

class BundleBuilder {
public:
    explicit BundleBuilder(std::string name) : _name(std::move(name)) {}

    // Adds an asset with the bytes of its file. Several assets may share one file (a sprite and a
    // texture of one picture); the bytes given first are kept. Throws std::invalid_argument for an
    // unsafe file name, an asset name given twice (ignoring case) or a type the engine does not know.
    void AddAsset(BundleAsset asset, std::vector<std::uint8_t> bytes);
    void AddDependency(std::string bundle) { _dependencies.push_back(std::move(bundle)); }
    std::size_t assetCount() const { return _assets.size(); }

    // The plain archive. Throws std::runtime_error with the engine's reason when the engine would not
    // load it.
    std::vector<std::uint8_t> Build() const;

private:
    std::string _name;
    std::vector<BundleAsset> _assets;
    std::map<std::string, std::string> _lowerNames;  // lower-case asset name to the name given
    std::map<std::string, std::vector<std::uint8_t>> _files;
    std::vector<std::string> _fileOrder;
    std::vector<std::string> _dependencies;
};

}  // namespace thistle::pack
