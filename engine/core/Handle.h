#pragma once
// A weak reference to an engine object. `if (h)` tells whether the object is alive; `h->` on a destroyed
// object throws DestroyedObjectError naming it. Handles are what scripts and callbacks hold.
//
// Using a handle (IsAlive, bool, Get, TryGet, ->, *, Cast) is for the main thread only, checked in debug
// builds; copying, moving and destroying one is safe anywhere, so a handle may travel to another
// thread and come back inside a posted function (see Lifetime.h).

#include <memory>
#include <type_traits>

#include "engine/core/MainThread.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _ptr(object), _token(object ? object->lifeToken() : nullptr) {}
    Handle(T& object) : Handle(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Handle(const Handle<U>& other) : _ptr(other.Raw()), _token(other.Token()) {}

    bool IsAlive() const {
        AssertMainThread("engine::Handle");
        return _ptr && _token && _token->alive;
    }
    explicit operator bool() const { return IsAlive(); }

    // The object, or a DestroyedObjectError when it is gone (or the handle is empty).
    T& Get() const {
        if (!IsAlive()) ThrowDestroyed();
        return *_ptr;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    // The object if alive, else nullptr.
    T* TryGet() const { return IsAlive() ? _ptr : nullptr; }
    // The stored pointer whether or not it is alive; only for identity comparisons.
    T* Raw() const { return _ptr; }
    const std::shared_ptr<LifeToken>& Token() const { return _token; }

    template <class U>
    Handle<U> Cast() const {
        Handle<U> h;
        if (auto* p = dynamic_cast<U*>(TryGet())) h = Handle<U>(p);
        return h;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a._ptr == b._ptr; }

private:
    [[noreturn]] void ThrowDestroyed() const {
        if (!_token) throw DestroyedObjectError("Object", "");
        throw DestroyedObjectError(_token->typeName, _token->name);
    }

    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _token;
};

}  // namespace engine
