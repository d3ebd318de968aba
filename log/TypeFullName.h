#pragma once
// The full name of a C++ type as loggers are named: namespace-qualified with "." between the parts, so
// a class in the global namespace gives its bare name ("ExceptionUtility") and Thistlecombe::GameManager
// gives "Thistlecombe.GameManager". Specialise TypeFullName<T> to name a type differently.

#include <algorithm>
#include <string>
#include <string_view>

namespace detail {

template <class T>
constexpr const char* RawTypeSignature() {
    return __PRETTY_FUNCTION__;
}

// Cuts the type out of a signature such as "... [with T = Foo::Bar]" (GCC) or "... [T = Foo::Bar]"
// (Clang) and writes "::" as ".".
inline std::string TypeNameFromSignature(std::string_view signature) {
    const auto start = signature.find("T = ");
    // GCC may list typedefs after the type ("; U = ..."), so the type ends at the first ";" or the "]".
    const auto end = std::min(signature.find(';', start), signature.rfind(']'));
    if (start == std::string_view::npos || end == std::string_view::npos || end < start) {
        return std::string(signature);
    }
    std::string_view type = signature.substr(start + 4, end - start - 4);
    if (type.starts_with("class ")) type.remove_prefix(6);
    if (type.starts_with("struct ")) type.remove_prefix(7);
    std::string name;
    for (std::size_t i = 0; i < type.size(); ++i) {
        if (type[i] == ':' && i + 1 < type.size() && type[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += type[i];
        }
    }
    return name;
}

}  // namespace detail

template <class T>
struct TypeFullName {
    static std::string Get() { return detail::TypeNameFromSignature(detail::RawTypeSignature<T>()); }
};
