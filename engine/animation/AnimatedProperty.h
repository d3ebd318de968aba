#pragma once
// What a curve of a clip drives on its target object, named in controller files as:
//
//   anchoredPosition.x / .y   the RectTransform's anchored position (a plain Transform's local position)
//   sizeDelta.x / .y          the RectTransform's size delta
//   localScale.x / .y / .z    the local scale
//   localEulerAngles.z        the rotation about z, in degrees
//   color.r / .g / .b / .a    the colour of the object's Graphic (Image, RawImage, Text)
//   canvasGroup.alpha         the alpha of the object's CanvasGroup
//   fillAmount                the fill of the object's Image
//   active                    the object's active flag: on from 0.5 up
//   material.<name>           a float property of the Graphic's material
//   material.<name>.r/.g/.b/.a  a channel of a colour property of the Graphic's material ("_Color" is
//                             the material's colour)

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AnimatedProperty {
    AnchoredPositionX, AnchoredPositionY, SizeDeltaX, SizeDeltaY, LocalScaleX, LocalScaleY, LocalScaleZ,
    LocalRotationZ, ColorR, ColorG, ColorB, ColorA, CanvasGroupAlpha, FillAmount, Active,
    MaterialFloat, MaterialColorR, MaterialColorG, MaterialColorB, MaterialColorA,
};

struct PropertyName {
    AnimatedProperty property = AnimatedProperty::AnchoredPositionX;
    std::string materialProperty;  // for the material properties: the property's name
};

// The property `text` names (case-sensitive), or nullopt.
std::optional<PropertyName> ParseAnimatedProperty(std::string_view text);
// The name controller files use for it.
std::string AnimatedPropertyName(const PropertyName& name);

}  // namespace engine
