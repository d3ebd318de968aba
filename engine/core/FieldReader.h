#pragma once
// Reads the fields of one component from its scene or prefab file. A component type's field reader
// (registered with ComponentRegistry) gets one over the JSON object of the component's fields:
//
//   engine::ComponentRegistry::Register<UserManager>(
//       "UserManager", [](UserManager& c, engine::FieldReader& f) { f.Read("retries", c.retries); });
//
// Each Read leaves its target alone when the field is absent and throws FieldError, with the JSON
// pointer of the field, when the value has the wrong type; a field that no Read asked for is an error
// too. A field with a check (a range, a font that must exist) is read through the component's setter
// that makes the check, so that a scene file and a script assignment are refused alike:
//
//   fields.Read("fontSize", label, &Text::SetFontSize);
//
// References to other objects of the same file, {"ref": "Root/Child", "component": "Canvas"}, are
// resolved once the whole tree is built.
//
// Only the loaders see the JSON library: this header declares its types and nothing more, so a field
// reader needs nothing beyond it. Main thread only.

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FieldError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Finds the object at `path` (first segment a root of the file, then child names) or the component
// named `component` on it (empty: the object itself). Throws std::runtime_error with the reason.
using ReferenceResolver = std::function<Object&(const std::string& path, const std::string& component)>;

class FieldReader {
public:
    // Reads from `fields`, which must outlive the reader; `pointer` is the JSON pointer of `fields`.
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

    // An enumeration written as the name of one of its values (EnumNames<E>, beside the enumeration).
    template <NamedEnum E>
    bool ReadEnum(std::string_view name, E& out) {
        const std::span<const EnumName<E>> values = EnumNamesOf<E>();
        std::vector<std::string_view> names;
        names.reserve(values.size());
        for (const EnumName<E>& v : values) names.push_back(v.name);
        const std::optional<std::size_t> chosen = ReadChoice(name, names);
        if (!chosen) return false;
        out = values[*chosen].value;
        return true;
    }

    // A field written through the setter that checks it, the one scripts assign through too: reads the
    // value as Read or ReadEnum would and passes it to `(target.*set)(value)`. The setter refuses a
    // value by throwing std::invalid_argument; its message becomes this field's FieldError reason.
    template <class T, class C, class V>
        requires std::is_base_of_v<C, T>
    bool Read(std::string_view name, T& target, void (C::*set)(V)) {
        std::remove_cvref_t<V> value{};
        if constexpr (NamedEnum<std::remove_cvref_t<V>>) {
            if (!ReadEnum(name, value)) return false;
        } else {
            if (!Read(name, value)) return false;
        }
        try {
            (target.*set)(std::move(value));
        } catch (const std::invalid_argument& e) {
            Fail(name, e.what());
        }
        return true;
    }

    // A reference to an object or component of the same file; null clears it. Without "component", a
    // field of a component type takes the first component of that type on the object.
    template <class T>
    bool ReadRef(std::string_view name, T*& out) {
        bool componentNamed = false;
        const std::optional<Object*> target = ReadReference(name, componentNamed);
        if (!target) return false;
        if (!*target) {
            out = nullptr;
            return true;
        }
        T* typed = dynamic_cast<T*>(*target);
        if constexpr (std::is_base_of_v<Component, T>) {
            if (!typed && !componentNamed)
                if (auto* go = dynamic_cast<GameObject*>(*target)) typed = go->GetComponent<T>();
        }
        if (!typed) Fail(name, "the reference is to " + Describe(**target) + ", not to a " + TypeNameOf(typeid(T)));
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

    // The raw value of a field (marking it read), or nullptr when absent. Include <nlohmann/json.hpp>
    // to look inside it.
    const nlohmann::json* Raw(std::string_view name);
    [[noreturn]] void Fail(std::string_view name, const std::string& reason) const;
    std::string PointerTo(std::string_view name) const;
    const std::string& pointer() const { return _pointer; }
    // Throws FieldError for the first field that no Read asked for.
    void CheckAllRead() const;

private:
    // The index of the value's text among `choices`; nullopt when the field is absent.
    std::optional<std::size_t> ReadChoice(std::string_view name, std::span<const std::string_view> choices);
    // The referenced object, nullptr for null, nullopt when the field is absent.
    std::optional<Object*> ReadReference(std::string_view name, bool& componentNamed);
    static std::string Describe(const Object& object);
    static std::string TypeNameOf(std::type_index type);
    template <class T>
    bool ReadNumber(std::string_view name, T& out);

    const nlohmann::json& _fields;
    std::string _pointer;
    ReferenceResolver _resolver;
    std::set<std::string, std::less<>> _read;
};

}  // namespace engine
