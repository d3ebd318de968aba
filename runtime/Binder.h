#pragma once
// Makes host classes, value types and enums visible to the scripts of one state, and records them.
//
//   lua::Binder b(state);
//   b.Class<Thistlecombe::Util>("Thistlecombe.Util")
//       .StaticMethod("Random", &Util::Random, {"min", "max"})
//       .StaticMethod("Random", &Util::RandomUpTo, {"max"});   // an overload
//   b.ValueType<engine::Vector3>("engine.Vector3").Constructor<float, float, float>({"x", "y", "z"})
//       .Field("x", &engine::Vector3::x);
//   b.Enum("engine.KeyCode", {{"Escape", 27}});
//   b.Enum<engine::TextAnchor>("engine.TextAnchor");   // the names beside the enum (engine::EnumNames)
//
// Each member, class and enum takes a one-line description after it with .Doc("...") (ClassBuilder.h).
//
// A dotted name makes nested global tables. Classes may be bound in any order (a base or a parameter
// type bound later is linked when it is bound), but members come after their class. Binding happens
// on the main thread, outside script calls.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/TypeName.h"
#include "runtime/BindRecord.h"
#include "runtime/ClassBuilder.h"
#include "runtime/EnumBuilder.h"
#include "runtime/StackGuard.h"
#include "runtime/State.h"
#include "runtime/detail/TypeText.h"

namespace lua {

class Binder {
public:
    explicit Binder(State& state);

    // A host class: an engine object (reached by weak handle) or a plain host class (shared pointer),
    // or a class of static members only.
    template <class T>
    ClassBuilder<T> Class(const std::string& fullName) {
        // A class that names its type (ENGINE_TYPE_NAME) is bound under that name, with the scripts'
        // namespace before it when the type name has none ("engine." + "Canvas").
        if constexpr (engine::NamesItsOwnType<T>) CheckTypeName(fullName, T::kTypeName);
        return Bind<T>(fullName, std::derived_from<T, engine::Object> ? BindRecord::ClassKind::Object
                                                                      : BindRecord::ClassKind::Shared);
    }

    // A value type, copied into and out of scripts.
    template <class T>
    ClassBuilder<T> ValueType(const std::string& fullName) {
        static_assert(std::is_copy_constructible_v<T> && !std::derived_from<T, engine::Object>,
                      "a value type must be copyable and not an engine object");
        return Bind<T>(fullName, BindRecord::ClassKind::Value);
    }

    // A table of named integers. The typed forms also name E in the signatures that use it.
    EnumBuilder Enum(const std::string& fullName,
                     std::initializer_list<std::pair<std::string_view, std::int64_t>> values);
    // An enumeration with its names beside it (engine::EnumNames<E>): the names scene files use too.
    template <engine::NamedEnum E>
    EnumBuilder Enum(const std::string& fullName) {
        std::vector<std::pair<std::string, std::int64_t>> items;
        for (const auto& [name, value] : engine::EnumNamesOf<E>())
            items.emplace_back(std::string(name), static_cast<std::int64_t>(value));
        return AddEnum(fullName, std::move(items), detail::TypeKey(typeid(E)));
    }
    // An enumeration that has no names of its own, named here.
    template <class E>
    EnumBuilder Enum(const std::string& fullName, std::initializer_list<std::pair<std::string_view, E>> values) {
        static_assert(std::is_enum_v<E>);
        static_assert(!engine::NamedEnum<E>,
                      "E has its names beside it (engine::EnumNames<E>): bind it with Enum<E>(fullName), so that "
                      "scripts and scene files share them");
        std::vector<std::pair<std::string, std::int64_t>> items;
        for (const auto& [name, value] : values) items.emplace_back(std::string(name), static_cast<std::int64_t>(value));
        return AddEnum(fullName, std::move(items), detail::TypeKey(typeid(E)));
    }

    const BindRecord& record() const;
    lua_State* L() const { return _L; }

private:
    // Throws std::logic_error unless `fullName` is `typeName`, or ends with "." + `typeName`.
    static void CheckTypeName(const std::string& fullName, std::string_view typeName);

    template <class T>
    ClassBuilder<T> Bind(const std::string& fullName, BindRecord::ClassKind kind) {
        StackGuard guard(_L);
        detail::ClassInfo& cls = detail::EnsureClass<T>(_L);
        detail::Runtime::From(_L).Bind(_L, cls, fullName, kind);
        return ClassBuilder<T>(_L, cls);
    }
    EnumBuilder AddEnum(const std::string& fullName, std::vector<std::pair<std::string, std::int64_t>> values,
                        const std::string& typeKey);

    lua_State* _L;
};

}  // namespace lua
