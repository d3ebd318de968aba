#include "engine/physics2d/Collider2D.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

bool Collider2D::IsQueryable() const { return enabled() && gameObject().activeInHierarchy(); }

Vector2 Collider2D::WorldScale() const {
    Vector2 scale{1, 1};
    for (const Transform* t = &transform(); t; t = t->parent()) scale = {scale.x * t->localScale.x, scale.y * t->localScale.y};
    return {std::fabs(scale.x), std::fabs(scale.y)};
}

Vector2 Collider2D::WorldCentre() const {
    const Vector3 position = transform().position();
    const Vector2 scale = WorldScale();
    return {position.x + offset.x * scale.x, position.y + offset.y * scale.y};
}

void Collider2D::ReadFields(Collider2D& collider, FieldReader& fields) {
    fields.Read("offset", collider.offset);
    fields.Read("isTrigger", collider.isTrigger);
}

void Collider2D::CopyFields(const Collider2D& from, Collider2D& to, const CloneMap&) {
    to.offset = from.offset;
    to.isTrigger = from.isTrigger;
}

}  // namespace engine
