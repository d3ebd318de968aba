#pragma once
// Clones UI templates under a parent with a normalised placement: scale 1 and local z 0, the
// template's x and y kept. LoadPrefab takes the template from the application's built-in resources
// (Resources::LoadPrefab, not an asset bundle); AddChild from a prefab asset in hand (one loaded from a
// bundle) or from a live object (its tree cloned with engine::Instantiate, components and all), and
// gives the clone its parent's layer. Stateless; main thread.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {
class Prefab;
class PrefabAsset;
class Transform;
}  // namespace engine

class UIUtility {
public:
    UIUtility() = delete;

    // The clone of the built-in prefab `path` under `parent` (none: at the root). Throws
    // std::runtime_error naming the path when there is no such resource, and SceneError when the
    // file is not a valid prefab; nothing is created then.
    static engine::GameObject& LoadPrefab(std::string_view path, engine::Transform* parent);
    // The same, returning the clone's T (nullptr when it has none; the clone stays).
    template <class T>
    static T* LoadPrefab(std::string_view path, engine::Transform* parent) {
        return LoadPrefab(path, parent).GetComponent<T>();
    }

    // The clone of `prefab` under `parent`, on the parent's layer; nullptr, changing nothing, for no
    // template.
    static engine::GameObject* AddChild(engine::GameObject& parent, const engine::PrefabAsset* prefab);
    static engine::GameObject* AddChild(engine::GameObject& parent, const engine::Prefab* prefab);
    // A live template: its tree is cloned (engine::Instantiate; engine::CloneError for a tree holding a
    // component that cannot be cloned, creating nothing).
    static engine::GameObject* AddChild(engine::GameObject& parent, const engine::GameObject* original);

private:
    static engine::GameObject& Place(engine::GameObject& clone);
};
