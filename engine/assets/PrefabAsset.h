#pragma once
// A prefab loaded from a bundle, as an engine asset (Engine::AddAsset) that scripts hold by handle and
// instantiate. Destroying it (with its bundle) leaves the instances made from it alone. Main thread only.

#include <string>

#include "engine/core/Object.h"
#include "engine/assets/Prefab.h"
#include "engine/core/TypeName.h"

namespace engine {

class PrefabAsset : public Object {
public:
    explicit PrefabAsset(Prefab prefab) : Object(prefab.name()), _prefab(std::move(prefab)) {}

    ENGINE_TYPE_NAME("PrefabAsset")
    const Prefab& prefab() const { return _prefab; }
    // A new tree from the template (see Prefab::Instantiate).
    GameObject& Instantiate(Transform* parent = nullptr) const { return _prefab.Instantiate(parent); }

private:
    Prefab _prefab;
};

}  // namespace engine
