#pragma once
// Names an engine object type once, in its class: the name TypeName() returns and, for a component,
// the one it is registered under (ComponentRegistry::Register<T>()), which scene files and scripts'
// AddComponent use.
//
//   class Canvas : public Behaviour {
//   public:
//       ENGINE_TYPE_NAME("Canvas")
//       ...

#include <string>
#include <type_traits>

// TypeNamedClass() is only declared: its return type tells which class gave kTypeName, since a class
// that names no type of its own inherits its base's (engine::NamesItsOwnType).
#define ENGINE_TYPE_NAME(name)                                                   \
    static constexpr const char* kTypeName = name;                               \
    std::string TypeName() const override { return kTypeName; }                  \
    auto TypeNamedClass() const -> std::remove_cvref_t<decltype(*this)>;

namespace engine {

// True when T itself gives its type name with ENGINE_TYPE_NAME (not only a base of it).
template <class T>
concept NamesItsOwnType = requires(const T& t) {
    { t.TypeNamedClass() } -> std::same_as<T>;
};

}  // namespace engine
