#pragma once
// A host object as a lua::Value holds it: an engine object through a weak handle, a plain host object
// through a shared pointer, or a copy of a value type (engine::Vector3, ...). Converting it to Lua gives
// the same userdata a bound call would give.

#include <concepts>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace lua {

class ObjectRef {
public:
    enum class Kind : unsigned char { Engine, Shared, Copy };

    // An engine object (weak). `object` must not be null.
    template <class T>
        requires std::derived_from<T, engine::Object>
    static ObjectRef Of(T* object) {
        return ObjectRef(Kind::Engine, engine::Handle<engine::Object>(object), nullptr, object, typeid(T));
    }
    // A plain host object; the reference keeps a share of it.
    template <class T>
        requires(!std::derived_from<T, engine::Object>)
    static ObjectRef Of(std::shared_ptr<T> object) {
        void* raw = const_cast<std::remove_cv_t<T>*>(object.get());
        return ObjectRef(Kind::Shared, {}, std::shared_ptr<void>(std::move(object), raw), raw, typeid(T));
    }
    // A copy of a value type; it converts to Lua only if the type is bound as a value type.
    template <class T>
    static ObjectRef Copy(T value) {
        auto copy = std::make_shared<T>(std::move(value));
        void* raw = copy.get();
        return ObjectRef(Kind::Copy, {}, std::move(copy), raw, typeid(T));
    }

    ObjectRef(Kind kind, engine::Handle<engine::Object> handle, std::shared_ptr<void> shared, void* pointer,
              std::type_index type)
        : _kind(kind), _handle(std::move(handle)), _shared(std::move(shared)), _pointer(pointer), _type(type) {}

    Kind kind() const { return _kind; }
    // The static type it was made with (the bound class for one that came from Lua).
    std::type_index type() const { return _type; }
    bool IsAlive() const { return _kind != Kind::Engine || _handle.IsAlive(); }

    // The object as T, or nullptr if it is not a T (or, for an engine object, is gone). Engine objects
    // are cast dynamically; shared objects and copies match their exact type only.
    template <class T>
    T* Get() const {
        if (_kind == Kind::Engine) {
            if constexpr (std::derived_from<T, engine::Object>) return dynamic_cast<T*>(_handle.TryGet());
            else return nullptr;
        }
        return _type == typeid(T) ? static_cast<T*>(_pointer) : nullptr;
    }

    const engine::Handle<engine::Object>& handle() const { return _handle; }
    const std::shared_ptr<void>& shared() const { return _shared; }
    // The object as a pointer of `type()`.
    void* pointer() const { return _pointer; }

    bool operator==(const ObjectRef& other) const {
        return _kind == other._kind && _pointer == other._pointer && _type == other._type;
    }

private:
    Kind _kind;
    engine::Handle<engine::Object> _handle;
    std::shared_ptr<void> _shared;
    void* _pointer;
    std::type_index _type;
};

}  // namespace lua
