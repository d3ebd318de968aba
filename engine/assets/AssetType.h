#pragma once
// The kinds of asset a bundle holds, as bundle.json names them ("text", "prefab", "sprite", "texture",
// "audio", "manifest", "controller").

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AssetType { Text, Prefab, Sprite, Texture, Audio, Manifest, Controller };

// The type named `name` (case-sensitive), or nullopt.
std::optional<AssetType> ParseAssetType(std::string_view name);
std::string AssetTypeName(AssetType type);

}  // namespace engine
