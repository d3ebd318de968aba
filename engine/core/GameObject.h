#pragma once
// A scene object: a name, a layer, an active flag, one transform and a list of components. Objects
// belong to the engine, which frees them at the end of the frame in which they are destroyed.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace engine {

class Engine;
class RectTransform;

class GameObject final : public Object {
public:
    ENGINE_TYPE_NAME("GameObject")

    // A new active object at the root of the current engine's scene (or under `parent`). Main thread.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The same with a RectTransform, for UI objects.
    static GameObject& CreateUI(std::string name, Transform* parent = nullptr);

    Engine& engine() const { return *_engine; }
    Transform& transform() const { return *_transform; }
    // The object's RectTransform, made first when it has a plain Transform: the new one takes the old
    // one's parent, children, place among its siblings and local position, scale and rotation, and the
    // old one is destroyed there and then (handles to it read as destroyed), so that the object becomes
    // a UI object. Main thread.
    RectTransform& EnsureRectTransform();

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    int layer = 0;
    bool IsDontDestroyOnLoad() const { return _dontDestroyOnLoad; }

    // Adds a component of type T constructed from `args`. On an active object its Awake and, for a
    // behaviour, OnEnable run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adds a component made elsewhere (a factory of the component registry, for example).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) found.push_back(t);
        return found;
    }
    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(*this, includeInactive, found);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // The first T on this object or its ancestors, nearest first; objects inactive in the hierarchy
    // only when asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = _transform; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy()) continue;
            if (auto* c = go.GetComponent<T>()) return c;
        }
        return nullptr;
    }

    std::size_t componentCount() const { return _components.size(); }
    Component& componentAt(std::size_t index) const { return *_components.at(index); }

private:
    friend class Engine;
    GameObject(Engine& engine, std::string name, bool rect);
    Component& Attach(std::unique_ptr<Component> component);

    template <class T>
    static void CollectInChildren(const GameObject& go, bool includeInactive, std::vector<T*>& found) {
        if (!includeInactive && !go.activeInHierarchy()) return;
        for (auto* c : go.GetComponents<T>()) found.push_back(c);
        for (auto* child : go._transform->children()) CollectInChildren(child->gameObject(), includeInactive, found);
    }

    Engine* _engine;
    std::size_t _slot = 0;  // the object's place in its engine's list
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _dontDestroyOnLoad = false;
};

}  // namespace engine
