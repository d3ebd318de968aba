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
        .Doc("The shape's centre relative to the object's position, scaled with it.")
        .Field("isTrigger", &Collider2D::isTrigger)
        .Doc("Marks the collider as a trigger (kept from scene files; queries hit it all the same).")
        .Property("bounds", &Collider2D::bounds)
        .Doc("The shape's bounding box in the world.")
        .Method("OverlapPoint", &Collider2D::OverlapPoint, {"point"})
        .Doc("Whether the world point lies inside the shape, its edge included.");
    b.Class<BoxCollider2D>("engine.BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size)
        .Doc("The box's width and height before the object's scale.");
    b.Class<CircleCollider2D>("engine.CircleCollider2D").Base<Collider2D>().Field("radius", &CircleCollider2D::radius)
        .Doc("The circle's radius before the object's scale.");
    b.ValueType<RaycastHit2D>("engine.RaycastHit2D")
        .Property("collider", [](const RaycastHit2D& hit) { return hit.collider.TryGet(); })
        .Doc("The collider the ray hit, or nil once it is destroyed.")
        .Field("point", &RaycastHit2D::point)
        .Doc("Where the ray entered the collider, in world units.")
        .Field("distance", &RaycastHit2D::distance)
        .Doc("How far along the ray the hit is.");
    b.Class<Physics2D>("engine.Physics2D")
        .StaticMethod("OverlapPoint", [](Vector2 point, std::optional<int> mask) {
            return Physics2D::OverlapPoint(point, mask.value_or(Physics2D::kAllLayers));
        }, {"point", "layerMask"})
        .Doc("The topmost enabled collider that holds the world point, or nil.",
             {{"layerMask", "bits of the layers searched; nil for all"}})
        .StaticMethod("Raycast", &Raycast, {"origin", "direction", "distance", "layerMask"})
        .Doc("The nearest collider a ray meets, or nil.",
             {{"origin", "the ray's start, world units"}, {"direction", "the ray's direction, any length but zero"},
              {"distance", "how far the ray reaches; nil for no limit"},
              {"layerMask", "bits of the layers searched; nil for all"}});
    b.Class<Physics2DRaycaster>("engine.Physics2DRaycaster")
        .Base<Behaviour>()
        .Field("eventMask", &Physics2DRaycaster::eventMask)
        .Doc("Bits of the layers whose colliders the pointer reaches through this camera.")
        .Method("ScreenToWorldPoint", &Physics2DRaycaster::ScreenToWorldPoint, {"screenPoint"})
        .Doc("The world point the camera shows at a screen point, or nil outside its view or without a camera.",
             {{"screenPoint", "screen pixels from the bottom-left corner"}});
}

const lua::BindingRegistrar registrar{"engine.Physics2D", Bind};

}  // namespace
