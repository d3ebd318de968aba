// engine.RectTransformUtility: screen points into a rectangle's own space. The point comes back as the
// result (nil when it cannot be mapped) rather than through an out parameter.

#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/RectTransformUtility.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

std::optional<Vector2> ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, Camera* camera) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return std::nullopt;
    return local;
}

void Bind(lua::Binder& b) {
    b.Class<RectTransformUtility>("engine.RectTransformUtility")
        .StaticMethod("ScreenPointToLocalPointInRectangle", ScreenPointToLocalPoint, {"rect", "screenPoint", "cam"})
        .Doc("The point in the rectangle's own space (pivot at the origin, canvas units) under a screen point, or "
             "nil when it cannot be mapped.",
             {{"screenPoint", "pixels from the screen's bottom-left corner"},
              {"cam", "the camera drawing the rectangle's canvas, or nil for an overlay canvas"}});
}

const lua::BindingRegistrar registrar{"engine.RectTransformUtility", Bind};

}  // namespace
