#pragma once
// What a component type's copier sees while an object tree is cloned (Instantiate.h): every object of
// the original tree (its objects, transforms and components) paired with its counterpart in the clone.
// A copier passes each reference it copies through Map, so a reference into the cloned tree leads to
// the clone's object and one outside it stays as it was:
//
//   engine::ComponentRegistry::Register<Toggle>(&Toggle::ReadFields,
//       [](const Toggle& from, Toggle& to, const engine::CloneMap& map) { to.graphic = map.Map(from.graphic); });
//
// What a copier copies is the component's settings and contents, what a scene file or a script set:
// listeners and script callbacks that code attached to a component at run time belong to that code
// and the original (it subscribed with the original in mind), and a clone starts without them, as it
// starts without a gesture in progress or a running tween. Host services, one to a host, register no
// copier and cannot be cloned.
//
// Main thread only, and only while the clone is being made.

#include <type_traits>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class CloneMap {
public:
    void Add(const Object& original, Object& clone) { _clones[&original] = &clone; }
    // The clone of `original`, or nullptr when `original` is not part of the cloned tree.
    Object* Find(const Object* original) const {
        auto it = _clones.find(original);
        return it == _clones.end() ? nullptr : it->second;
    }
    std::size_t size() const { return _clones.size(); }

    // The counterpart of a reference: the clone's object when it points inside the tree, else the
    // reference itself (empty and destroyed references stay as they are).
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        const Object* asObject;
        if constexpr (std::is_base_of_v<Object, T>) asObject = original;
        else asObject = dynamic_cast<const Object*>(original);
        Object* clone = Find(asObject);
        if (!clone) return original;
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(clone);
        else return dynamic_cast<T*>(clone);
    }
    template <class T>
    Handle<T> Map(const Handle<T>& original) const {
        T* alive = original.TryGet();
        if (!alive) return original;
        return Handle<T>(Map(alive));
    }

private:
    std::unordered_map<const Object*, Object*> _clones;
};

// The copier of a component type without fields of its own (nothing beyond the enabled flag, which
// the clone copies for every behaviour).
inline constexpr auto CopyNothing = [](const auto&, auto&, const CloneMap&) {};

}  // namespace engine
