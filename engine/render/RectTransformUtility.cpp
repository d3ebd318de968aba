#include "engine/render/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return false;
    Vector2 world = screenPoint;
    const Canvas* canvas = rect.gameObject().GetComponentInParent<Canvas>();
    if (canvas && camera && canvas->layerRoot().renderMode != RenderMode::ScreenSpaceOverlay) {
        const RenderTexture* target = camera->targetTexture();
        const Rect area = target ? camera->PixelRect(target->width(), target->height())
                                 : camera->PixelRect(Screen::width(), Screen::height());
        const auto back = camera->CanvasToScreen(*canvas, area).Inverse();
        if (!back) return false;
        world = back->Apply(screenPoint);
    }
    const auto toLocal = rect.localToWorld().Inverse();
    if (!toLocal) return false;
    const Vector2 local = toLocal->Apply(world);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    localPoint = local;
    return true;
}

}  // namespace engine
