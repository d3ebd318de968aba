#include "engine/physics2d/Physics2DRaycaster.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

const bool registered = ComponentRegistry::Register<Physics2DRaycaster>(
    [](Physics2DRaycaster& raycaster, FieldReader& fields) { fields.Read("eventMask", raycaster.eventMask); },
    [](const Physics2DRaycaster& from, Physics2DRaycaster& to, const CloneMap&) { to.eventMask = from.eventMask; });

}  // namespace

std::optional<Vector2> Physics2DRaycaster::ScreenToWorldPoint(Vector2 screenPoint) const {
    const Camera* camera = gameObject().GetComponent<Camera>();
    if (!camera || !camera->enabled()) return std::nullopt;
    const Rect view = camera->PixelRect(Screen::width(), Screen::height());
    if (view.width <= 0 || view.height <= 0 || !view.Contains(screenPoint)) return std::nullopt;
    const float unitsPerPixel = 2 * camera->orthographicSize / view.height;
    const Vector3 eye = transform().position();
    const Vector2 centre = view.center();
    return Vector2{eye.x + (screenPoint.x - centre.x) * unitsPerPixel, eye.y + (screenPoint.y - centre.y) * unitsPerPixel};
}

std::vector<RaycastResult> Physics2DRaycaster::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    const auto world = ScreenToWorldPoint(screenPoint);
    if (!world) return results;
    const Camera& camera = *gameObject().GetComponent<Camera>();
    for (Collider2D* collider : Physics2D::OverlapPointAll(const_cast<Physics2DRaycaster*>(this)->engine(), *world,
                                                           eventMask & camera.cullingMask)) {
        RaycastResult hit;
        hit.gameObject = Handle<GameObject>(&collider->gameObject());
        hit.screenPosition = screenPoint;
        results.push_back(hit);
    }
    return results;
}

void Physics2DRaycaster::OnEnable() {
    const Handle<Physics2DRaycaster> self(this);
    _token = EventSystem::Of(engine()).AddRaycaster([self](Vector2 point) {
        const Physics2DRaycaster* raycaster = self.TryGet();
        return raycaster ? raycaster->RaycastAll(point) : std::vector<RaycastResult>{};
    });
}

void Physics2DRaycaster::OnDisable() {
    if (_token) EventSystem::Of(engine()).RemoveRaycaster(_token);
    _token = 0;
}

}  // namespace engine
