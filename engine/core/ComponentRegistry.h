#pragma once
// The one registry of component types that scene and prefab files may name: each type name ("Canvas",
// "Game") maps to a factory and a field reader. A type registers from its own .cpp, under the name its
// class gives once with ENGINE_TYPE_NAME (TypeName.h):
//
//   const bool registered = engine::ComponentRegistry::Register<UserManager>();
//
// or, for a type with fields, with a reader over them (include engine/core/FieldReader.h for its methods):
//
//   const bool registered = engine::ComponentRegistry::Register<UserManager>(
//       [](UserManager& c, engine::FieldReader& f) { f.Read("retries", c.retries); });
//
// A type that objects may be cloned with (Instantiate.h) registers a copier too, which copies every
// field of one component onto a fresh one, passing references through the CloneMap:
//
//   const bool registered = engine::ComponentRegistry::Register<Image>(&Image::ReadFields, &Image::CopyFields);
//
// and a type without fields of its own says so with engine::CopyNothing (CloneMap.h). A type without a
// copier cannot be cloned: Instantiate refuses a tree that holds one, naming it.
//
// Registrars run from static initialisers, so every library that holds component types is linked whole
// (see cmake/ThistleTargets.cmake): a plain static link would leave out a file that nothing else refers
// to, registrar and all.
//
// Registration may run from static initialisers; lookups are for the main thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/UnknownComponentError.h"

namespace engine {

class CloneMap;
class FieldReader;

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<Component>()> make;
        std::function<void(Component&, FieldReader&)> read;  // empty: the type has no fields
        std::function<bool(const Component&)> isInstance;     // the object is a T (or derives from it)
        // Copies the fields of the first onto the second, a fresh component of the same type; empty: the
        // type cannot be cloned.
        std::function<void(const Component&, Component&, const CloneMap&)> copy;
    };

    template <class T>
    using Reader = std::function<void(T&, FieldReader&)>;
    template <class T>
    using Copier = std::function<void(const T&, T&, const CloneMap&)>;

    template <class T>
    static Entry MakeEntry(std::string name, Reader<T> reader = {}, Copier<T> copier = {}) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        Entry entry{std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, {},
                    [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, {}};
        if (reader)
            entry.read = [reader = std::move(reader)](Component& c, FieldReader& f) { reader(static_cast<T&>(c), f); };
        if (copier)
            entry.copy = [copier = std::move(copier)](const Component& from, Component& to, const CloneMap& map) {
                copier(static_cast<const T&>(from), static_cast<T&>(to), map);
            };
        return entry;
    }
    // Registers T under `name`; returns true so that it can initialise a static. Registering the same
    // type under the same name again changes nothing; a name taken by another type throws
    // std::logic_error.
    template <class T>
    static bool Register(std::string name, Reader<T> reader = {}, Copier<T> copier = {}) {
        return Register(MakeEntry<T>(std::move(name), std::move(reader), std::move(copier)));
    }
    // The same under the name T's class gives (ENGINE_TYPE_NAME).
    template <class T>
    static bool Register(Reader<T> reader = {}, Copier<T> copier = {}) {
        return Register(MakeEntry<T>(T::kTypeName, std::move(reader), std::move(copier)));
    }
    static bool Register(Entry entry);

    static const Entry* Find(std::string_view name);
    // Throws UnknownComponentError naming the type and the registered ones.
    static const Entry& Get(std::string_view name);
    static const Entry* FindByType(std::type_index type);
    static std::vector<std::string> Names();
};

}  // namespace engine
