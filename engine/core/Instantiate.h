#pragma once
// Cloning a live object tree: the clone has the original's names, layers, active flags, transforms
// (RectTransform values too) and, on every object, a component of each type the original carries, in
// the same order, with its fields copied by the copier its type registered (ComponentRegistry).
// References that point inside the original tree lead to the clone's objects; references outside it
// stay. The clone is made inside a build, so when it ends up active its components' Awake and OnEnable
// run before Instantiate returns (Start in the next frame), as for a prefab's instance (Prefab.h).
//
// A tree holding a component of a type without a copier is refused whole with a CloneError before
// anything is made: a clone never lacks a component or silently keeps a default for a field. A copier
// that throws leaves nothing behind either. Main thread only.

#include <cstddef>

#include "engine/core/CloneError.h"
#include "engine/core/GameObject.h"

namespace engine {

class Transform;

// A clone of `original` and its descendants under `parent` (nullptr: at the root of the original's
// scene), keeping the original's local placement. Throws CloneError.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

namespace detail {
// The clone's counterpart of `component` (a component of the original root object), by its place.
Component& CloneCounterpart(const GameObject& original, GameObject& clone, const Component& component);
}  // namespace detail

// The clone of the object that carries `component`, returning the clone's counterpart of it.
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& component, Transform* parent = nullptr) {
    const GameObject& original = component.gameObject();
    GameObject& clone = Instantiate(original, parent);
    return static_cast<T&>(detail::CloneCounterpart(original, clone, component));
}

}  // namespace engine
