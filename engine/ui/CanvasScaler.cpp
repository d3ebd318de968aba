#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool canvasScalerRegistered = ComponentRegistry::Register<CanvasScaler>(&CanvasScaler::ReadFields);
}  // namespace

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    const float widthRatio = screenSize.x / referenceResolution.x;
    const float heightRatio = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink: return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(widthRatio);
    const float logHeight = std::log2(heightRatio);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::ReadFields(CanvasScaler& scaler, FieldReader& fields) {
    fields.ReadEnum("uiScaleMode", scaler.uiScaleMode);
    if (fields.Read("scaleFactor", scaler.scaleFactor) && !(scaler.scaleFactor > 0))
        fields.Fail("scaleFactor", "a scale factor is above 0");
    if (fields.Read("referenceResolution", scaler.referenceResolution) &&
        !(scaler.referenceResolution.x > 0 && scaler.referenceResolution.y > 0))
        fields.Fail("referenceResolution", "a reference resolution is above 0 in both directions");
    fields.ReadEnum("screenMatchMode", scaler.screenMatchMode);
    if (fields.Read("matchWidthOrHeight", scaler.matchWidthOrHeight) &&
        !(scaler.matchWidthOrHeight >= 0 && scaler.matchWidthOrHeight <= 1))
        fields.Fail("matchWidthOrHeight", "a match is from 0 (width) to 1 (height)");
}

}  // namespace engine
