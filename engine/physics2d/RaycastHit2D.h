#pragma once
// What a 2D ray hit: the collider (a weak handle), where, and how far along the ray.

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

struct RaycastHit2D {
    Handle<Collider2D> collider;
    Vector2 point;
    float distance = 0;
};

}  // namespace engine
