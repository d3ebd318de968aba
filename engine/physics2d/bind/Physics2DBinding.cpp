// engine.Collider2D, BoxCollider2D, CircleCollider2D, RaycastHit2D, Physics2D and Physics2DRaycaster:
// 2D shapes on scene objects, queries over them, and the pointer's way to them through a camera.

#include <limits>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DRaycaster.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, std::optional<double> distance,
                                    std::optional<int> layerMask) {
    return Physics2D::Raycast(origin, direction,
                              distance ? static_cast<float>(*distance) : std::numeric_limits<float>::infinity(),
                              layerMask.value_or(Physics2D::kAllLayers));
}

void Bind(lua::Binder& b) {
    b.Class<Collider2D>("engine.Collider2D")
        .Base<Behaviour>()
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Property("bounds", &Collider2D::bounds)
        .Method("OverlapPoint", &Collider2D::OverlapPoint, {"point"});
    b.Class<BoxCollider2D>("engine.BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size);
    b.Class<CircleCollider2D>("engine.CircleCollider2D").Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
    b.ValueType<RaycastHit2D>("engine.RaycastHit2D")
        .Property("collider", [](const RaycastHit2D& hit) { return hit.collider.TryGet(); })
        .Field("point", &RaycastHit2D::point)
        .Field("distance", &RaycastHit2D::distance);
    b.Class<Physics2D>("engine.Physics2D")
        .StaticMethod("OverlapPoint", [](Vector2 point, std::optional<int> mask) {
            return Physics2D::OverlapPoint(point, mask.value_or(Physics2D::kAllLayers));
        }, {"point", "layerMask"})
        .StaticMethod("Raycast", &Raycast, {"origin", "direction", "distance", "layerMask"});
    b.Class<Physics2DRaycaster>("engine.Physics2DRaycaster")
        .Base<Behaviour>()
        .Field("eventMask", &Physics2DRaycaster::eventMask)
        .Method("ScreenToWorldPoint", &Physics2DRaycaster::ScreenToWorldPoint, {"screenPoint"});
}

const lua::BindingRegistrar registrar{"engine.Physics2D", Bind};

}  // namespace
