#pragma once
// The one registry of component types that scene and prefab files may name: each type name ("Canvas",
// "Thistlecombe.Game") maps to a factory and a field reader. Register a type from its own .cpp:
//
//   static const bool registered = engine::ComponentRegistry::Register<UserManager>(
//       "UserManager", [](UserManager& c, engine::FieldReader& f) { f.Read("retries", c.retries); });
//
// The name should be the one the type's TypeName() returns. A registrar in a file of a static library
// only runs when something else pulls that file into the link; a type nothing refers to in code must
// be registered from code that is linked (the engine's own types are listed in ComponentRegistry.cpp).
//
// A field reader gets a FieldReader over the JSON object of the component's fields. Each Read leaves
// its target alone when the field is absent and throws FieldError, with the JSON pointer of the field,
// when the value has the wrong type; a field that no Read asked for is an error too. References to
// other objects of the same file, {"ref": "Root/Child", "component": "Canvas"}, are resolved once the
// whole tree is built.
//
// Registration may run from static initialisers; lookups are for the main thread.

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// A field value that does not fit; `pointer` is the JSON pointer of the value in its file.
class FieldError : public std::runtime_error {
public:
    FieldError(std::string pointer, std::string reason);
    const std::string& pointer() const { return _pointer; }
    const std::string& reason() const { return _reason; }

private:
    std::string _pointer, _reason;
};

class UnknownComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Finds the object at `path` (first segment a root of the file, then child names) or the component
// named `component` on it (empty: the object itself). Throws std::runtime_error with the reason.
using ReferenceResolver = std::function<Object&(const std::string& path, const std::string& component)>;

class FieldReader {
public:
    FieldReader(const nlohmann::json& fields, std::string pointer, ReferenceResolver resolver);

    bool Has(std::string_view name) const;
    // Each returns true when the field was present (and read).
    bool Read(std::string_view name, bool& out);
    bool Read(std::string_view name, int& out);
    bool Read(std::string_view name, float& out);
    bool Read(std::string_view name, double& out);
    bool Read(std::string_view name, std::string& out);
    bool Read(std::string_view name, Vector2& out);  // [x, y]
    bool Read(std::string_view name, Vector3& out);  // [x, y, z]
    bool Read(std::string_view name, Color& out);    // [r, g, b] or [r, g, b, a], channels 0 to 1

    // An enumeration written as the name of one of `values`.
    template <class E>
    bool ReadEnum(std::string_view name, E& out, std::initializer_list<std::pair<std::string_view, E>> values) {
        const nlohmann::json* value = Raw(name);
        if (!value) return false;
        std::string choices;
        if (value->is_string())
            for (auto& [text, e] : values) {
                if (value->get_ref<const std::string&>() == text) {
                    out = e;
                    return true;
                }
            }
        for (auto& [text, e] : values) choices += (choices.empty() ? "" : ", ") + std::string(text);
        Fail(name, "expected one of " + choices);
    }

    // A reference to an object or component of the same file; null clears it. Without "component", a
    // field of a component type takes the first component of that type on the object.
    template <class T>
    bool ReadRef(std::string_view name, T*& out) {
        const nlohmann::json* value = Raw(name);
        if (!value) return false;
        if (value->is_null()) {
            out = nullptr;
            return true;
        }
        bool componentNamed = false;
        Object& target = Resolve(name, *value, componentNamed);
        T* typed = dynamic_cast<T*>(&target);
        if constexpr (std::is_base_of_v<Component, T>) {
            if (!typed && !componentNamed)
                if (auto* go = dynamic_cast<GameObject*>(&target)) typed = go->GetComponent<T>();
        }
        if (!typed) Fail(name, "the reference is to " + Describe(target) + ", not to a " + TypeNameOf(typeid(T)));
        out = typed;
        return true;
    }
    template <class T>
    bool ReadRef(std::string_view name, Handle<T>& out) {
        T* raw = nullptr;
        if (!ReadRef(name, raw)) return false;
        out = Handle<T>(raw);
        return true;
    }

    // The raw value of a field (marking it read), or nullptr when absent.
    const nlohmann::json* Raw(std::string_view name);
    [[noreturn]] void Fail(std::string_view name, const std::string& reason) const;
    std::string PointerTo(std::string_view name) const;
    const std::string& pointer() const { return _pointer; }
    // Throws FieldError for the first field that no Read asked for.
    void CheckAllRead() const;

private:
    Object& Resolve(std::string_view name, const nlohmann::json& value, bool& componentNamed);
    static std::string Describe(const Object& object);
    static std::string TypeNameOf(std::type_index type);
    template <class T>
    bool ReadNumber(std::string_view name, T& out);

    const nlohmann::json& _fields;
    std::string _pointer;
    ReferenceResolver _resolver;
    std::set<std::string, std::less<>> _read;
};

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<Component>()> make;
        std::function<void(Component&, FieldReader&)> read;  // empty: the type has no fields
        std::function<bool(const Component&)> isInstance;     // the object is a T (or derives from it)
    };

    template <class T>
    static Entry MakeEntry(std::string name, std::function<void(T&, FieldReader&)> reader = {}) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        Entry entry{std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, {},
                    [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
        if (reader)
            entry.read = [reader = std::move(reader)](Component& c, FieldReader& f) { reader(static_cast<T&>(c), f); };
        return entry;
    }
    // Registers T under `name`; returns true so that it can initialise a static. Registering the same
    // type under the same name again changes nothing; a name taken by another type throws
    // std::logic_error.
    template <class T>
    static bool Register(std::string name, std::function<void(T&, FieldReader&)> reader = {}) {
        return Register(MakeEntry<T>(std::move(name), std::move(reader)));
    }
    static bool Register(Entry entry);

    static const Entry* Find(std::string_view name);
    // Throws UnknownComponentError naming the type and the registered ones.
    static const Entry& Get(std::string_view name);
    static const Entry* FindByType(std::type_index type);
    static std::vector<std::string> Names();
};

}  // namespace engine
