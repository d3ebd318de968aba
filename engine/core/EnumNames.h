#pragma once
// The names of an enumeration's values, as scene files and scripts spell them. Each enumeration that
// has names states them once, beside its own declaration, by specialising EnumNames:
//
//   enum class HorizontalWrapMode { Wrap, Overflow };
//   template <>
//   struct EnumNames<HorizontalWrapMode> {
//       static constexpr EnumName<HorizontalWrapMode> values[] = {{"Wrap", HorizontalWrapMode::Wrap},
//                                                                 {"Overflow", HorizontalWrapMode::Overflow}};
//   };
//
// FieldReader::ReadEnum reads a scene field by that table and the script binder's Enum<E>(name) makes
// the script's table from it, so a scene file and a script always agree on the names and their values.

#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// Specialised beside each enumeration that has names (see above); the primary template has none.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { std::span<const EnumName<E>>(EnumNames<E>::values); };

// The names of E's values, in the order they were written.
template <NamedEnum E>
constexpr std::span<const EnumName<E>> EnumNamesOf() {
    return EnumNames<E>::values;
}

}  // namespace engine
