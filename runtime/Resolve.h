#pragma once
// Picks one function out of a set of C++ overloads by its signature, so that it can be bound without
// a static_cast:
//
//   .StaticMethod("Int", lua::Resolve<std::int32_t(double)>(&Util::Int))
//   .Method("Get", lua::Resolve<int(int) const>(&Table::Get))      // qualifiers are part of it
//
// Free functions and static members give a function pointer, member functions a pointer to member.

namespace lua {

template <class Signature>
constexpr Signature* Resolve(Signature* function) noexcept {
    return function;
}

template <class Signature, class C>
constexpr Signature C::*Resolve(Signature C::*member) noexcept {
    return member;
}

}  // namespace lua
