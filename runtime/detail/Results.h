#pragma once
// Pushing the results of bound calls (a std::tuple gives several) and the texts of their signatures.

#include <lua.hpp>

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/BindRecord.h"
#include "runtime/Convert.h"
#include "runtime/detail/Arg.h"

namespace lua::detail {

template <class T>
inline constexpr bool IsTuple = false;
template <class... T>
inline constexpr bool IsTuple<std::tuple<T...>> = true;

// A non-const reference to a host class that is not an engine object. Bound as a result it would hand
// the script a copy, and the script's writes to it would be lost without a word (see ClassBuilder.h).
template <class R>
inline constexpr bool IsMutableCopyReference =
    std::is_lvalue_reference_v<R> && !std::is_const_v<std::remove_reference_t<R>> &&
    IsHostClass<std::remove_cvref_t<R>> && !std::derived_from<std::remove_cvref_t<R>, engine::Object>;

template <class U, std::size_t... I>
constexpr bool AnyMutableCopyReference(std::index_sequence<I...>) {
    return (IsMutableCopyReference<std::tuple_element_t<I, U>> || ...);
}

// Whether a bound result of type R (or an element of a std::tuple result) is such a reference.
template <class R>
constexpr bool LosesWrites() {
    using U = std::remove_cvref_t<R>;
    if constexpr (IsTuple<U>) return AnyMutableCopyReference<U>(std::make_index_sequence<std::tuple_size_v<U>>{});
    else return IsMutableCopyReference<R>;
}

template <class R>
void PushOne(lua_State* L, R&& value) {
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && std::derived_from<U, engine::Object>)
        Convert<U*>::Push(L, &value);
    else
        Convert<U>::Push(L, value);
}

// Pushes a result; a std::tuple gives one Lua result per element.
template <class R>
int PushResult(lua_State* L, R&& value) {
    using U = std::remove_cvref_t<R>;
    if constexpr (IsTuple<U>) {
        ReserveStack(L, static_cast<int>(std::tuple_size_v<U>) + 2);
        return std::apply(
            [&](auto&&... items) {
                (PushOne<decltype(items)>(L, std::forward<decltype(items)>(items)), ...);
                return static_cast<int>(sizeof...(items));
            },
            std::forward<R>(value));
    } else {
        PushOne<R>(L, std::forward<R>(value));
        return 1;
    }
}

template <class R>
std::string ResultText() {
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && std::derived_from<U, engine::Object>) return ClassText<U>();
    else return Convert<U>::Text();
}

template <class U, std::size_t... I>
std::vector<std::string> TupleTexts(std::index_sequence<I...>) {
    return {ResultText<std::tuple_element_t<I, U>>()...};
}

template <class R>
std::vector<std::string> ResultTexts() {
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_void_v<R>) {
        return {};
    } else if constexpr (IsTuple<U>) {
        return TupleTexts<U>(std::make_index_sequence<std::tuple_size_v<U>>{});
    } else {
        return {ResultText<R>()};
    }
}

template <class R, class... A>
BindRecord::Overload MakeSignature(const std::vector<std::string>& names) {
    BindRecord::Overload o;
    const std::string texts[] = {Arg<A>::Text()..., std::string()};
    for (std::size_t i = 0; i < sizeof...(A); ++i)
        o.params.push_back({i < names.size() ? names[i] : "arg" + std::to_string(i + 1), texts[i], {}});
    o.returns = ResultTexts<R>();
    return o;
}

}  // namespace lua::detail
