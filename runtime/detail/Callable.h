#pragma once
// The result and parameter types of anything the binder accepts: function pointers, member function
// pointers (any cv/ref/noexcept qualifier) and callable objects with one operator().

#include <tuple>
#include <type_traits>

namespace lua::detail {

template <class F>
struct CallableTraits : CallableTraits<decltype(&std::remove_cvref_t<F>::operator())> {
    static constexpr bool isMember = false;  // a functor: its operator() is not a member of the bound class
};

template <class R, class... A>
struct CallableTraits<R(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr bool isMember = false;
};
template <class R, class... A>
struct CallableTraits<R(A...) noexcept> : CallableTraits<R(A...)> {};
template <class R, class... A>
struct CallableTraits<R (*)(A...)> : CallableTraits<R(A...)> {};
template <class R, class... A>
struct CallableTraits<R (*)(A...) noexcept> : CallableTraits<R(A...)> {};

#define THISTLE_LUA_MEMBER_TRAITS(QUALIFIERS)                     \
    template <class R, class C, class... A>                       \
    struct CallableTraits<R (C::*)(A...) QUALIFIERS> {            \
        using Result = R;                                         \
        using Args = std::tuple<A...>;                            \
        using Class = C;                                          \
        static constexpr bool isMember = true;                    \
    };
THISTLE_LUA_MEMBER_TRAITS()
THISTLE_LUA_MEMBER_TRAITS(const)
THISTLE_LUA_MEMBER_TRAITS(noexcept)
THISTLE_LUA_MEMBER_TRAITS(const noexcept)
THISTLE_LUA_MEMBER_TRAITS(&)
THISTLE_LUA_MEMBER_TRAITS(const&)
THISTLE_LUA_MEMBER_TRAITS(& noexcept)
THISTLE_LUA_MEMBER_TRAITS(const& noexcept)
#undef THISTLE_LUA_MEMBER_TRAITS

template <class T>
struct FirstArg {
    using Type = void;
};
template <class A0, class... A>
struct FirstArg<std::tuple<A0, A...>> {
    using Type = A0;
};

template <class T>
struct TailArgs;
template <class A0, class... A>
struct TailArgs<std::tuple<A0, A...>> {
    using Type = std::tuple<A...>;
};

}  // namespace lua::detail
