#pragma once
// One parameter of a bound call taken from Lua, and the checks that choose an overload by argument
// count and type. Conversion errors name the member and the argument.
//
// An overload is chosen in two rounds: first by exact fit (a number with a fraction, or out of range,
// does not fit an integer parameter), then, when no overload fits exactly, by type alone (the integer
// overload then truncates the number, as a member with one overload always does).

#include <lua.hpp>

#include <string>
#include <type_traits>
#include <utility>

#include "runtime/Convert.h"
#include "runtime/detail/BindError.h"
#include "runtime/detail/OverloadSet.h"
#include "runtime/detail/TypeMismatch.h"

namespace lua::detail {

// One parameter taken from Lua. References to host classes point into the userdata (valid for the
// call); everything else is converted into storage.
template <class P>
class Arg {
    using U = std::remove_cvref_t<P>;
    static constexpr bool kByPointer = std::is_lvalue_reference_v<P> && IsHostClass<U>;
    using Stored = std::conditional_t<kByPointer, std::remove_reference_t<P>*, U>;

public:
    Arg(lua_State* L, int index) : _value(Load(L, index)) {}

    decltype(auto) Get() {
        if constexpr (kByPointer) return *_value;
        else if constexpr (std::is_lvalue_reference_v<P>) return static_cast<P>(_value);
        else return std::move(_value);
    }

    static bool Is(lua_State* L, int index, bool exact) {
        if constexpr (kByPointer) return !lua_isnoneornil(L, index) && IsPointer<U>(L, index);
        else return exact ? FitsExactly<U>(L, index) : Convert<U>::Is(L, index);
    }
    static std::string Text() {
        if constexpr (kByPointer) return ClassText<U>();
        else return Convert<U>::Text();
    }
    static constexpr bool kOptional = IsOptional<U>;

private:
    static Stored Load(lua_State* L, int index) {
        if constexpr (kByPointer) return ToPointer<std::remove_reference_t<P>>(L, index, false);
        else return Convert<U>::Get(L, index);
    }

    Stored _value;
};

// Throws "bad argument #2 to 'Util.Random' (number expected, got string)" (or "bad value for" a setter).
[[noreturn]] void ThrowBadArgument(const OverloadSet& set, int number, const TypeMismatch& mismatch);

template <class P>
Arg<P> LoadArg(lua_State* L, int index, int first, const OverloadSet& set) {
    try {
        return Arg<P>(L, index);
    } catch (const TypeMismatch& e) {
        ThrowBadArgument(set, index - first + 1, e);
    }
}

// The number of leading parameters that are not trailing std::optional ones.
template <class... A>
constexpr int MinArgs() {
    constexpr bool optional[] = {Arg<A>::kOptional..., false};
    int n = static_cast<int>(sizeof...(A));
    while (n > 0 && optional[n - 1]) --n;
    return n;
}

template <class... A, std::size_t... I>
bool FitsEach([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, [[maybe_unused]] bool exact,
              std::index_sequence<I...>) {
    return (Arg<A>::Is(L, first + static_cast<int>(I), exact) && ...);
}

template <class... A>
bool Fits(lua_State* L, int first, int count, bool exact) {
    if (count < MinArgs<A...>() || count > static_cast<int>(sizeof...(A))) return false;
    return FitsEach<A...>(L, first, exact, std::index_sequence_for<A...>{});
}

}  // namespace lua::detail
