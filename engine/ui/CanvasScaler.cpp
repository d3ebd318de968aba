#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool canvasScalerRegistered = ComponentRegistry::Register<CanvasScaler>(&CanvasScaler::ReadFields, &CanvasScaler::CopyFields);

std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void CanvasScaler::SetScaleFactor(float value) {
    if (!(value > 0)) throw std::invalid_argument("scaleFactor must be above 0, not " + Number(value));
    _scaleFactor = value;
}

void CanvasScaler::SetReferenceResolution(Vector2 value) {
    if (!(value.x > 0 && value.y > 0))
        throw std::invalid_argument("referenceResolution must be above 0 in both directions, not [" + Number(value.x) +
                                    ", " + Number(value.y) + "]");
    _referenceResolution = value;
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    if (!(value >= 0 && value <= 1))
        throw std::invalid_argument("matchWidthOrHeight must be from 0 (width) to 1 (height), not " + Number(value));
    _matchWidthOrHeight = value;
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    const float widthRatio = screenSize.x / _referenceResolution.x;
    const float heightRatio = screenSize.y / _referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink: return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(widthRatio);
    const float logHeight = std::log2(heightRatio);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::ReadFields(CanvasScaler& scaler, FieldReader& fields) {
    fields.ReadEnum("uiScaleMode", scaler.uiScaleMode);
    fields.Read("scaleFactor", scaler, &CanvasScaler::SetScaleFactor);
    fields.Read("referenceResolution", scaler, &CanvasScaler::SetReferenceResolution);
    fields.ReadEnum("screenMatchMode", scaler.screenMatchMode);
    fields.Read("matchWidthOrHeight", scaler, &CanvasScaler::SetMatchWidthOrHeight);
}

void CanvasScaler::CopyFields(const CanvasScaler& from, CanvasScaler& to, const CloneMap&) {
    to.uiScaleMode = from.uiScaleMode;
    to.screenMatchMode = from.screenMatchMode;
    to._scaleFactor = from._scaleFactor;
    to._referenceResolution = from._referenceResolution;
    to._matchWidthOrHeight = from._matchWidthOrHeight;
}

}  // namespace engine
