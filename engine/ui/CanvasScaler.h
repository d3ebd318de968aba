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

class CloneMap;
class FieldReader;

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ENGINE_TYPE_NAME("CanvasScaler")

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    // Each setter below refuses a value outside its range with std::invalid_argument naming the
    // setting and the value, and keeps the one it had; scene files and scripts go through them alike.
    // Above 0.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float value);
    // Above 0 in both directions.
    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 value);
    // From 0 to 1.
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);

    // The canvas scale factor for a screen of `screenSize` pixels.
    float ScaleFactorFor(Vector2 screenSize) const;

    static void ReadFields(CanvasScaler& scaler, FieldReader& fields);
    static void CopyFields(const CanvasScaler& from, CanvasScaler& to, const CloneMap& map);

private:
    float _scaleFactor = 1;
    Vector2 _referenceResolution{800, 600};
    float _matchWidthOrHeight = 0;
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
