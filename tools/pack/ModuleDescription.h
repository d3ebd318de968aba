#pragma once
// The description of a module's source folder, "module.json": which files make which asset bundle,
// each bundle's dependencies, and which folders become script bundles.
//
//   {"module": "hall",
//    "scriptBundles": [{"bundle": "lua.abpack", "folder": "lua"},
//                      {"bundle": "runelib.abpack", "folder": "runelib"}],
//    "bundles": [
//      {"name": "ui/hall.abpack", "dependencies": ["common/art.abpack"],
//       "assets": [{"name": "HallScreen", "type": "prefab", "file": "ui/HallScreen.json"}]},
//      {"name": "common/art.abpack",
//       "assets": [{"name": "logo", "type": "sprite", "file": "art/logo.png",
//                   "rect": [0, 0, 32, 32], "pivot": [0.5, 0.5]},
//                  {"name": "button", "type": "sprite", "file": "art/button.png", "border": [16, 16, 16, 16]},
//                  {"name": "click", "type": "audio", "file": "sound/click.wav"}]}]}
//
// An asset's "name" defaults to its "file"; a sprite's "rect", "pivot" and "border" (left, bottom,
// right, top: the parts a sliced image keeps unscaled) go into the bundle as they are. The module name is one lower-case path segment; it names
// the manifest bundle. Bundle names are lower-case relative paths ending in ".abpack" (the host
// lower-cases a name before it looks it up), each listed once, never the name of a script bundle;
// a dependency names a bundle of the same description. File and folder names are relative paths
// inside the source folder. Anything else (an unknown key, a wrong type, an unsafe or repeated name)
// is refused with a DescriptionError that says where.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pack/BundleBuilder.h"

namespace thistle::pack {

class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptBundleSource {
    std::string bundle;  // e.g. "lua.abpack"
    std::string folder;  // relative to the source folder
};

struct BundleSource {
    std::string name;  // e.g. "ui/hall.abpack"
    std::vector<std::string> dependencies;
    std::vector<BundleAsset> assets;
};

struct ModuleDescription {
    static constexpr std::string_view kFileName = "module.json";
    static constexpr std::string_view kBundleExtension = ".abpack";

    std::string module;
    std::vector<ScriptBundleSource> scriptBundles;
    std::vector<BundleSource> bundles;

    // Throws DescriptionError naming `label`.
    static ModuleDescription Parse(std::string_view text, const std::string& label);
    // Reads and parses a file. Throws DescriptionError.
    static ModuleDescription Load(const std::filesystem::path& file);
};

}  // namespace thistle::pack
