#include "engine/assets/AssetType.h"

#include <utility>

namespace engine {

namespace {
constexpr std::pair<AssetType, std::string_view> kNames[] = {
    {AssetType::Text, "text"},   {AssetType::Prefab, "prefab"}, {AssetType::Sprite, "sprite"},
    {AssetType::Texture, "texture"}, {AssetType::Audio, "audio"}, {AssetType::Manifest, "manifest"},
    {AssetType::Controller, "controller"},
};
}  // namespace

std::optional<AssetType> ParseAssetType(std::string_view name) {
    for (auto& [type, text] : kNames)
        if (text == name) return type;
    return std::nullopt;
}

std::string AssetTypeName(AssetType type) {
    for (auto& [t, text] : kNames)
        if (t == type) return std::string(text);
    return "text";
}

}  // namespace engine
