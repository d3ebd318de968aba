#include "engine/animation/AnimatedProperty.h"

#include <utility>

namespace engine {

namespace {

constexpr std::pair<AnimatedProperty, std::string_view> kNames[] = {
    {AnimatedProperty::AnchoredPositionX, "anchoredPosition.x"},
    {AnimatedProperty::AnchoredPositionY, "anchoredPosition.y"},
    {AnimatedProperty::SizeDeltaX, "sizeDelta.x"},
    {AnimatedProperty::SizeDeltaY, "sizeDelta.y"},
    {AnimatedProperty::LocalScaleX, "localScale.x"},
    {AnimatedProperty::LocalScaleY, "localScale.y"},
    {AnimatedProperty::LocalScaleZ, "localScale.z"},
    {AnimatedProperty::LocalRotationZ, "localEulerAngles.z"},
    {AnimatedProperty::ColorR, "color.r"},
    {AnimatedProperty::ColorG, "color.g"},
    {AnimatedProperty::ColorB, "color.b"},
    {AnimatedProperty::ColorA, "color.a"},
    {AnimatedProperty::CanvasGroupAlpha, "canvasGroup.alpha"},
    {AnimatedProperty::FillAmount, "fillAmount"},
    {AnimatedProperty::Active, "active"},
};

constexpr std::pair<AnimatedProperty, std::string_view> kChannels[] = {
    {AnimatedProperty::MaterialColorR, ".r"},
    {AnimatedProperty::MaterialColorG, ".g"},
    {AnimatedProperty::MaterialColorB, ".b"},
    {AnimatedProperty::MaterialColorA, ".a"},
};

constexpr std::string_view kMaterial = "material.";

// A material property name: printable ASCII without spaces or dots.
bool ValidMaterialProperty(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name)
        if (c <= ' ' || c > '~' || c == '.') return false;
    return true;
}

}  // namespace

std::optional<PropertyName> ParseAnimatedProperty(std::string_view text) {
    for (auto& [property, name] : kNames)
        if (name == text) return PropertyName{property, {}};
    if (!text.starts_with(kMaterial)) return std::nullopt;
    std::string_view rest = text.substr(kMaterial.size());
    AnimatedProperty property = AnimatedProperty::MaterialFloat;
    for (auto& [channel, suffix] : kChannels)
        if (rest.ends_with(suffix)) {
            property = channel;
            rest.remove_suffix(suffix.size());
            break;
        }
    if (!ValidMaterialProperty(rest)) return std::nullopt;
    return PropertyName{property, std::string(rest)};
}

std::string AnimatedPropertyName(const PropertyName& name) {
    for (auto& [property, text] : kNames)
        if (property == name.property) return std::string(text);
    std::string text = std::string(kMaterial) + name.materialProperty;
    for (auto& [channel, suffix] : kChannels)
        if (channel == name.property) text += suffix;
    return text;
}

}  // namespace engine
