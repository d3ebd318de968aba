#pragma once
// Queries over the 2D colliders of the current engine's scene. "Topmost" is the order the pointer sees:
// the collider whose object is nearest the viewer (the lowest z) first, then later objects first.
// Main thread only.

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Engine;

class Physics2D {
public:
    Physics2D() = delete;

    static constexpr int kAllLayers = -1;

    // The colliders on objects of a layer in `layerMask` that hold the world point, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Engine& engine, Vector2 point, int layerMask = kAllLayers);
    // The topmost of them, or nullptr.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    // The nearest collider a ray from `origin` along `direction` (any length but zero) meets within
    // `distance`, or none.
    static std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction,
                                               float distance = std::numeric_limits<float>::infinity(),
                                               int layerMask = kAllLayers);
};

}  // namespace engine
