#pragma once
// Packs a module's source folder, as its description (ModuleDescription.h) lays it out, into the
// module's folder layout: every asset bundle and script bundle scrambled with the bundle key
// (engine::XorScramble), the manifest bundle named after the module, unscrambled, holding the asset
// "AssetBundleManifest" (engine/assets/AssetBundleManifest.h) that lists every bundle with its dependencies.
// Everything is read and checked before anything is returned, so a missing file or a bundle the engine
// would not load leaves no output at all.
//
//   auto layout = ModulePacker::Pack("examples/hall", ModuleDescription::Load("examples/hall/module.json"), key, progress);
//   layout.WriteTo("out/hall", std::nullopt);

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/pack/ModuleDescription.h"
#include "tools/pack/ModuleLayout.h"
#include "tools/pack/PackProgress.h"

namespace thistle::pack {

class ModulePacker {
public:
    // The asset of the manifest bundle that holds the bundle manifest.
    static constexpr const char* kManifestAsset = "AssetBundleManifest";

    // Throws std::runtime_error (DescriptionError included) naming the file or bundle at fault.
    static ModuleLayout Pack(const std::filesystem::path& srcdir, const ModuleDescription& description,
                             const std::string& key, PackProgress& progress);

    // The plain script bundle `name` ("lua") of every .lua file under `folder`, one text asset per file
    // named by its path relative to `folder` with "/" separators. Throws std::runtime_error for an
    // unsafe name or two names that differ only in case. `count` receives the number of scripts.
    static std::vector<std::uint8_t> PackScripts(const std::filesystem::path& folder, const std::string& name,
                                                 PackProgress* progress, std::size_t* count = nullptr);

    // The .lua files under `folder`, relative, sorted.
    static std::vector<std::string> ListScripts(const std::filesystem::path& folder);
};

}  // namespace thistle::pack
