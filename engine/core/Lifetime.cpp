#include "engine/core/Lifetime.h"

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"

namespace engine {

bool Lifetime::Expired() const {
    AssertMainThread("engine::Lifetime");
    if (!_token || !_token->alive || !_object) return true;
    if (_object->IsDestroyPending()) return true;
    const GameObject* go = dynamic_cast<const GameObject*>(_object);
    if (const auto* component = dynamic_cast<const Component*>(_object)) go = &component->gameObject();
    for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().IsDestroyPending()) return true;
    return false;
}

}  // namespace engine
