#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

bool InMask(const Collider2D& collider, int layerMask) {
    const int layer = collider.gameObject().layer;
    return layer >= 0 && layer < 32 && (layerMask >> layer & 1);
}

// Creation order stands for "later objects first" among those at the same depth.
std::vector<Collider2D*> Queryable(Engine& engine, int layerMask) {
    std::vector<Collider2D*> found;
    for (Collider2D* c : engine.FindObjectsOfType<Collider2D>())
        if (c->IsQueryable() && InMask(*c, layerMask)) found.push_back(c);
    return found;
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Engine& engine, Vector2 point, int layerMask) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : Queryable(engine, layerMask))
        if (c->OverlapPoint(point)) hits.push_back(c);
    std::reverse(hits.begin(), hits.end());
    std::stable_sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    const auto hits = OverlapPointAll(Engine::Current(), point, layerMask);
    return hits.empty() ? nullptr : hits.front();
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    const float length = direction.magnitude();
    if (!(length > 0)) return std::nullopt;
    const Vector2 unit = direction / length;
    std::optional<RaycastHit2D> nearest;
    for (Collider2D* c : Queryable(Engine::Current(), layerMask)) {
        const float t = c->IntersectRay(origin, unit, distance);
        if (t < 0 || (nearest && t >= nearest->distance)) continue;
        nearest = RaycastHit2D{Handle<Collider2D>(c), origin + unit * t, t};
    }
    return nearest;
}

}  // namespace engine
