#pragma once
// Chooses the scale factor of the canvas on its object. ConstantPixelSize uses scaleFactor as it is;
// ScaleWithScreenSize compares the screen with referenceResolution: MatchWidthOrHeight blends the
// width and height ratios logarithmically by matchWidthOrHeight (0: width only, 1: height only, 0.5:
// their geometric mean), Expand takes the smaller ratio and Shrink the larger. Scene files name it
// "CanvasScaler", with the fields uiScaleMode ("ConstantPixelSize", "ScaleWithScreenSize"),
// scaleFactor (above 0), referenceResolution ([w, h], both above 0), screenMatchMode
// ("MatchWidthOrHeight", "Expand", "Shrink") and matchWidthOrHeight (0 to 1).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"
#include "engine/core/TypeName.h"

namespace engine {

class FieldReader;

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ENGINE_TYPE_NAME("CanvasScaler")

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // Clamped to 0..1 when used.
    float matchWidthOrHeight = 0;

    // The canvas scale factor for a screen of `screenSize` pixels.
    float ScaleFactorFor(Vector2 screenSize) const;

    static void ReadFields(CanvasScaler& scaler, FieldReader& fields);
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
    static constexpr EnumName<CanvasScaler::ScaleMode> values[] = {
        {"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize},
    };
};

template <>
struct EnumNames<CanvasScaler::ScreenMatchMode> {
    static constexpr EnumName<CanvasScaler::ScreenMatchMode> values[] = {
        {"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
        {"Expand", CanvasScaler::ScreenMatchMode::Expand},
        {"Shrink", CanvasScaler::ScreenMatchMode::Shrink},
    };
};

}  // namespace engine
