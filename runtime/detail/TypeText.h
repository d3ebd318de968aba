#pragma once
// Placeholders for C++ types in the binder's type texts. A host class or enum appears in a signature
// as "\x01C<key>\x02" or "\x01E<key>\x02" and BindRecord::Resolve puts the bound Lua name in its place.

#include <string>
#include <typeindex>
#include <typeinfo>

namespace lua::detail {

inline constexpr char kPlaceholderOpen = '\x01';
inline constexpr char kPlaceholderClose = '\x02';

// The key under which the record names the type.
inline std::string TypeKey(std::type_index type) { return type.name(); }

inline std::string ClassPlaceholder(std::type_index type) {
    return std::string(1, kPlaceholderOpen) + "C" + TypeKey(type) + kPlaceholderClose;
}
inline std::string EnumPlaceholder(std::type_index type) {
    return std::string(1, kPlaceholderOpen) + "E" + TypeKey(type) + kPlaceholderClose;
}

}  // namespace lua::detail
