#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/CloneMap.h"
#include "engine/core/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool canvasRegistered = ComponentRegistry::Register<Canvas>(&Canvas::ReadFields, &Canvas::CopyFields);
}  // namespace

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

namespace {

const Canvas* EnabledCanvas(const GameObject& go) {
    for (const Canvas* c : go.GetComponents<Canvas>())
        if (c->enabled()) return c;
    return nullptr;
}

}  // namespace

const Canvas& Canvas::layerRoot() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = EnabledCanvas(t->gameObject())) root = c;
    return *root;
}

bool Canvas::isLayer() const { return enabled() && (overrideSorting || &layerRoot() == this); }

std::vector<Canvas*> Canvas::Layers(Engine& engine) {
    std::vector<Canvas*> layers;
    for (Canvas* c : engine.FindObjectsOfType<Canvas>())
        if (c->isLayer()) layers.push_back(c);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return layers;
}

void Canvas::UpdateRootRect() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    FitRootRect(pixelRect().size());
}

bool Canvas::FitRootRect(Vector2 pixels) {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect || !isRootCanvas()) return false;
    if (const auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        SetScaleFactor(scaler->ScaleFactorFor(pixels));
    const float scale = _scaleFactor;
    const std::uint64_t before = rect->rectVersion();
    rect->SetPivot({0.5f, 0.5f});
    rect->SetDriven({0, 0}, {0, 0}, {pixels.x / 2, pixels.y / 2}, {pixels.x / scale, pixels.y / scale});
    rect->localScale = {scale, scale, 1};
    return rect->rectVersion() != before;
}

void Canvas::OnEnable() {
    if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->Register(*this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->Unregister(*this);
}

void Canvas::ReadFields(Canvas& canvas, FieldReader& fields) {
    fields.ReadEnum("renderMode", canvas.renderMode);
    fields.Read("sortingOrder", canvas.sortingOrder);
    fields.Read("overrideSorting", canvas.overrideSorting);
}

void Canvas::CopyFields(const Canvas& from, Canvas& to, const CloneMap&) {
    to.renderMode = from.renderMode;
    to.sortingOrder = from.sortingOrder;
    to.overrideSorting = from.overrideSorting;
}

}  // namespace engine
