#include "engine/Canvas.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/CanvasScaler.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {
constexpr float kSmallestScale = 1e-4f;
}  // namespace

void Canvas::SetScaleFactor(float value) {
    _scaleFactor = std::isfinite(value) && value > kSmallestScale ? value : kSmallestScale;
}

Rect Canvas::pixelRect() const { return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::UpdateRootRect() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) return;
    const Rect screen = pixelRect();
    if (const auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        SetScaleFactor(scaler->ScaleFactorFor(screen.size()));
    const float scale = _scaleFactor;
    rect->SetPivot({0.5f, 0.5f});
    rect->SetDriven({0, 0}, {0, 0}, screen.center(), {screen.width / scale, screen.height / scale});
    rect->localScale = {scale, scale, 1};
}

void Canvas::OnEnable() {
    if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->Register(*this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->Unregister(*this);
}

void Canvas::ReadFields(Canvas& canvas, FieldReader& fields) {
    fields.ReadEnum("renderMode", canvas.renderMode,
                    {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                     {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                     {"WorldSpace", RenderMode::WorldSpace}});
    fields.Read("sortingOrder", canvas.sortingOrder);
}

}  // namespace engine
