#pragma once
// How the event system hands an event to the components that handle it. A handler of event type T is
// a component of an object that implements T (IPointerClickHandler, ISelectHandler...) and, when it
// is a behaviour, is active and enabled. Execute calls every handler on one object; ExecuteHierarchy
// starts at an object and calls the handlers of the nearest object, it or an ancestor, that has one,
// so an event on a label bubbles up to the button it sits in.
//
// Each handler call is guarded: an exception (a script error included) goes to the engine log, with
// its stack or the script's traceback, and the other handlers still run. Main thread only.

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class ExecuteEvents {
public:
    // The handlers of type T on `go` that may receive an event now.
    template <class T>
    static std::vector<T*> Handlers(const GameObject& go) {
        std::vector<T*> found;
        if (go.IsDestroyPending() || !go.activeInHierarchy()) return found;
        for (T* handler : go.GetComponents<T>())
            if (Receives(dynamic_cast<const Component*>(handler))) found.push_back(handler);
        return found;
    }
    template <class T>
    static bool CanHandle(const GameObject& go) {
        return !Handlers<T>(go).empty();
    }

    // Calls `call(handler)` on every handler of type T on `go` (nullptr: none); false when there was none.
    template <class T, class F>
    static bool Execute(GameObject* go, F&& call) {
        if (!go) return false;
        std::vector<std::pair<Handle<Component>, T*>> targets;
        for (T* handler : Handlers<T>(*go)) targets.emplace_back(dynamic_cast<Component*>(handler), handler);
        for (auto& [component, handler] : targets) {
            // A handler before it may have destroyed this one at once.
            if (!component) continue;
            try {
                call(*handler);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
        return !targets.empty();
    }

    // The nearest of `go` and its ancestors with a handler of type T, or nullptr.
    template <class T>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<T>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }

    // Executes on GetEventHandler<T>(go) and returns that object (empty: no handler was found); a
    // handler may have destroyed it by then.
    template <class T, class F>
    static Handle<GameObject> ExecuteHierarchy(GameObject* go, F&& call) {
        Handle<GameObject> target(GetEventHandler<T>(go));
        Execute<T>(target.TryGet(), std::forward<F>(call));
        return target;
    }

private:
    static bool Receives(const Component* component) {
        if (!component || component->IsDestroyPending()) return false;
        const auto* behaviour = dynamic_cast<const Behaviour*>(component);
        return !behaviour || behaviour->isActiveAndEnabled();
    }
};

}  // namespace engine
