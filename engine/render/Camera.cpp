#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/render/FrameRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
const bool cameraRegistered = ComponentRegistry::Register<Camera>(&Camera::ReadFields, &Camera::CopyFields);
}  // namespace

void Camera::Awake() { (void)FrameRenderer::Of(engine()); }

Camera* Camera::main() { return MainOf(Engine::Current()); }

Camera* Camera::MainOf(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.FindObjectsOfType<Camera>())
        if (c->enabled() && !c->targetTexture() && (!best || c->depth < best->depth)) best = c;
    return best;
}

void Camera::Render() { FrameRenderer::Of(engine()).RenderCamera(*this); }

Affine2D Camera::CanvasToScreen(const Canvas& canvas, const Rect& area) const {
    if (canvas.layerRoot().renderMode != RenderMode::WorldSpace) return Affine2D::Translation({area.x, area.y});
    const float unit = area.height / (2 * orthographicSize);
    const Vector3 eye = transform().position();
    return {unit, 0, 0, unit, area.x + area.width / 2 - eye.x * unit, area.y + area.height / 2 - eye.y * unit};
}

void Camera::SetRect(Rect r) {
    const bool finite = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
    if (!finite || r.width <= 0 || r.height <= 0)
        throw std::invalid_argument("camera rect must be finite with a positive size");
    _rect = r;
}

Rect Camera::PixelRect(int width, int height) const {
    const float x0 = std::clamp(std::round(_rect.x * width), 0.0f, static_cast<float>(width));
    const float y0 = std::clamp(std::round(_rect.y * height), 0.0f, static_cast<float>(height));
    const float x1 = std::clamp(std::round((_rect.x + _rect.width) * width), 0.0f, static_cast<float>(width));
    const float y1 = std::clamp(std::round((_rect.y + _rect.height) * height), 0.0f, static_cast<float>(height));
    return {x0, y0, x1 - x0, y1 - y0};
}

void Camera::ReadFields(Camera& camera, FieldReader& fields) {
    fields.Read("backgroundColor", camera.backgroundColor);
    fields.Read("depth", camera.depth);
    fields.Read("cullingMask", camera.cullingMask);
    fields.Read("orthographicSize", camera.orthographicSize);
}

void Camera::CopyFields(const Camera& from, Camera& to, const CloneMap&) {
    to.backgroundColor = from.backgroundColor;
    to.depth = from.depth;
    to.cullingMask = from.cullingMask;
    to.orthographicSize = from.orthographicSize;
    to._target = from._target;
    to._rect = from._rect;
}

}  // namespace engine
