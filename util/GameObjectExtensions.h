#pragma once
// Operations on a scene object and its tree of children or ancestors. T is any component type or
// interface a component may implement (a handler interface, IMeshModifier). Trees are walked depth
// first: the object itself, then each child in child order, each subtree complete before the next.
// Stateless; main thread.

#include <vector>

#include "engine/core/GameObject.h"

class GameObjectExtensions {
public:
    GameObjectExtensions() = delete;

    // The layer of `go` and of every descendant.
    static void SetLayerRecursively(engine::GameObject& go, int layer);
    // The layer of every object in the tree that carries a skinned mesh renderer; the others keep theirs.
    static void SetSkinMeshLayerRecursively(engine::GameObject& go, int layer);

    template <class T>
    static bool HasComponentOfType(const engine::GameObject& go) {
        return go.GetComponent<T>() != nullptr;
    }
    // The first component of `go` that is a T, or nullptr.
    template <class T>
    static T* GetInterface(const engine::GameObject& go) {
        return go.GetComponent<T>();
    }
    // Every T on `go` and its descendants; those on inactive objects only when `includeInactive`.
    template <class T>
    static std::vector<T*> GetInterfacesInChildren(const engine::GameObject& go, bool includeInactive) {
        return go.GetComponentsInChildren<T>(includeInactive);
    }
    // The first T on `go` or its ancestors, nearest first, on objects active in the hierarchy.
    template <class T>
    static T* GetInterfaceInParent(const engine::GameObject& go) {
        return go.GetComponentInParent<T>();
    }
    // Every T on `go` and its ancestors, nearest first, on objects active in the hierarchy.
    template <class T>
    static std::vector<T*> GetInterfacesInParent(const engine::GameObject& go) {
        std::vector<T*> found;
        for (const engine::Transform* t = &go.transform(); t; t = t->parent()) {
            const engine::GameObject& at = t->gameObject();
            if (!at.activeInHierarchy()) continue;
            for (T* c : at.GetComponents<T>()) found.push_back(c);
        }
        return found;
    }
    // The T on `go`, added first when there is none.
    template <class T>
    static T& Must(engine::GameObject& go) {
        if (T* c = go.GetComponent<T>()) return *c;
        return go.AddComponent<T>();
    }
};
