#pragma once
// The guard of work posted to the main thread (Engine::Post): it expires when its object is destroyed
// or is being destroyed. A component takes one on the main thread and gives copies to the threads that
// post on its behalf:
//
//   _lifetime = engine::Lifetime(*this);                        // main thread, e.g. in Awake
//   _engine.Post(_lifetime, [this, body] { Dispatch(body); });  // any thread
//
// Copying, moving and destroying a lifetime is safe on any thread (it holds the object's shared life
// token). Expired() reads the object's state and is for the main thread only. A Handle converts to a
// lifetime of the same object.

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Lifetime {
public:
    // Guards nothing: always expired.
    Lifetime() = default;
    // The lifetime of `owner`. Main thread only.
    explicit Lifetime(const Object& owner) : _object(&owner), _token(owner.lifeToken()) {}
    template <class T>
    Lifetime(const Handle<T>& owner) : _object(owner.Raw()), _token(owner.Token()) {}

    // True once the object is destroyed, or is being destroyed: destruction was asked for it, its
    // scene object or an ancestor of that object. Main thread only.
    bool Expired() const;

private:
    const Object* _object = nullptr;
    std::shared_ptr<const LifeToken> _token;
};

}  // namespace engine
