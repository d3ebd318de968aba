#include "util/UIUtility.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

engine::GameObject& UIUtility::Place(engine::GameObject& clone) {
    engine::Transform& t = clone.transform();
    t.localScale = engine::Vector3::one();
    t.localPosition.z = 0;
    return clone;
}

engine::GameObject& UIUtility::LoadPrefab(std::string_view path, engine::Transform* parent) {
    const std::optional<engine::Prefab> prefab = engine::Resources::LoadPrefab(path);
    if (!prefab) throw std::runtime_error("no built-in prefab resource '" + std::string(path) + "'");
    return Place(prefab->Instantiate(parent));
}

namespace {

// The clone of a template (a Prefab, a PrefabAsset or a live object) under `parent`, on its layer.
template <class Template>
engine::GameObject* CloneUnder(engine::GameObject& parent, const Template* prefab) {
    if (!prefab) return nullptr;
    engine::GameObject* made;
    if constexpr (std::is_same_v<Template, engine::GameObject>) made = &engine::Instantiate(*prefab, &parent.transform());
    else made = &prefab->Instantiate(&parent.transform());
    engine::GameObject& clone = *made;
    clone.layer = parent.layer;
    return &clone;
}

}  // namespace

engine::GameObject* UIUtility::AddChild(engine::GameObject& parent, const engine::PrefabAsset* prefab) {
    engine::GameObject* clone = CloneUnder(parent, prefab);
    return clone ? &Place(*clone) : nullptr;
}

engine::GameObject* UIUtility::AddChild(engine::GameObject& parent, const engine::Prefab* prefab) {
    engine::GameObject* clone = CloneUnder(parent, prefab);
    return clone ? &Place(*clone) : nullptr;
}

engine::GameObject* UIUtility::AddChild(engine::GameObject& parent, const engine::GameObject* original) {
    engine::GameObject* clone = CloneUnder(parent, original);
    return clone ? &Place(*clone) : nullptr;
}
